// Panels and their loader on the software device: sprites from a real pack, real pixels.
#include "engine/gui/Panel.h"

#include "support/SpriteFixture.h"
#include "GuiTestSupport.h"
#include "engine/gui/PanelLoader.h"

#include <QPointer>

namespace {

// The sprite tests' render set-up with a GUI manager that draws on the render system's
// preRender(), and sprites of solid images: "wide" (30 x 20 red), "small" (8 x 6 blue) and
// "blink" (10 x 10, red then blue, 0.1 s each).
class PanelTest : public SpriteTest
{
protected:
    // Files go into the pack first, then the pack is mounted, and only then are the sprites and
    // widget definitions that name those files registered.
    void SetUp() override
    {
        SpriteTest::SetUp();
        GUIManager::create();
        addImage("images/red.png", solidImage(30, 20, red));
        addImage("images/blue.png", solidImage(8, 6, blue));
        addImage("images/red10.png", solidImage(10, 10, red));
        addImage("images/blue10.png", solidImage(10, 10, blue));
        addText("xml/panels.xml", widgetFile(R"xml(
  <widget id="sized" type="Panel"><data name="sprite" value="wide"/><data name="pos_x" value="3"/></widget>
  <widget id="given_width" type="Panel"><data name="sprite" value="wide"/><data name="width" value="50"/></widget>
  <widget id="bad_width" type="Panel"><data name="sprite" value="wide"/><data name="width" value="wide"/>
    <data name="height" value="7"/></widget>
  <widget id="no_sprite" type="Panel"><data name="width" value="12"/></widget>
  <widget id="blinker" type="Panel"><data name="sprite" value="blink"/>
    <data name="pos_x" value="10"/><data name="pos_y" value="10"/></widget>)xml"));
        mountPack();
        addSprite("wide", {"images/red.png"});
        addSprite("small", {"images/blue.png"});
        addSprite("blink", {"images/red10.png", "images/blue10.png"});
        GUIManager::loadWidgetFile("xml/panels.xml", true);
    }

    // Undoes SetUp in reverse: the GUI manager goes before the render set-up it draws on.
    void TearDown() override
    {
        GUIManager::destroy();
        SpriteTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, so SetUp carries on; googletest then skips the test
    // body because a fatal failure was recorded.
    static void addSprite(const QString& name, const QStringList& images)
    {
        SpriteInfo* info = plainInfo(name, 0.1f);
        for (const QString& image : images)
            ASSERT_TRUE(info->addImageFrame(image, 0.0f));
        ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    }
};

TEST_F(PanelTest, SetSpriteTakesOwnershipSizeAndVisibility)
{
    Panel panel("panel", 0, nullptr);
    // QPointer turns null when its sprite is deleted, which is how the test sees that the panel
    // owns it. The sprites must therefore come from new.
    QPointer<Sprite> wide(new Sprite("wide"));
    panel.setSprite(wide);
    EXPECT_EQ(panel.getSize(), (Float2{30, 20}));
    EXPECT_FALSE(wide->isVisible()) << "a hidden panel hides its sprite";
    panel.setVisible(true);
    EXPECT_TRUE(wide->isVisible());

    // A size that differs from the sprite's 30 x 20 would show if setting the same sprite again
    // resized the panel.
    panel.setSize(Float2{1, 1});
    panel.setSprite(wide);
    EXPECT_EQ(panel.getSize(), (Float2{1, 1})) << "the current sprite again changes nothing";

    QPointer<Sprite> small(new Sprite("small"));
    // The panel is still visible from above, so the new sprite must appear at once while the old
    // one is deleted.
    panel.setSprite(small);
    EXPECT_TRUE(wide.isNull());
    EXPECT_EQ(panel.getSize(), (Float2{8, 6}));
    EXPECT_TRUE(small->isVisible());

    // Null deletes the sprite but leaves the panel at the last size, 8 x 6.
    panel.setSprite(nullptr);
    EXPECT_TRUE(small.isNull());
    EXPECT_EQ(panel.getSprite(), nullptr);
    EXPECT_EQ(panel.getSize(), (Float2{8, 6}));
}

TEST_F(PanelTest, LoaderSizesThePanelFromItsSpriteUnlessWidthOrHeightAreNumbers)
{
    // Each number replaces one side only: width 50 keeps the sprite's height 20. The text "wide"
    // is no number, so the width stays 30 while the height becomes 7. Without a sprite the missing
    // height is 0.
    const struct
    {
        const char* id;
        Float2 size;
    } cases[] = {
        {"sized", {30, 20}}, {"given_width", {50, 20}}, {"bad_width", {30, 7}}, {"no_sprite", {12, 0}},
    };
    for (const auto& c : cases) {
        Widget* widget = GUIManager::createWidget(c.id, nullptr, 0);
        auto* panel = qobject_cast<Panel*>(widget);
        ASSERT_NE(panel, nullptr) << c.id;
        EXPECT_EQ(panel->getSize(), c.size) << c.id;
    }
    // Widgets created without a parent are top-level, and "sized" heads the table, so it is the
    // first. The loop has already checked its type.
    auto* sized = static_cast<Panel*>(GUIManager::getTopLevelWidgets().first());
    EXPECT_EQ(sized->getPosition(), (Float2{3, 0}));
    ASSERT_NE(sized->getSprite(), nullptr);
    EXPECT_EQ(sized->getSprite()->getName(), "wide");
    EXPECT_FALSE(sized->getSprite()->isVisible());
    // qobject_cast also accepts subclasses; the class name pins the exact type.
    EXPECT_STREQ(sized->metaObject()->className(), "Panel");
}

TEST_F(PanelTest, PanelDrawsItsSpriteAndAnimatesWhileEnabled)
{
    Widget* blinker = GUIManager::createWidget("blinker", nullptr, 0);
    ASSERT_NE(blinker, nullptr);
    blinker->setActive(true);

    // The callback draws nothing, so every lit pixel comes from the GUI. At (10, 10) the 10 x 10
    // sprite covers 10 to 19 on both axes; 9 and 20 lie just outside.
    QImage frame = drawFrame([] {});
    EXPECT_EQ(rgbAt(frame, 10, 10), red & 0xFFFFFF);
    EXPECT_EQ(rgbAt(frame, 19, 19), red & 0xFFFFFF);
    EXPECT_EQ(rgbAt(frame, 9, 10), 0u);
    EXPECT_EQ(rgbAt(frame, 20, 19), 0u);

    // Only the GUI manager is updated, so the animation advances through the panel; 0.1 s is one
    // whole frame, red to blue.
    GUIManager::update(0.1f);
    EXPECT_EQ(rgbAt(drawFrame([] {}), 15, 15), blue & 0xFFFFFF);

    blinker->setEnabled(false);
    GUIManager::update(0.1f);
    EXPECT_EQ(rgbAt(drawFrame([] {}), 15, 15), blue & 0xFFFFFF) << "a disabled panel stands still";

    // Disabling stopped the animation but not the drawing; hiding is what clears the pixels.
    blinker->setVisible(false);
    EXPECT_EQ(rgbAt(drawFrame([] {}), 15, 15), 0u);
}

} // namespace
