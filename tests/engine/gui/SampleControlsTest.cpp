// The sample game's controls as the build packs them, on a 1024 x 768 screen: the check box
// with its tool tip and the screen shade, driven by real mouse moves through the GUI manager.
#include "ControlsFixture.h"

#include "engine/gui/ColorPanel.h"
#include "engine/gui/ToggleButton.h"
#include "engine/gui/ToolTip.h"

namespace {

class SampleControlsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(1024, 768, 32, false)));
        mountWidgets("");
        loadGameContent();
        SpriteManager::loadCache("sample_controls");
    }
};

TEST_F(SampleControlsTest, CheckBoxShowsItsToolTipOverTheShadeAfterItsDelay)
{
    auto* shade = createShown<ColorPanel>("sample_shade");
    auto* box = createShown<ToggleButton>("sample_check_box");
    ASSERT_TRUE(shade && box);
    box->setPosition(400, 300);
    auto* tip = qobject_cast<ToolTip*>(box->getToolTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getBoundingRect(), QRectF(0, 0, 200, 28));

    QImage frame = tick();
    EXPECT_EQ(rgbAt(frame, 100, 100), 0u) << "black under the shade";
    // The check box's frame, which brightens under the pointer.
    const QRgb boxPixel = rgbAt(frame, 402, 316);
    EXPECT_NE(boxPixel, 0u);

    moveTo(410, 310);
    frame = tick(0.3f);
    EXPECT_NE(rgbAt(frame, 402, 316), boxPixel) << "the hover frame";
    EXPECT_EQ(rgbAt(frame, 440, 350), 0u) << "the tool tip waits";
    frame = tick(0.3f);
    // The plate (30, 26, 22) at an alpha of 230 over black.
    EXPECT_NEAR(qRed(frame.pixel(440, 350)), 27, 1);
    int letterPixels = 0;
    for (int y = 326; y < 354; ++y)
        for (int x = 426; x < 626; ++x)
            letterPixels += qRed(frame.pixel(x, y)) > 150;
    EXPECT_GT(letterPixels, 50) << "the label's text on the plate";
}

} // namespace
