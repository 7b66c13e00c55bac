// Custom cursors: selection by name with the system cursor, placement at the pointer with
// offsets, and drawing over every widget, seen in the software device's pixels.
#include "support/EngineFixture.h"

#include "engine/Cursor.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextureManager.h"
#include "support/ImageBytes.h"

#include <QMouseEvent>
#include <QPointer>

namespace {

// The colours passed in carry 0xFF in the alpha byte, so each picture is fully opaque and the one
// drawn on top hides what lies below.
QByteArray solidPng(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return encodedImage(image);
}

// Three sprites: a red 32 x 32 cursor image, a green 16 x 16 picture and a blue 8 x 8 one.
QMap<QString, QByteArray> cursorFiles()
{
    // The keys are the file names in the pack, and the file_name attributes in sprites.xml have to
    // match them.
    return {{"red.png", solidPng(32, 32, 0xFFFF0000)},
            {"green.png", solidPng(16, 16, 0xFF00FF00)},
            {"blue.png", solidPng(8, 8, 0xFF0000FF)},
            {"sprites.xml", "<doc>"
                            "<sprite id=\"red\"><image file_name=\"red.png\"/></sprite>"
                            "<sprite id=\"green\"><image file_name=\"green.png\"/></sprite>"
                            "<sprite id=\"blue\"><image file_name=\"blue.png\"/></sprite>"
                            "</doc>"}};
}

// The mask drops the alpha byte, so a frame's pixel compares with a plain 0xRRGGBB number whatever
// alpha the device left in it.
QRgb rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

class CursorTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The pack has to be mounted before sprites.xml can be read from it. The closing tick, on
        // the fake clock and before any cursor exists, gives the later tickAfter calls a starting
        // point to measure from.
        EngineTest::SetUp();
        mountPack(cursorFiles());
        openWindow(256, 256);
        SpriteManager::loadSpriteFile("sprites.xml", true);
        useFakeClock();
        Mage::instance()->tick();
    }

    // Registers a cursor of the name showing the sprite.
    static Cursor* addCursor(const QString& name, const QString& spriteName)
    {
        // The cursor owns its sprite and, once registered, the engine owns the cursor. The
        // returned pointer is therefore good only until removeCursor or shutdown deletes both.
        auto* cursor = new Cursor(name);
        cursor->setSprite(new Sprite(spriteName));
        Mage::addCursor(cursor);
        return cursor;
    }

    // Moves the pointer over the render window to (x, y).
    static void movePointer(int x, int y)
    {
        // The event is delivered before sendEvent returns, but the cursor sprite takes up the new
        // position only in a later tick of at least one whole millisecond.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(renderWindow(), &move);
    }

    static Qt::CursorShape systemCursor() { return renderWindow()->cursor().shape(); }
};

// With the pointer at (100, 50), the red image covers x 100 to 131 and y 50 to 81. The green
// picture starts at (100 + 20, 50 + 20) = (120, 70) and ends at (135, 85). The probes take one
// pixel in the overlap, two in the green part that sticks out, and one just outside each image's
// corner.
TEST_F(CursorTest, AttachedPictureIsDrawnAtItsOffsetUnderTheCursorImage)
{
    Cursor* cursor = addCursor("default_cursor", "red");
    auto green = std::make_unique<Sprite>("green");
    cursor->setAttachedSprite(green.get());
    cursor->setAttachedOffset(20, 20);
    Mage::setCursor("default_cursor");

    movePointer(100, 50);
    tickAfter(16);
    const QImage frame = presentedFrame();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(*green->getPosition(), (Float2{120, 70}));
    EXPECT_EQ(rgb(frame, 100, 50), 0xFF0000u) << "the cursor image at the pointer";
    EXPECT_EQ(rgb(frame, 99, 49), 0x000000u);
    EXPECT_EQ(rgb(frame, 125, 75), 0xFF0000u) << "the cursor image lies over the picture";
    EXPECT_EQ(rgb(frame, 133, 83), 0x00FF00u) << "the picture beyond the cursor image";
    EXPECT_EQ(rgb(frame, 135, 85), 0x00FF00u);
    EXPECT_EQ(rgb(frame, 136, 86), 0x000000u);
    // The cursor does not own the attached sprite and outlives this test body, so it must let go
    // of the picture before the unique_ptr deletes it.
    cursor->setAttachedSprite(nullptr);
}

