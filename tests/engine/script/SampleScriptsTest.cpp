// The sample game's engine-only scripts, read from done.yay: the title menu's and the credits'
// animations, on screens built from widget files with the ids those screens use.

#include "ScriptFixture.h"

#include "engine/gui/ColorPanel.h"
#include "engine/gui/Widget.h"
#include "support/MountedPack.h"

namespace {

// The title screen's buttons in their places, the player's name and the shine over the title;
// and the credits screen with its roll of names and its exit button.
const char* screensXml = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <widget id="title_menu" type="Widget">
    <data name="width" value="1024" /><data name="height" value="768" />
    <child id="title_shine" />
    <child id="title_button_play" /><child id="title_button_options" />
    <child id="title_button_profiles" /><child id="title_button_credits" />
    <child id="title_button_quit" /><child id="title_playername" />
  </widget>
  <widget id="title_shine" type="ColorPanel">
    <data name="width" value="600" /><data name="height" value="120" />
  </widget>
  <widget id="title_button_base" type="Button">
    <data name="pos_x" value="432" /><data name="width" value="160" /><data name="height" value="40" />
  </widget>
  <widget id="title_button_play" type="Button" base_widget="title_button_base"><data name="pos_y" value="300" /></widget>
  <widget id="title_button_options" type="Button" base_widget="title_button_base"><data name="pos_y" value="350" /></widget>
  <widget id="title_button_profiles" type="Button" base_widget="title_button_base"><data name="pos_y" value="400" /></widget>
  <widget id="title_button_credits" type="Button" base_widget="title_button_base"><data name="pos_y" value="450" /></widget>
  <widget id="title_button_quit" type="Button" base_widget="title_button_base"><data name="pos_y" value="500" /></widget>
  <widget id="title_playername" type="DynamicLabel"><data name="width" value="300" /></widget>

  <widget id="credits" type="Widget">
    <data name="width" value="1024" /><data name="height" value="768" />
    <child id="credits_roll" /><child id="credits_button_exit" />
  </widget>
  <widget id="credits_roll" type="Widget">
    <data name="width" value="600" /><data name="height" value="1000" />
  </widget>
  <widget id="credits_button_exit" type="Button" base_widget="title_button_base" />
  <widget id="credits_bare" type="Widget" />
</doc>
)";

// Runs the pack's own scripts against screens defined in this test, so a script is judged only by
// where it moves the widgets and how it fades them. Each test builds a widget tree, exposes its
// root under the global name the script expects, calls init and then steps time with run.
class SampleScriptTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        // The base set-up creates the GUI manager, so it has to come before the widget file is
        // loaded. A fatal failure in the mount checks keeps the test body from running.
        ScriptTest::SetUp();
        ASSERT_TRUE(gamePack.isMounted());
        ASSERT_TRUE(screens.isMounted());
        GUIManager::loadWidgetFile("xml/widgets/script_screens.xml", true);
    }

    // Runs the script for the given seconds in frames of 1/50 s.
    static void run(Script& script, float seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses no
        // frame: 0.3 s gives 15.5, cut to 15 frames.
        for (int frame = 0; frame < int(seconds * 50.0f + 0.5f); ++frame) {
            script.update(0.02f);
            // These scripts animate for as long as their screen is up, so isDone must stay false
            // after each frame. A failure here leaves only this helper, and the calling test goes
            // on.
            ASSERT_FALSE(script.isDone());
        }
    }

    // Both packs are mounted when the fixture is constructed, before SetUp, and stay mounted until
    // after TearDown.
    MountedPack gamePack{gamePackPath()};
    MountedPack screens{QMap<QString, QByteArray>{{"xml/widgets/script_screens.xml", screensXml}}};
};

} // namespace

TEST_F(SampleScriptTest, TheTitleMenuSlidesItsButtonsInAndPulsesTheShine)
{
    std::unique_ptr<Widget> root(GUIManager::createWidget("title_menu", nullptr, 0));
    ASSERT_TRUE(root);
    Widget* play = root->findWidget("title_button_play");
    Widget* quit = root->findWidget("title_button_quit");
    // The cast gives null for a missing widget as well as for one of another type, and the check
    // below catches both.
    auto* shine = qobject_cast<ColorPanel*>(root->findWidget("title_shine"));
    ASSERT_TRUE(play && quit && shine);

    Script script("scripts/title_menu.js", true);
    // The root must be exposed before init, which already places the buttons. The script is
    // declared after the root and so is destroyed first, while the widget still exists.
    script.exposeWidget(root.get(), "background");
    script.init();
    // The resting x is 432, from the shared base widget; init puts the buttons 320 to the left, at
    // 112.
    EXPECT_FLOAT_EQ(432.0f - 320.0f, play->getX());
    EXPECT_FLOAT_EQ(432.0f - 320.0f, quit->getX());

    run(script, 0.3f);
    EXPECT_GT(play->getX(), quit->getX()) << "the buttons start one after another";
    const float shineAlpha = shine->getAlpha();
    // With the 0.3 s before, 1.8 s have passed, by which time the first and the last button must
    // both rest at exactly 432.
    run(script, 1.5f);
    for (Widget* button : {play, quit})
        EXPECT_FLOAT_EQ(432.0f, button->getX()) << button->getId().toStdString();
    EXPECT_NE(shineAlpha, shine->getAlpha());
    EXPECT_FALSE(script.hasError());
    EXPECT_TRUE(logLines.isEmpty()) << logLines.join("\n").toStdString();
}

TEST_F(SampleScriptTest, TheCreditsRollRisesAndStartsAgainAtEachShowing)
{
    std::unique_ptr<Widget> root(GUIManager::createWidget("credits", nullptr, 0));
    ASSERT_TRUE(root);
    Widget* roll = root->findWidget("credits_roll");
    ASSERT_TRUE(roll);

    Script script("scripts/credits_screen.js", true);
    script.exposeWidget(root.get(), "widget");
    script.init();
    EXPECT_FLOAT_EQ(768.0f, roll->getY());
    run(script, 1.0f);
    // One second takes the roll from 768 to 728, a speed of 40 units per second.
    EXPECT_NEAR(728.0f, roll->getY(), 0.01f);

    // Shown again: from the bottom.
    script.init();
    EXPECT_FLOAT_EQ(768.0f, roll->getY());

    // Past the top, the roll comes back from below.
    run(script, (768.0f + 1000.0f) / 40.0f + 1.0f);
    // The roll is 1000 high, so it has left the top after 1768 / 40 = 44.2 s. One second later it
    // is near 728 again; without the restart it would be near -1040.
    EXPECT_GT(roll->getY(), 700.0f);
    EXPECT_FALSE(script.hasError());
}

TEST_F(SampleScriptTest, TheScriptsRunOnScreensThatLackTheirWidgets)
{
    for (const char* file : {"scripts/title_menu.js", "scripts/credits_screen.js"}) {
        std::unique_ptr<Widget> root(GUIManager::createWidget("credits_bare", nullptr, 0));
        Script script(file, true);
        // The two scripts look for their root under different names, so the bare widget is exposed
        // under both.
        script.exposeWidget(root.get(), "background");
        script.exposeWidget(root.get(), "widget");
        script.init();
        run(script, 0.5f);
        EXPECT_FALSE(script.hasError()) << file;
    }
}
