// Scroll bars loaded from real widget files with real buttons and a real stretch-bar slider,
// driven by queued mouse events through the GUI manager and checked on real pixels.
#include "engine/gui/Button.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/StretchBar.h"

#include "ControlsFixture.h"

#include <QPointer>

#include <cmath>

namespace {

const QRgb trackGrey = qRgb(128, 128, 128);
const QRgb white = qRgb(255, 255, 255);

// A horizontal scroll bar at (20, 100), 120 x 10 (a grey track), range 0..1, step size 0.1: a
// white slider 20 wide (three 4-pixel pieces, presses go through), the decrease button (id 1)
// left of the track at x 10..19 and the increase button (id 2) right of it at x 140..149.
class ScrollBarTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        addSolidSprite("track", {trackGrey}, 120, 10);
        addSolidSprite("knob", {white}, 4, 10);
        addSolidSprite("column", {trackGrey}, 10, 120);
        addSolidSprite("arrow", {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, 10, 10);
        mountWidgets(R"xml(
  <widget id="scroll" type="ScrollBar"><data name="sprite" value="track"/>
    <data name="pos_x" value="20"/><data name="pos_y" value="100"/>
    <data name="minimum" value="0"/><data name="maximum" value="1"/><data name="step_size" value="0.1"/>
    <data name="decrease_button" value="dec"/><data name="increase_button" value="inc"/>
    <data name="slider" value="knob"/>
    <child id="dec"/><child id="inc"/><child id="knob"/></widget>
  <widget id="dec" type="Button"><data name="sprite" value="arrow"/><data name="pos_x" value="-10"/>
    <data name="button_id" value="1"/></widget>
  <widget id="inc" type="Button"><data name="sprite" value="arrow"/><data name="pos_x" value="120"/>
    <data name="button_id" value="2"/></widget>
  <widget id="knob" type="StretchBar"><data name="minimum_sprite" value="knob"/>
    <data name="middle_sprite" value="knob"/><data name="maximum_sprite" value="knob"/>
    <data name="width" value="20"/><data name="swallow_events" value="false"/></widget>
  <widget id="ranged" type="ScrollBar" base_widget="scroll"><data name="minimum" value="2"/>
    <data name="maximum" value="5"/><data name="value" value="3"/>
    <child id="dec"/><child id="inc"/><child id="knob"/></widget>
  <widget id="upside_down" type="ScrollBar" base_widget="scroll"><data name="minimum" value="5"/>
    <data name="maximum" value="2"/><child id="knob"/></widget>
  <widget id="miswired" type="ScrollBar" base_widget="scroll"><data name="decrease_button" value="knob"/>
    <data name="increase_button" value="nowhere"/><data name="slider" value="dec"/>
    <child id="dec"/><child id="inc"/><child id="knob"/></widget>
  <widget id="bare" type="ScrollBar" base_widget="scroll"/>
  <widget id="unbounded" type="ScrollBar" base_widget="ranged"><data name="minimum" value="nan"/>
    <data name="maximum" value="nan"/></widget>
  <widget id="vertical" type="ScrollBar" base_widget="scroll"><data name="sprite" value="column"/>
    <data name="slider" value="upright_knob"/><child id="upright_knob"/></widget>
  <widget id="upright_knob" type="StretchBar" base_widget="knob"><data name="alignment" value="vertical"/>
    <data name="height" value="30"/></widget>)xml");
    }

    // A shown scroll bar of the definition, settled by one tick; its signals go to values.
    ScrollBar* shown(const char* id)
    {
        auto* bar = createShown<ScrollBar>(id);
        if (!bar)
            return nullptr;
        QObject::connect(bar, &ScrollBar::valueChanged, [this](float v) { values.append(v); });
        tick();
        return bar;
    }

    // The slider's left edge on screen, from the drawn pixels of the bar's row; -1 when none.
    static int sliderLeftOnScreen()
    {
        const QImage pixels = drawFrame([] {});
        for (int x = 20; x < 140; ++x)
            if (rgbAt(pixels, x, 105) == (white & 0xFFFFFF))
                return x;
        return -1;
    }

    QVector<float> values;
};