TEST_F(CursorTest, OffsetAndFixedPositionPlaceTheImage)
{
    Cursor* cursor = addCursor("magnify_cursor", "blue");
    // The offset is added to the pointer: (40 - 4, 30 - 2) = (36, 28). That is the image's top
    // left pixel, so x = 35 must still be background.
    cursor->setOffset(Float2{-4, -2});
    Mage::setCursor("magnify_cursor");
    movePointer(40, 30);
    tickAfter(16);
    EXPECT_EQ(*cursor->sprite()->getPosition(), (Float2{36, 28}));
    QImage frame = presentedFrame();
    EXPECT_EQ(rgb(frame, 36, 28), 0x0000FFu);
    EXPECT_EQ(rgb(frame, 35, 28), 0x000000u);

    cursor->setFixedPosition(Float2{200, 200});
    // The fixed position takes the pointer's place but the offset still applies: (200 - 4, 200 -
    // 2) = (196, 198). Had the pointer at (10, 10) been followed, the image would start at (6, 8),
    // which is why that pixel is checked for black.
    cursor->setUseFixedPosition(true);
    movePointer(10, 10);
    tickAfter(16);
    EXPECT_EQ(*cursor->sprite()->getPosition(), (Float2{196, 198}));
    frame = presentedFrame();
    EXPECT_EQ(rgb(frame, 196, 198), 0x0000FFu);
    EXPECT_EQ(rgb(frame, 6, 8), 0x000000u);
}

TEST_F(CursorTest, SelectingByNameShowsHidesAndSetsTheSystemCursor)
{
    Cursor* a = addCursor("a", "red");
    Cursor* b = addCursor("b", "blue");
    Cursor* empty = addCursor("", "green");
    EXPECT_EQ(Mage::findCursor("a"), a);
    EXPECT_EQ(Mage::findCursor("missing"), nullptr);
    // Registering a cursor does not show it; its sprite stays hidden until the cursor is selected.
    EXPECT_FALSE(a->sprite()->isVisible());

    Mage::setCursor("a");
    EXPECT_EQ(Mage::currentCursor(), a);
    EXPECT_TRUE(a->sprite()->isVisible());
    EXPECT_EQ(systemCursor(), Qt::BlankCursor);

    // The current cursor's own name changes nothing, not even the system cursor.
    RenderManager::setCursor(QCursor(Qt::WaitCursor));
    Mage::setCursor("a");
    EXPECT_EQ(systemCursor(), Qt::WaitCursor);

    // An unknown name keeps the current cursor, shown, with the system cursor blank.
    Mage::setCursor("missing");
    EXPECT_EQ(Mage::currentCursor(), a);
    EXPECT_TRUE(a->sprite()->isVisible());
    EXPECT_EQ(systemCursor(), Qt::BlankCursor);

    Mage::setCursor("b");
    EXPECT_EQ(Mage::currentCursor(), b);
    EXPECT_FALSE(a->sprite()->isVisible());
    EXPECT_TRUE(b->sprite()->isVisible());

    // An empty name is a name like any other; only the null name deselects.
    Mage::setCursor("");
    EXPECT_EQ(Mage::currentCursor(), empty);
    Mage::setCursor("b");
    // QString() and "" compare equal in Qt and differ only in isNull(), so a selection that tested
    // for emptiness would wrongly deselect at the step above.
    Mage::setCursor(QString());
    EXPECT_EQ(Mage::currentCursor(), nullptr);
    EXPECT_FALSE(b->sprite()->isVisible());
    EXPECT_EQ(systemCursor(), Qt::ArrowCursor);
}

