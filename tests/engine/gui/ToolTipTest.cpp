// Colour panels and tool tips made from widget files and drawn on the software device; the
// tool tip follows real mouse moves over its owner through the GUI manager.
#include "ControlsFixture.h"

#include "engine/gui/ColorPanel.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/ToolTip.h"

namespace {

// Fixture that gives each test the same fonts and widget definitions; a test then creates by id
// just the widgets it needs. A tool tip is not created by itself: it comes with its owner, whose
// tool_tip data names the definition "tip".
class ToolTipTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Both strings are two characters long, so the label draws two box glyphs whichever one it
        // shows.
        addBoxFont("<string id=\"short\"><block font=\"box\">ab</block></string>"
                   "<string id=\"other\"><block font=\"box\">cd</block></string>");
        // "tip_back" sets red and green to 0 and leaves blue out, so blue keeps its default of
        // full and the panel is pure blue, the colour blueAt looks for. The "zero" in "half_red"
        // is there on purpose, as a value that does not parse.
        mountWidgets(R"xml(
  <widget id="white" type="ColorPanel"><data name="width" value="50"/><data name="height" value="50"/></widget>
  <widget id="half_red" type="ColorPanel"><data name="red" value="255"/><data name="green" value="0"/>
    <data name="blue" value="zero"/><data name="alpha" value="128"/>
    <data name="width" value="20"/><data name="height" value="20"/><data name="pos_x" value="10"/></widget>
  <widget id="owner" type="Widget"><data name="tool_tip" value="tip"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="100"/>
    <data name="width" value="100"/><data name="height" value="100"/></widget>
  <widget id="message_box" type="Widget"><child id="boxed_owner"/></widget>
  <widget id="boxed_owner" type="Widget"><data name="tool_tip" value="tip"/>
    <data name="pos_x" value="300"/><data name="pos_y" value="300"/>
    <data name="width" value="100"/><data name="height" value="100"/></widget>
  <widget id="tip" type="ToolTip"><data name="pos_x" value="16"/><data name="pos_y" value="16"/>
    <data name="activation_delay" value="0.5"/><child id="tip_back"/><child id="tip_label"/></widget>
  <widget id="tip_back" type="ColorPanel"><data name="red" value="0"/><data name="green" value="0"/>
    <data name="width" value="40"/><data name="height" value="20"/></widget>
  <widget id="tip_label" type="StaticLabel"><data name="string" value="short"/>
    <data name="pos_x" value="4"/><data name="pos_y" value="10"/></widget>)xml");
    }

    // Whether the tool tip's blue background shows at the screen point.
    static bool blueAt(const QImage& frame, int x, int y) { return rgbAt(frame, x, y) == 0x0000FFu; }
};

TEST_F(ToolTipTest, ColorPanelFillsItsRectangleAndLeavesTexturingAsItFoundIt)
{
    // The white panel covers x and y from 0 to 49 and is created first; the red one lies over it
    // from x 10 to 29 and y 0 to 19. So (5, 5) shows white alone and (15, 5) the blend.
    auto* white = createShown<ColorPanel>("white");
    auto* halfRed = createShown<ColorPanel>("half_red");
    ASSERT_TRUE(white && halfRed);
    EXPECT_EQ(*white->getColor(), (Float4{1, 1, 1, 1}));
    EXPECT_EQ(*halfRed->getColor(), (Float4{1, 0, 0, 128 / 255.0f}))
        << "a value that is not a number gives 0";
    // Both states are tried because a panel that merely switched texturing on or off after drawing
    // would pass with one of them and fail with the other.
    for (const bool texturing : {true, false}) {
        RenderManager::setTexturingEnabled(texturing);
        const QImage frame = tick();
        EXPECT_EQ(RenderManager::isTexturingEnabled(), texturing);
        EXPECT_EQ(rgbAt(frame, 5, 5), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(frame, 49, 49), 0xFFFFFFu);
        // A width of 50 ends at pixel 49, so (50, 50) is the first pixel outside on both axes and
        // keeps the black background.
        EXPECT_EQ(rgbAt(frame, 50, 50), 0u);
        // Red at an alpha of 128/255 over white.
        const QRgb blended = frame.pixel(15, 5);
        EXPECT_EQ(qRed(blended), 255);
        // White shows through by 1 - 128/255, which leaves 255 - 128 = 127 in green and blue; the
        // margin of 1 allows for rounding on the device.
        EXPECT_NEAR(qGreen(blended), 127, 1);
        EXPECT_NEAR(qBlue(blended), 127, 1);
    }
    halfRed->setRed(2.5f);
    halfRed->setAlpha(-1.0f);
    EXPECT_EQ(halfRed->getRed(), 2.5f) << "stored without clamping";
    EXPECT_EQ(halfRed->getAlpha(), -1.0f);
}