TEST_F(ScrollBarTest, LoaderWiresTheParts)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getSlider(), nullptr);
    EXPECT_EQ(bar->getSlider()->getId(), "knob");
    ASSERT_TRUE(bar->getDecreaseButton() && bar->getIncreaseButton());
    EXPECT_EQ(bar->getDecreaseButton()->getButtonId(), 1);
    EXPECT_EQ(bar->getIncreaseButton()->getButtonId(), 2);
    EXPECT_EQ(bar->getSize(), (Float2{120, 10}));
    EXPECT_EQ(bar->getStepSize(), 0.1f);
    EXPECT_TRUE(values.isEmpty()) << "a value that stays 0 is never announced";
    EXPECT_EQ(sliderLeftOnScreen(), 20);
    EXPECT_EQ(rgbAt(tick(), 60, 105), trackGrey & 0xFFFFFF);
}

// Held for four frames of 0.5 s the value climbs by 0.05 a frame, announced in each frame;
// after the release nothing more happens. Held for 20 s it stops at the maximum.
TEST_F(ScrollBarTest, HeldButtonsMoveTheValueAndAnnounceItEveryFrame)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    press(145, 105);
    for (int i = 0; i < 4; ++i)
        tick(0.5f);
    ASSERT_EQ(values.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(values[i], 0.05f * float(i + 1), 1e-5f) << i;
    EXPECT_EQ(bar->getIncreaseButton()->getState(), 2);
    EXPECT_EQ(sliderLeftOnScreen(), 40) << "0.2 of a 100-pixel track";

    release(145, 105);
    tick();
    tick();
    EXPECT_EQ(values.size(), 4);

    press(145, 105);
    tick(20.0f);
    tick(20.0f);
    release(145, 105);
    tick();
    ASSERT_EQ(values.size(), 5);
    EXPECT_EQ(values.last(), 1.0f);
    EXPECT_EQ(sliderLeftOnScreen(), 120);

    press(15, 105);
    tick(2.5f);
    release(15, 105);
    tick();
    ASSERT_EQ(values.size(), 6);
    EXPECT_NEAR(values.last(), 0.75f, 1e-5f);
}

// The held button keeps the mouse: moving off it and releasing elsewhere still ends the hold.
TEST_F(ScrollBarTest, ReleaseAwayFromTheHeldButtonStillStopsIt)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    press(145, 105);
    tick();
    EXPECT_TRUE(bar->getIncreaseButton()->isGrabbingMouse());
    moveTo(300, 300);
    release(300, 300);
    tick();
    EXPECT_FALSE(bar->getIncreaseButton()->isGrabbingMouse());
    const int announced = values.size();
    tick();
    EXPECT_EQ(values.size(), announced);
}

// A click on the track beside the 20-pixel slider moves one page: 20 / 100 of the range.
// A held button that is deleted or replaced sends no release: the hold ends with it instead of
// running the value to the end of the range.
TEST_F(ScrollBarTest, HoldEndsWhenTheHeldButtonIsDeletedOrReplaced)
{
    for (bool replace : {false, true}) {
        values.clear();
        ScrollBar* bar = shown("scroll");
        ASSERT_NE(bar, nullptr);
        press(145, 105);
        tick(0.5f);
        ASSERT_EQ(values.size(), 1) << replace;
        QPointer<Button> held = bar->getIncreaseButton();
        if (replace)
            bar->setIncreaseButton(new Button("other", 0, bar));
        else
            delete held;
        tick(0.5f);
        tick(0.5f);
        EXPECT_EQ(values.size(), 1) << replace;
        EXPECT_NEAR(bar->getValue(), 0.05f, 1e-5f) << replace;
        EXPECT_TRUE(!held || !held->isGrabbingMouse()) << "a replaced button lets the mouse go";
        release(145, 105);
        tick();
        delete bar;
    }
}

TEST_F(ScrollBarTest, ClicksOnTheTrackPageTowardsThePointer)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    const struct
    {
        int x;
        float value;
    } clicks[] = {{100, 0.2f}, {130, 0.4f}, {30, 0.2f}, {25, 0.0f}, {25, 0.0f}};
    for (const auto& c : clicks) {
        press(c.x, 105);
        release(c.x, 105);
        tick();
        EXPECT_NEAR(bar->getValue(), c.value, 1e-5f) << c.x;
    }
    EXPECT_EQ(values.size(), 4) << "the last click changed nothing";
    EXPECT_EQ(sliderLeftOnScreen(), 20);
}