TEST_F(CursorTest, RemovingTheCurrentCursorBringsTheArrowBack)
{
    addCursor("a", "red");
    Cursor* b = addCursor("b", "blue");
    // Registering the same cursor again must not add a second entry, or removing it by name would
    // leave a dangling one behind. A null cursor is ignored.
    Mage::addCursor(b);
    Mage::addCursor(nullptr);
    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    const QPointer<Sprite> sprite(b->sprite());
    Mage::setCursor("a");

    // Removing a cursor that is not current leaves the selection alone; "a" stays current.
    Mage::removeCursor("b");
    EXPECT_TRUE(sprite.isNull()) << "the cursor goes with its sprite, once";
    EXPECT_EQ(Mage::findCursor("b"), nullptr);
    EXPECT_EQ(Mage::currentCursor(), Mage::findCursor("a"));

    Mage::removeCursor("a");
    EXPECT_EQ(Mage::currentCursor(), nullptr);
    EXPECT_EQ(systemCursor(), Qt::ArrowCursor);
    // The name is no longer registered, so this removal does nothing, and the tick after it runs
    // with no cursor selected.
    Mage::removeCursor("a");
    tickAfter(16);
}

// Names need not be unique. Lookup gives the earliest registered cursor, and a removal takes away
// just that one, which uncovers the next.
TEST_F(CursorTest, TwoCursorsOfOneNameAreFoundInRegistrationOrder)
{
    Cursor* first = addCursor("same", "red");
    Cursor* second = addCursor("same", "blue");
    EXPECT_EQ(Mage::findCursor("same"), first);
    Mage::removeCursor("same");
    EXPECT_EQ(Mage::findCursor("same"), second);
}

TEST_F(CursorTest, SpriteSetTwiceStaysAndNullIsIgnored)
{
    // This cursor is never registered, so it lives on the stack and only its sprite is deleted
    // with it.
    Cursor cursor("own");
    auto* sprite = new Sprite("red");
    cursor.setSprite(sprite);
    // Setting the sprite it already holds must not count as a replacement: deleting the old one
    // would destroy the new one too, and the update, draw and getName below would use freed
    // memory.
    cursor.setSprite(sprite);
    cursor.setSprite(nullptr);
    ASSERT_EQ(cursor.sprite(), sprite);
    cursor.setVisible(true);
    cursor.update(0.016f);
    cursor.draw();
    EXPECT_EQ(sprite->getName(), "red");

    // A new sprite replaces and deletes the old one.
    const QPointer<Sprite> old(sprite);
    cursor.setSprite(new Sprite("blue"));
    EXPECT_TRUE(old.isNull());
}

TEST_F(CursorTest, AttachedSpriteFollowsTheCursorsVisibility)
{
    Cursor* cursor = addCursor("a", "red");
    Sprite picture("green");
    // The picture is made visible first, so that finding it hidden afterwards can only come from
    // attaching it.
    picture.setVisible(true);
    cursor->setAttachedSprite(&picture);
    EXPECT_FALSE(picture.isVisible()) << "takes the hidden cursor sprite's visibility";
    Mage::setCursor("a");
    EXPECT_TRUE(picture.isVisible());
    Mage::setCursor(QString());
    EXPECT_FALSE(picture.isVisible());
    // The picture is a local object and the registered cursor outlives it, so it is detached
    // before the test ends.
    cursor->setAttachedSprite(nullptr);

    // Without a cursor sprite, visibility changes nothing.
    Cursor bare("bare");
    bare.setAttachedSprite(&picture);
    // The picture was left hidden by the deselection above and stays so, because a cursor without
    // a sprite of its own passes no visibility on.
    bare.setVisible(true);
    EXPECT_FALSE(picture.isVisible());
    bare.setAttachedSprite(nullptr);
}

TEST_F(CursorTest, ZeroMillisecondTickDoesNotMoveTheCursor)
{
    Cursor* cursor = addCursor("a", "red");
    Mage::setCursor("a");
    movePointer(60, 60);
    // Half a millisecond counts as zero whole milliseconds, so no update runs and the sprite stays
    // at (0, 0). The fraction is carried over: the second half makes 0.5 + 0.5 = 1 ms, and that
    // update moves the sprite to the pointer.
    tickAfter(0.5);
    EXPECT_EQ(*cursor->sprite()->getPosition(), (Float2{0, 0}));
    tickAfter(0.5);
    EXPECT_EQ(*cursor->sprite()->getPosition(), (Float2{60, 60}));
}
