// The options dialog on the real engine and done.yay: volume steps through the options store
// (clamped, saved, shown by the bars), full screen following the display after Alt+Return and
// a window the display refuses, the cursor and tutorial toggles, and closing; clicks and keys
// go through the render window as real Qt events.
#include "support/LevelEngineFixture.h"

#include "engine/audio/SoundManager.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/SpriteProgressBar.h"
#include "engine/render/Sprite.h"
#include "engine/gui/ToggleButton.h"
#include "engine/Cursor.h"
#include "support/RenderFixture.h"
#include "game/content/PlayerFile.h"
#include "game/flow/OptionsDialog.h"
#include "platform/d3d9/D3D9Display.h"

#include <QKeyEvent>

#include <functional>
#include <memory>

class OptionsDialogTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        if (HasFatalFailure())
            return;
        useFakeClock();
        dialog = std::make_unique<OptionsDialog>();
        dialog->show();
        Mage::instance()->tick();
    }

    void TearDown() override
    {
        dialog.reset();
        LevelEngineTest::TearDown();
    }

    template <typename T = Widget>
    T* part(const char* id) const
    {
        return qobject_cast<T*>(dialog->getWidget()->findWidget(QString::fromLatin1(id)));
    }

    int toggleState(const char* id) const { return part<ToggleButton>(id)->getState(); }
    float barProgress(const char* id) const { return part<SpriteProgressBar>(id)->getProgress(); }
    uint barFrame(const char* id) const
    {
        return part<SpriteProgressBar>(id)->getSprite()->getCurrentFrame();
    }

    // A left click through the render window at the centre of the widget, then a frame.
    static void click(Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const Float2 at = widget->getAbsolutePosition();
        const QPointF centre(at.x + widget->getSize().x / 2, at.y + widget->getSize().y / 2);
        QWidget* window = renderWindow();
        const QPoint point = windowPoint(window, centre);
        for (QEvent::Type type :
             {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, window->mapToGlobal(point),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
        tickAfter(1);
    }
    void click(const char* id) const { click(part(id)); }

    // Where a point of the 1024x768 frame lies in the window, which may show it scaled.
    static QPoint windowPoint(QWidget* window, const QPointF& framePoint)
    {
        const QRect target = d3d9FrameTargetRect(QSize(1024, 768), window->size());
        return QPoint(int(target.x() + framePoint.x() * target.width() / 1024),
                      int(target.y() + framePoint.y() * target.height() / 768));
    }

    // Alt held, Return pressed and both let go, as the render window reports them; the engine
    // switches the display at the end of the tick in which Return went down.
    static void altReturn()
    {
        const auto key = [](QEvent::Type type, int code) {
            QKeyEvent event(type, code, Qt::NoModifier);
            QApplication::sendEvent(renderWindow(), &event);
        };
        key(QEvent::KeyPress, Qt::Key_Alt);
        tickAfter(1);
        key(QEvent::KeyPress, Qt::Key_Return);
        tickAfter(1);
        key(QEvent::KeyRelease, Qt::Key_Return);
        key(QEvent::KeyRelease, Qt::Key_Alt);
    }

    // A desktop that takes the game's window, where the offscreen screen (800x600) does not.
    static void useLargeDesktop()
    {
        RenderSystemTestAccess::setDesktop(*RenderManager::getRenderSystem(),
                                           DisplaySettings(1920, 1080, 32, false));
    }

    static bool displayFullScreen() { return RenderManager::getDisplaySettings().fullScreen; }

    std::unique_ptr<OptionsDialog> dialog;
};

TEST_F(OptionsDialogTest, VolumeStepsAreClampedSavedAndShownByTheBars)
{
    struct Volume
    {
        const char* name;
        const char* plus;
        const char* minus;
        const char* bar;
        std::function<float()> stored;
        std::function<void(float)> store;
    };
    const Volume volumes[] = {
        {"sound effects", "options_plus_sfx", "options_minus_sfx", "options_sfx",
         [] { return OptionsStore::soundEffectsVolume(); },
         [](float v) { OptionsStore::setSoundEffectsVolume(v, true, false); }},
        {"music", "options_plus_music", "options_minus_music", "options_music",
         [] { return OptionsStore::musicVolume(); },
         [](float v) { OptionsStore::setMusicVolume(v, true, false); }},
    };
    EXPECT_EQ(barProgress("options_sfx"), 1.0f) << "bars show the stored volumes when built";
    EXPECT_EQ(barProgress("options_music"), 0.5f);
    for (const Volume& volume : volumes) {
        SCOPED_TRACE(volume.name);
        volume.store(0.0f);
        click(volume.minus);
        EXPECT_EQ(barFrame(volume.bar), 0u);
        // Every step up shows on the meter: one frame further each press.
        for (uint press = 1; press <= 11; ++press) {
            click(volume.plus);
            EXPECT_EQ(barFrame(volume.bar), press);
        }
        EXPECT_NEAR(volume.stored(), 0.9999f, 1e-5f);
        EXPECT_LT(volume.stored(), 1.0f);
        click(volume.plus);
        EXPECT_EQ(volume.stored(), 1.0f) << "the twelfth step is clamped";
        EXPECT_EQ(barProgress(volume.bar), 1.0f);
        ASSERT_TRUE(QFile::remove(PlayerFile::path()));
        click(volume.plus);
        EXPECT_EQ(volume.stored(), 1.0f);
        EXPECT_FALSE(QFile::exists(PlayerFile::path())) << "an unchanged volume is not saved";

        for (int press = 1; press <= 11; ++press)
            click(volume.minus);
        EXPECT_NEAR(volume.stored(), 0.0001f, 1e-5f);
        EXPECT_GT(volume.stored(), 0.0f);
        EXPECT_EQ(barProgress(volume.bar), volume.stored());
        click(volume.minus);
        click(volume.minus);
        EXPECT_EQ(volume.stored(), 0.0f);
        EXPECT_EQ(barProgress(volume.bar), 0.0f);
        click(volume.plus);
    }
    EXPECT_EQ(SoundManager::getSoundEffectVolume(), OptionsStore::soundEffectsVolume());
    EXPECT_EQ(SoundManager::getMusicVolume(), OptionsStore::musicVolume());

    // The last step of each was written to the player file at once.
    const float soundEffects = OptionsStore::soundEffectsVolume();
    OptionsStore::destroy();
    OptionsStore::create();
    ASSERT_TRUE(PlayerFile::load());
    EXPECT_EQ(OptionsStore::soundEffectsVolume(), soundEffects);
    EXPECT_EQ(OptionsStore::musicVolume(), soundEffects);
}

// Each step is Alt+Return or a click of the toggle; after it, the display's mode, and after
// the next frame the toggle (2 on, 0 off) and the stored flag, follow; no step shows the
// small-screen message.
TEST_F(OptionsDialogTest, FullScreenFollowsTheDisplayAfterAltReturnAndClicks)
{
    useLargeDesktop();
    ASSERT_TRUE(displayFullScreen());
    ASSERT_EQ(toggleState("options_toggle"), 2);
    struct Step
    {
        const char* name;
        bool altReturn;
        bool fullScreenAfter;
    };
    const Step steps[] = {
        {"Alt+Return to a window", true, false},
        {"the toggle back to full screen", false, true},
        {"Alt+Return to a window again", true, false},
        {"Alt+Return back to full screen", true, true},
        {"the toggle to a window", false, false},
        {"Alt+Return from the window", true, true},
        {"the toggle to a window once more", false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.altReturn) {
            const int before = toggleState("options_toggle");
            altReturn();
            EXPECT_EQ(displayFullScreen(), step.fullScreenAfter);
            EXPECT_EQ(toggleState("options_toggle"), before) << "the toggle follows a frame later";
        } else {
            click("options_toggle");
            EXPECT_EQ(displayFullScreen(), step.fullScreenAfter);
        }
        tickAfter(1);
        EXPECT_EQ(toggleState("options_toggle") >= 2, step.fullScreenAfter);
        EXPECT_EQ(OptionsStore::fullScreen(), step.fullScreenAfter);
        EXPECT_FALSE(dialog->getSmallScreenWindow()->isVisible());
    }
    // Asked for the window that the display shows already, the dialog reports no refusal.
    dialog->toggleFullScreen(false, 1);
    EXPECT_FALSE(displayFullScreen());
    EXPECT_FALSE(dialog->getSmallScreenWindow()->isVisible());
}

TEST_F(OptionsDialogTest, AWindowTheDisplayRefusesShowsTheSmallScreenMessage)
{
    // The offscreen screen is smaller than the game's window, which therefore stays full screen.
    ASSERT_TRUE(displayFullScreen());
    ButtonDialog* message = dialog->getSmallScreenWindow();
    ASSERT_NE(message->getWidget(), nullptr);
    EXPECT_FALSE(message->isVisible());
    click("options_toggle");
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(displayFullScreen());
    EXPECT_TRUE(OptionsStore::fullScreen());
    tickAfter(1);
    EXPECT_EQ(toggleState("options_toggle"), 2) << "the next frame puts the toggle back";

    // The message is modal over the dialog and its button closes it.
    click(message->getWidget()->findWidget("small_screen_ok"));
    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsDialogTest, CursorAndTutorialTogglesSwitchTheirOptions)
{
    Mage::setCursor("default_cursor");
    EXPECT_EQ(toggleState("options_cursor_toggle"), 2);
    EXPECT_EQ(toggleState("options_tutorial_toggle"), 2);
    struct Case
    {
        bool on;
        const char* gameCursor;
        Qt::CursorShape systemCursor;
    };
    for (const Case& c : {Case{false, "blank_cursor", Qt::ArrowCursor},
                          Case{true, "default_cursor", Qt::BlankCursor}}) {
        SCOPED_TRACE(c.on ? "on" : "off");
        click("options_cursor_toggle");
        EXPECT_EQ(OptionsStore::customCursorEnabled(), c.on);
        ASSERT_NE(Mage::currentCursor(), nullptr);
        EXPECT_EQ(Mage::currentCursor()->name(), c.gameCursor);
        EXPECT_EQ(renderWindow()->cursor().shape(), c.systemCursor);

        click("options_tutorial_toggle");
        EXPECT_EQ(profile->tutorialsEnabled(), c.on);
    }

    // Showing again reads the player's and the store's flags.
    profile->setTutorialsEnabled(false);
    OptionsStore::setCustomCursorEnabled(false);
    dialog->show();
    EXPECT_EQ(toggleState("options_tutorial_toggle"), 0);
    EXPECT_EQ(toggleState("options_cursor_toggle"), 0);
}

TEST_F(OptionsDialogTest, DoneHidesTheDialogAndEmitsClose)
{
    int closes = 0;
    QObject::connect(dialog.get(), &OptionsDialog::close, [&closes] { ++closes; });
    click("options_button_done");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(OptionsDialogTest, TheShownDialogIsDrawnFromTheGamesCaches)
{
    const QImage frame = presentedFrame();
    ASSERT_EQ(frame.size(), QSize(1024, 768));
    // The pixels of a widget's rectangle for which the test holds.
    const auto count = [&frame](Widget* widget, const std::function<bool(QColor)>& test) {
        const Float2 at = widget->getAbsolutePosition();
        const QRect area(int(at.x), int(at.y), int(widget->getSize().x),
                         int(widget->getSize().y));
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += test(frame.pixelColor(x, y)) ? 1 : 0;
        return found;
    };
    const auto green = [](QColor c) { return c.green() > c.red() + 60; };
    const auto blue = [](QColor c) { return c.blue() > c.red() + 40; };
    // The box's dark frame and parchment face.
    EXPECT_EQ(frame.pixel(274, 300) & 0xFFFFFF, 0x543A22u);
    EXPECT_EQ(frame.pixel(300, 180) & 0xFFFFFF, 0xE8DABAu);
    // The sprites of the common cache: the ticked toggle, the lit pips, the buttons' faces.
    EXPECT_GT(count(part("options_toggle"), green), 20);
    EXPECT_GT(count(part("options_sfx"), green), 200) << "the meter lit to full";
    EXPECT_GT(count(part("options_plus_sfx"), blue), 100);
    EXPECT_GT(count(part("options_button_done"), blue), 3000);
}