// A press on the slider goes through it to the scroll bar and starts a drag: every frame
// applies the pointer's movement since the last one, 10 pixels giving 0.1, wherever the pointer
// goes while the button is held.
TEST_F(ScrollBarTest, DraggingTheSliderFollowsThePointerFrameByFrame)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    moveTo(25, 105);
    press(25, 105);
    tick();
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), bar);
    EXPECT_TRUE(values.isEmpty());

    moveTo(30, 105);
    moveTo(35, 300); // off the bar: the scroll bar grabs the mouse while dragging
    tick();
    ASSERT_EQ(values.size(), 1) << "moves within one frame give one change";
    EXPECT_NEAR(values[0], 0.1f, 1e-5f);
    EXPECT_EQ(sliderLeftOnScreen(), 30);

    tick();
    EXPECT_EQ(values.size(), 1) << "no movement, no signal";

    moveTo(500, 105);
    tick();
    EXPECT_EQ(values.last(), 1.0f);
    release(500, 105);
    moveTo(400, 105);
    tick();
    EXPECT_EQ(values.size(), 2);
    EXPECT_FALSE(bar->isGrabbingMouse());
}

TEST_F(ScrollBarTest, PageStepAndSliderSizeShareOneMeaning)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    bar->setPageStep(0.25f);
    EXPECT_EQ(bar->getStepSize(), 0.25f);
    EXPECT_EQ(bar->getSlider()->getWidth(), 30.0f) << "a quarter of the bar";
    bar->setSliderSize(0.5f);
    EXPECT_EQ(bar->getStepSize(), 0.5f);
    EXPECT_EQ(bar->getSlider()->getWidth(), 60.0f);

    bar->setRange(3, 7);
    bar->setSliderSize(0.5f);
    EXPECT_EQ(bar->getStepSize(), 2.0f) << "the page step is in value units";
    EXPECT_EQ(bar->getSlider()->getWidth(), 60.0f);

    bar->setMaximum(3);
    bar->setPageStep(0.25f);
    EXPECT_EQ(bar->getSlider()->getWidth(), 120.0f) << "an empty range: the full length";
}

TEST_F(ScrollBarTest, BoundsClampEachOtherAndTheValueIsAnnouncedByTheNextUpdate)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    bar->setValue(5);
    EXPECT_EQ(bar->getValue(), 1.0f);
    EXPECT_TRUE(values.isEmpty()) << "not from setValue";
    tick();
    EXPECT_EQ(values, QVector<float>{1.0f});
    bar->setValue(1);
    tick();
    EXPECT_EQ(values.size(), 1) << "the same value again";
    bar->setValue(std::nanf(""));
    EXPECT_EQ(bar->getValue(), 0.0f) << "not a number: the minimum";
    bar->setValue(1);

    bar->setMinimum(3);
    EXPECT_EQ(bar->getMinimum(), 1.0f);
    bar->setMinimum(0);
    bar->setMaximum(-1);
    EXPECT_EQ(bar->getMaximum(), 0.0f);
    EXPECT_EQ(bar->getValue(), 0.0f);
}

// A positive minimum in a definition takes effect: the pair is applied so that both hold.
TEST_F(ScrollBarTest, LoaderAppliesMinimumAndMaximumAsAPair)
{
    ScrollBar* ranged = shown("ranged");
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->getMinimum(), 2.0f);
    EXPECT_EQ(ranged->getMaximum(), 5.0f);
    EXPECT_EQ(ranged->getValue(), 3.0f);
    EXPECT_EQ(values, QVector<float>{3.0f});
    EXPECT_EQ(sliderLeftOnScreen(), 20 + 33) << "a third of the 100-pixel track";

    ScrollBar* upsideDown = shown("upside_down");
    ASSERT_NE(upsideDown, nullptr);
    EXPECT_EQ(upsideDown->getMinimum(), 2.0f);
    EXPECT_EQ(upsideDown->getMaximum(), 2.0f);
}