TEST_F(ToolTipTest, ToolTipFollowsThePointerAndShowsItsChildrenAfterTheDelayEachTimeItIsEntered)
{
    Widget* owner = createShown("owner");
    ASSERT_NE(owner, nullptr);
    // The cast gives null for any other widget class, so the assertion below checks the type of
    // the tool tip as well as its presence.
    auto* tip = qobject_cast<ToolTip*>(owner->getToolTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getOffset(), (Float2{16, 16}));
    EXPECT_EQ(tip->getActivationDelay(), 0.5f);
    // The tool tip hangs on its owner alone: it is neither in the top-level list nor a child of
    // any widget, so code that walks either of these does not meet it.
    EXPECT_EQ(GUIManager::getTopLevelWidgets(), (QList<Widget*>{owner}));
    EXPECT_EQ(tip->getParent(), nullptr);

    moveTo(150, 150);
    // Three ticks of 0.2 s bring the wait to 0.2, 0.4 and 0.6 s against a delay of 0.5 s, so the
    // background first shows on the third. The tool tip is active and placed at 150 + 16 = 166
    // well before that.
    QImage frame = tick(0.2f);
    EXPECT_TRUE(tip->isActive());
    EXPECT_EQ(tip->getPosition(), (Float2{166, 166}));
    EXPECT_FALSE(blueAt(frame, 170, 170)) << "the delay has not run down";
    EXPECT_FALSE(blueAt(tick(0.2f), 170, 170));
    frame = tick(0.2f);
    EXPECT_TRUE(blueAt(frame, 170, 170));
    // The loop covers exactly the 40 x 20 background at (166, 166). The 32 white pixels are 16 for
    // each of the two glyphs, so a missing or clipped glyph changes the count.
    int white = 0;
    for (int y = 166; y < 186; ++y)
        for (int x = 166; x < 206; ++x)
            white += rgbAt(frame, x, y) == 0xFFFFFFu;
    EXPECT_EQ(white, 32) << "the label's two squares over the background";

    moveTo(160, 155);
    // The tick is far shorter than the delay, so this would fail if a move within the owner
    // restarted the wait. The probe lies 4 pixels inside the new corner at (176, 171).
    EXPECT_TRUE(blueAt(tick(0.02f), 180, 175)) << "moving over the owner keeps it shown";
    EXPECT_EQ(tip->getPosition(), (Float2{176, 171}));

    // Leaving and coming back restarts the wait.
    moveTo(20, 20);
    frame = tick(0.02f);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(blueAt(frame, 180, 175));
    moveTo(160, 155);
    // The first 0.3 s is short of the 0.5 s delay and the second brings it to 0.6 s; time waited
    // before the pointer left must not count.
    EXPECT_FALSE(blueAt(tick(0.3f), 180, 175));
    EXPECT_TRUE(blueAt(tick(0.3f), 180, 175));
}

