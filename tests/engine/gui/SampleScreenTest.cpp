// The sample game's screen of panels as the build packs it: built from its widget files,
// driven by real mouse events sent to the render window over several ticks, drawn on the
// software device.
#include "engine/core/Helpers.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/Panel.h"
#include "engine/gui/WidgetDefinition.h"
#include "support/SpriteFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

namespace {

class SampleScreenTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        mountGamePack();
        for (const char* cache : {"menu", "gui_use_items", "common"})
            SpriteManager::loadCache(cache);
        GUIManager::create();
        GUIManager::loadWidgetFiles("xml/widgets.xml", true);
        window = findRenderWindow();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        GUIManager::destroy();
        SpriteTest::TearDown();
    }

    // A mouse event as the window system delivers it to the render window.
    void send(QEvent::Type type, int x, int y)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(x, y), QPointF(window->mapToGlobal(QPoint(x, y))), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }

    void click(int x, int y)
    {
        send(QEvent::MouseButtonPress, x, y);
        send(QEvent::MouseButtonRelease, x, y);
    }

    // One engine tick: input and widgets, sprites, then the frame; returns the frame.
    QImage tick(float dt = 0.02f)
    {
        GUIManager::update(dt);
        SpriteManager::update(dt);
        const QImage frame = drawFrame([] {}, dt);
        GUIManager::storePreviousInputState();
        return frame;
    }

    // The pixel of a pack image, without alpha.
    static QRgb imagePixel(const QString& path, int x, int y)
    {
        std::unique_ptr<QImage> image(loadImage(path, true));
        return image ? image->pixel(x, y) & 0xFFFFFF : 0xDEADBEEF;
    }

    // Counts each of a widget's signals by name.
    static std::shared_ptr<QMap<QString, int>> countSignals(Widget* widget)
    {
        auto counts = std::make_shared<QMap<QString, int>>();
        QObject::connect(widget, &Widget::pressed, [counts] { ++(*counts)["pressed"]; });
        QObject::connect(widget, &Widget::released, [counts] { ++(*counts)["released"]; });
        QObject::connect(widget, &Widget::entered, [counts] { ++(*counts)["entered"]; });
        QObject::connect(widget, &Widget::exited, [counts] { ++(*counts)["exited"]; });
        return counts;
    }

    QWidget* window = nullptr;
};

const char* const background = "sprites/backgrounds/title_background.png";
const char* const lantern = "sprites/items/lantern.png";

TEST_F(SampleScreenTest, DefinitionsInheritAlongTheBaseChainAcrossFiles)
{
    const WidgetDefinition* left = GUIManager::getDefinition("sample_lantern_left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getString("sprite", false, QString()), "use_item_lantern");
    EXPECT_EQ(left->getFloat2List("bounding_polygon", false, {}).size(), 13);
    EXPECT_TRUE(GUIManager::isTopLevelDefinition("sample_screen"));
    EXPECT_FALSE(GUIManager::isTopLevelDefinition("sample_lantern_left"));
}

TEST_F(SampleScreenTest, ScriptedMouseDrivesTheScreenAndItsPixels)
{
    auto* screen = qobject_cast<Panel*>(GUIManager::createWidget("sample_screen", nullptr, 0));
    ASSERT_NE(screen, nullptr);
    Widget* left = screen->findWidget("sample_lantern_left");
    Widget* right = screen->findWidget("sample_lantern_right");
    QPointer<Widget> sparkle = screen->findWidget("sample_sparkle");
    ASSERT_TRUE(left && right && sparkle);
    EXPECT_EQ(left->getAbsoluteRect(), QRectF(120, 320, 64, 96));
    EXPECT_EQ(screen->getSize(), (Float2{1024, 768}));
    const auto leftSignals = countSignals(left);
    const auto rightSignals = countSignals(right);
    const auto screenSignals = countSignals(screen);
    // Ordinary game code: clicking the left lantern takes the right one away and deletes the
    // sparkle from inside the click.
    QObject::connect(left, &Widget::released, [right, sparkle] {
        right->setActive(false);
        delete sparkle.data();
    });

    EXPECT_EQ(rgbAt(tick(), 152, 345), 0u) << "a new screen is hidden";
    screen->setActive(true);

    // Tick 1: the pointer comes onto the left lantern's cap; the frame shows the whole screen.
    send(QEvent::MouseMove, 150, 345);
    QImage frame = tick();
    EXPECT_EQ(leftSignals->value("entered"), 1);
    EXPECT_EQ(rgbAt(frame, 5, 5), imagePixel(background, 5, 5));
    EXPECT_EQ(rgbAt(frame, 150, 345), imagePixel(lantern, 30, 25));
    EXPECT_EQ(rgbAt(frame, 330, 345), imagePixel(lantern, 30, 25));
    EXPECT_NE(rgbAt(frame, 432, 132), imagePixel(background, 432, 132)) << "the sparkle shows";

    // Tick 2: a click on the left lantern.
    click(150, 345);
    frame = tick();
    EXPECT_EQ(leftSignals->value("pressed"), 1);
    EXPECT_EQ(leftSignals->value("released"), 1);
    EXPECT_TRUE(sparkle.isNull());
    EXPECT_EQ(rgbAt(frame, 330, 345), imagePixel(background, 330, 345)) << "right lantern gone";
    EXPECT_EQ(rgbAt(frame, 432, 132), imagePixel(background, 432, 132)) << "sparkle gone";
    EXPECT_EQ(rgbAt(frame, 150, 345), imagePixel(lantern, 30, 25));

    // Tick 3: into the handle ring, outside the lantern's polygon but inside its rectangle.
    send(QEvent::MouseMove, 152, 330);
    tick();
    EXPECT_EQ(leftSignals->value("exited"), 1);

    // Ticks 4 and 5: clicks there and on the disabled right lantern reach the background.
    click(152, 330);
    tick();
    click(332, 345);
    tick();
    EXPECT_EQ(leftSignals->value("pressed"), 1);
    EXPECT_EQ(rightSignals->value("pressed"), 0);
    EXPECT_EQ(screenSignals->value("pressed"), 2);
    EXPECT_EQ(screenSignals->value("released"), 2);
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
    EXPECT_EQ(GUIManager::getMousePosition(), (Float2{332, 345}));
}

} // namespace