// A bound that is not a number would make every later value NaN: it is ignored, in code and
// in a definition alike.
TEST_F(ScrollBarTest, BoundsThatAreNotNumbersAreIgnored)
{
    const float nan = std::nanf("");
    const struct
    {
        float minimum;
        float maximum;
        float expectedMinimum;
        float expectedMaximum;
    } cases[] = {
        {nan, 3, 0, 3},
        {2, nan, 1, 1},
        {nan, nan, 0, 1},
    };
    for (const auto& c : cases) {
        ScrollBar* bar = shown("scroll");
        ASSERT_NE(bar, nullptr);
        bar->setMinimum(c.minimum);
        bar->setMaximum(c.maximum);
        EXPECT_EQ(bar->getMinimum(), c.expectedMinimum) << c.minimum << " " << c.maximum;
        EXPECT_EQ(bar->getMaximum(), c.expectedMaximum) << c.minimum << " " << c.maximum;
        bar->setValue(0.5f);
        EXPECT_FALSE(std::isnan(bar->getValue()));
        delete bar;
    }
    ScrollBar* unbounded = shown("unbounded");
    ASSERT_NE(unbounded, nullptr);
    EXPECT_EQ(unbounded->getMinimum(), 0.0f);
    EXPECT_EQ(unbounded->getMaximum(), 0.0f);
    EXPECT_EQ(unbounded->getValue(), 0.0f);
}

// A vertical slider (its alignment) makes a vertical scroll bar: 30 of 120 leave a 90-pixel
// track, so a page below the slider is a third of the range and 9 pixels down are 0.1.
TEST_F(ScrollBarTest, VerticalSliderMakesAVerticalScrollBar)
{
    ScrollBar* bar = shown("vertical");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getSlider(), nullptr);
    EXPECT_EQ(bar->getSlider()->getSize(), (Float2{4, 30}));
    press(25, 200);
    release(25, 200);
    tick();
    EXPECT_NEAR(bar->getValue(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(bar->getSlider()->getY(), 30.0f);

    press(22, 140);
    moveTo(22, 149);
    tick();
    release(22, 149);
    tick();
    EXPECT_NEAR(bar->getValue(), 1.0f / 3.0f + 0.1f, 1e-5f);
    EXPECT_EQ(values.size(), 2);
    press(25, 105);
    release(25, 105);
    tick();
    EXPECT_NEAR(bar->getValue(), 0.1f, 1e-5f) << "a page up";
}

// When the slider fills the bar the track is 0: drags and pages change nothing.
TEST_F(ScrollBarTest, SliderAsLongAsTheBarLeavesNoTrack)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    bar->getSlider()->setWidth(120);
    tick();
    press(30, 105);
    moveTo(80, 105);
    tick();
    release(80, 105);
    tick();
    EXPECT_EQ(bar->getValue(), 0.0f);
    EXPECT_TRUE(values.isEmpty());
    bar->setValue(0.5f);
    tick();
    EXPECT_EQ(bar->getSlider()->getX(), 0.0f);
}

// Parts of the wrong type or missing are left out; a bar without a slider stays inert.
TEST_F(ScrollBarTest, BarWithMissingOrMistypedPartsStaysInert)
{
    for (const char* id : {"miswired", "bare"}) {
        ScrollBar* bar = shown(id);
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_EQ(bar->getSlider(), nullptr) << id;
        EXPECT_EQ(bar->getIncreaseButton(), nullptr) << id;
        press(145, 105);
        tick();
        release(145, 105);
        press(100, 105);
        release(100, 105);
        tick();
        bar->setPageStep(0.5f);
        bar->setSliderSize(0.5f);
        bar->setValue(0.7f);
        tick();
        EXPECT_TRUE(values.isEmpty()) << id;
        delete bar;
    }
    ScrollBar* miswired = shown("miswired");
    ASSERT_NE(miswired, nullptr);
    EXPECT_EQ(miswired->getDecreaseButton(), nullptr) << "the slider is no button";
}

// A part deleted by its owner leaves the scroll bar without it, not with a dangling pointer.
TEST_F(ScrollBarTest, DeletedPartsAreForgotten)
{
    ScrollBar* bar = shown("scroll");
    ASSERT_NE(bar, nullptr);
    delete bar->getSlider();
    delete bar->getIncreaseButton();
    EXPECT_EQ(bar->getSlider(), nullptr);
    EXPECT_EQ(bar->getIncreaseButton(), nullptr);
    press(100, 105);
    release(100, 105);
    bar->setValue(0.5f);
    tick();
    EXPECT_TRUE(values.isEmpty());
}

} // namespace