// While a modal widget is up, a tool tip of a widget behind it is not drawn, though it stays
// shown (as a door keeps its own while the pointer rests on it); those of the modal widget's
// own widgets are. Once the modal widget is gone, the widgets behind show theirs again.
TEST_F(ToolTipTest, WhileAModalWidgetIsUpOnlyItsOwnWidgetsShowToolTips)
{
    Widget* owner = createShown("owner");
    ASSERT_NE(owner, nullptr);
    moveTo(150, 150);
    // A single tick longer than the delay is enough to show the tool tip.
    ASSERT_TRUE(blueAt(tick(0.6f), 170, 170));

    Widget* box = createShown("message_box");
    ASSERT_NE(box, nullptr);
    box->setModal(true);
    QImage frame = tick(0.6f);
    // The visible flag and the drawn pixels are checked apart, since the modal widget holds back
    // only the drawing and leaves the flag set.
    EXPECT_TRUE(owner->getToolTip()->isVisible());
    EXPECT_FALSE(blueAt(frame, 170, 170)) << "the tool tip behind the modal widget is drawn";

    // This point is inside "boxed_owner", a child of the modal box. Its tool tip lands at 350 + 16
    // = 366, so (370, 370) is on its background.
    moveTo(350, 350);
    frame = tick(0.6f);
    EXPECT_TRUE(blueAt(frame, 370, 370)) << "the modal widget's own tool tip is not drawn";
    EXPECT_FALSE(blueAt(frame, 170, 170));

    box->setModal(false);
    moveTo(150, 150);
    tick(0.02f);
    // These 0.6 s exceed the delay by themselves, so the check does not depend on the short tick
    // before it.
    EXPECT_TRUE(blueAt(tick(0.6f), 170, 170));
}

TEST_F(ToolTipTest, ToolTipPlacedByVectorStaysOnTheScreen)
{
    Widget* owner = createShown("owner");
    ASSERT_NE(owner, nullptr);
    auto* tip = qobject_cast<ToolTip*>(owner->getToolTip());
    ASSERT_NE(tip, nullptr);
    // The screen is 640 x 480; the tool tip's bounding rectangle 40 x 20.
    const struct
    {
        Float2 pointer;
        // A side that would overflow is flipped by offset plus size. For a pointer at y 460, 460 +
        // 16 + 20 = 496 passes 480, so the top becomes 460 - 16 - 20 = 424. At x 600, 600 + 16 +
        // 40 = 656 passes 640, giving 600 - 16 - 40 = 544. Each axis is decided separately.
        Float2 placed;
    } cases[] = {
        {{100, 100}, {116, 116}}, // beside the pointer
        {{100, 460}, {116, 424}}, // above
        {{600, 100}, {544, 116}}, // to the left
        {{630, 470}, {574, 434}}, // above and to the left
    };
    for (const auto& c : cases) {
        // The vector passed in is the pointer's place, not the tool tip's corner, so reading the
        // position back gives a different value.
        tip->setPosition(c.pointer);
        EXPECT_EQ(tip->getPosition(), c.placed) << c.pointer.x << ", " << c.pointer.y;
    }
}

TEST_F(ToolTipTest, TextSettersReachTheLabelsOfTheirKind)
{
    Widget* owner = createShown("owner");
    ASSERT_NE(owner, nullptr);
    auto* tip = qobject_cast<ToolTip*>(owner->getToolTip());
    ASSERT_NE(tip, nullptr);
    auto* label = qobject_cast<StaticLabel*>(tip->findWidget("tip_label"));
    ASSERT_NE(label, nullptr);
    tip->setStaticText("other");
    EXPECT_EQ(label->getString(), "other");
    tip->setString("short");
    EXPECT_EQ(label->getString(), "short");
    // The tool tip has no dynamic label yet, so this runs the setter with nothing to write to.
    tip->setDynamicText("ignored");

    auto* dynamic = new DynamicLabel("dynamic", 0, tip);
    // The new label was added by code after the tool tip was built, so the tool tip has to look
    // for its labels before a setter can be expected to reach it.
    tip->findLabels();
    tip->setDynamicText("name");
    EXPECT_EQ(dynamic->getText(), "name");

    // Labels deleted by code are forgotten, not written to.
    delete dynamic;
    delete label;
    // Nothing is compared here: the test passes by getting through both calls after the labels
    // they used to write to are gone.
    tip->setDynamicText("gone");
    tip->setStaticText("gone");
}

TEST_F(ToolTipTest, OwnerOfAToolTipDeletedByOthersGoesOnWithout)
{
    Widget* owner = createShown("owner");
    ASSERT_NE(owner, nullptr);
    // The tool tip is deleted behind its owner's back. The owner must then report null, and
    // entering, leaving, deactivating and deleting it must all get by without the tool tip.
    delete owner->getToolTip();
    EXPECT_EQ(owner->getToolTip(), nullptr);
    moveTo(150, 150);
    tick();
    moveTo(10, 10);
    tick();
    owner->setActive(false);
    delete owner;
}

} // namespace
