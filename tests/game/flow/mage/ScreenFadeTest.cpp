// The black veil between levels: its alpha over a fade in each direction, a restart, and a
// frame longer than the time left.
#include "support/EngineFixture.h"

#include "engine/gui/ColorPanel.h"
#include "game/flow/ScreenFade.h"

// Feeds a ScreenFade fixed frame times, so no real clock is involved, and reads the outcome from
// the fade and its ColorPanel. A fade lasts one second: the alpha falls from 1 to 0 fading in and
// rises from 0 to 1 fading out. Starting sets the direction and the full time; updates then move
// the alpha.
class ScreenFadeTest : public EngineTest
{
};

TEST_F(ScreenFadeTest, ANewVeilCoversTheScreenInBlackHiddenAndIdle)
{
    ScreenFade fade;
    ColorPanel* panel = fade.getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSize(), (Float2{1024, 768}));
    EXPECT_EQ(panel->getPosition(), (Float2{0, 0}));
    EXPECT_EQ(*panel->getColor(), (Float4{0, 0, 0, 1}));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(fade.isActive());
    EXPECT_TRUE(fade.isFadingIn());
    // Without a start, an update must use up none of the second.
    fade.update(0.5f);
    EXPECT_FLOAT_EQ(fade.getRemaining(), 1.0f);
}

TEST_F(ScreenFadeTest, TheAlphaFollowsTheTimeInEachDirection)
{
    struct Case
    {
        bool fadeIn;
        float alphas[3]; // after 0.25 s, 0.5 s and 0.75 s
    } cases[] = {{true, {0.75f, 0.5f, 0.25f}}, {false, {0.25f, 0.5f, 0.75f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeIn ? "fading in" : "fading out");
        ScreenFade fade;
        fade.start(c.fadeIn);
        EXPECT_TRUE(fade.getPanel()->isActive());
        for (float alpha : c.alphas) {
            fade.update(0.25f);
            EXPECT_TRUE(fade.isActive());
            EXPECT_NEAR(fade.getPanel()->getAlpha(), alpha, 1e-5f);
        }
        // Four quarters add up to exactly 1.0 in binary floating point, so this update ends the
        // fade.
        fade.update(0.25f);
        EXPECT_FALSE(fade.isActive());
        EXPECT_FALSE(fade.getPanel()->isActive());
        EXPECT_NEAR(fade.getPanel()->getAlpha(), c.fadeIn ? 0.0f : 1.0f, 1e-5f);
        EXPECT_EQ(fade.isFadingIn(), c.fadeIn);
    }
}

TEST_F(ScreenFadeTest, AStartDuringAFadeRestartsAFullSecondInTheNewDirection)
{
    ScreenFade fade;
    fade.start(false);
    fade.update(0.5f);
    fade.start(true);
    EXPECT_FLOAT_EQ(fade.getRemaining(), 1.0f);
    EXPECT_NEAR(fade.getPanel()->getAlpha(), 0.5f, 1e-5f); // its last colour until the update
    // Counted from the restart: 1 - 0.25 = 0.75. Going on from the old 0.5 would give 0.25.
    fade.update(0.25f);
    EXPECT_NEAR(fade.getPanel()->getAlpha(), 0.75f, 1e-5f);
    EXPECT_TRUE(fade.isFadingIn());
    EXPECT_TRUE(fade.isActive());
}

TEST_F(ScreenFadeTest, AFrameLongerThanTheTimeLeftEndsTheFade)
{
    ScreenFade fade;
    fade.start(false);
    fade.update(0.4f);
    // Only 0.6 s is left, so the time must stop at 0, not -4.4, and the alpha at exactly 1.
    fade.update(5.0f);
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(fade.getRemaining(), 0.0f);
    EXPECT_EQ(fade.getPanel()->getAlpha(), 1.0f);
    // The veil is hidden at the end even though its alpha is full.
    EXPECT_FALSE(fade.getPanel()->isVisible());
}
