// The frame loop in a real window on the X server: what a tick updates and draws for the time
// that passed, pausing while unfocused, Alt+Return, and the loop that run and quit drive.
#include "support/EngineFixture.h"

#include "engine/gui/GUIManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <numeric>
#include <vector>

class FrameLoopTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        openWindow();
        QObject::connect(Mage::instance(), &Mage::update,
                         [this](float deltaTime) { steps.push_back(deltaTime); });
        QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender,
                         [this] { ++frames; });
        QObject::connect(TextureManager::instance(), &TextureManager::reloadTextures,
                         [this] { ++windowChanges; });
    }

    // Sends a key press or release to the visible render window.
    static void key(QEvent::Type type, int qtKey)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("D3D9Widget") && widget->isVisible())
                QApplication::sendEvent(widget, &event);
    }
    static void press(int qtKey) { key(QEvent::KeyPress, qtKey); }
    static void release(int qtKey) { key(QEvent::KeyRelease, qtKey); }

    static void setFocus(bool focus) { RenderManager::getRenderSystem()->setWindowFocus(focus); }

    std::vector<float> steps;
    int frames = 0;
    int windowChanges = 0;
};

TEST_F(FrameLoopTest, TickOfNoWholeMillisecondDrawsButUpdatesNothing)
{
    useFakeClock();
    Mage::instance()->tick();
    tickAfter(0.9);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(frames, 2);

    tickAfter(14.1);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.at(0), 15 / 1000.0f);
    EXPECT_EQ(frames, 3);
}

TEST_F(FrameLoopTest, StepsOfShortTicksAddUpToTheTimeThatPassed)
{
    useFakeClock();
    Mage::instance()->tick();
    for (int i = 0; i < 100; ++i)
        tickAfter(0.4);
    // 40 ms in steps of whole milliseconds: none of the time below a millisecond is lost.
    EXPECT_EQ(steps.size(), 40u);
    EXPECT_FLOAT_EQ(std::accumulate(steps.begin(), steps.end(), 0.0f), 0.040f);
    EXPECT_EQ(frames, 101);
}

TEST_F(FrameLoopTest, PausedTicksDrawNothingAndFocusBringsOnlyTheTimeSinceTheLastOne)
{
    useFakeClock();
    Mage::setPauseWhenUnfocused(true);
    Mage::instance()->tick();
    setFocus(false);
    for (int i = 0; i < 5; ++i)
        tickAfter(100);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(frames, 1);

    advanceMilliseconds(7);
    setFocus(true);
    Mage::instance()->tick();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.at(0), 7 / 1000.0f);
    EXPECT_EQ(frames, 2);

    // Without the pause switch, an unfocused window goes on.
    Mage::setPauseWhenUnfocused(false);
    setFocus(false);
    tickAfter(3);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(frames, 3);
}

TEST_F(FrameLoopTest, KeyHeldWhileFocusReturnsReadsUpUntilPressedAgain)
{
    useFakeClock();
    Mage::instance()->tick();
    press(Qt::Key_A);
    tickAfter(1);
    EXPECT_TRUE(GUIManager::isKeyDown(Qt::Key_A));
    setFocus(false);
    setFocus(true);
    tickAfter(1);
    EXPECT_FALSE(GUIManager::isKeyDown(Qt::Key_A));
    EXPECT_FALSE(GUIManager::wasKeyPressed(Qt::Key_A));
    release(Qt::Key_A);
    press(Qt::Key_A);
    advanceMilliseconds(1);
    GUIManager::update(0.001f);
    EXPECT_TRUE(GUIManager::wasKeyPressed(Qt::Key_A));
}

TEST_F(FrameLoopTest, AltHeldThenReturnTogglesFullScreenOncePerPress)
{
    useFakeClock();
    Mage::instance()->tick();
    const bool startFullScreen = RenderManager::getDisplaySettings().fullScreen;

    press(Qt::Key_Alt);
    tickAfter(1);
    press(Qt::Key_Return);
    tickAfter(1);
    EXPECT_EQ(windowChanges, 1);
    EXPECT_NE(RenderManager::getDisplaySettings().fullScreen, startFullScreen);
    tickAfter(1);
    tickAfter(1);
    EXPECT_EQ(windowChanges, 1) << "held Return toggles once";

    release(Qt::Key_Return);
    tickAfter(1);
    press(Qt::Key_Return);
    tickAfter(1);
    EXPECT_EQ(windowChanges, 2) << "a new press of Return toggles again";
    EXPECT_EQ(RenderManager::getDisplaySettings().fullScreen, startFullScreen);
    release(Qt::Key_Return);
    release(Qt::Key_Alt);
    tickAfter(1);
}

TEST_F(FrameLoopTest, OtherKeyOrdersAndTheSwitchOffDoNotToggle)
{
    useFakeClock();
    Mage::instance()->tick();
    struct Case
    {
        const char* name;
        int first;
        int second;
        bool switchOn;
    };
    const Case cases[] = {
        {"Return, then Alt", Qt::Key_Return, Qt::Key_Alt, true},
        {"Alt, then the keypad Enter", Qt::Key_Alt, Qt::Key_Enter, true},
        {"Alt, then Return, switch off", Qt::Key_Alt, Qt::Key_Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mage::setAltEnterTogglesFullscreen(c.switchOn);
        press(c.first);
        tickAfter(1);
        press(c.second);
        tickAfter(1);
        tickAfter(1);
        release(c.second);
        release(c.first);
        tickAfter(1);
        EXPECT_EQ(windowChanges, 0);
    }
}

TEST_F(FrameLoopTest, RunTicksUntilQuitAndItsStepsAddUpToTheRunsLength)
{
    // The frame clock reads the monotonic clock through a source that notes its first and last
    // reading: the steps cover the time between them but for the fraction of a millisecond
    // still carried, however long a busy machine holds the loop between two readings. A slot of
    // update() quits once a third of a second has been counted.
    static QElapsedTimer monotonic;
    static qint64 firstReading;
    static qint64 lastReading;
    monotonic.start();
    firstReading = -1;
    FrameClock::setTimeSource([] {
        lastReading = monotonic.nsecsElapsed();
        if (firstReading < 0)
            firstReading = lastReading;
        return lastReading;
    });
    double total = 0.0;
    QObject::connect(Mage::instance(), &Mage::update, [&](float deltaTime) {
        total += double(deltaTime);
        if (total >= 0.3)
            Mage::instance()->quit();
    });
    EXPECT_EQ(Mage::run(), 0);

    const double span = double(lastReading - firstReading) / 1e9;
    EXPECT_GE(steps.size(), 2u);
    EXPECT_GE(total, 0.3);
    EXPECT_LE(total, span + 1e-6);
    EXPECT_GT(total, span - 0.001) << steps.size() << " steps, " << frames << " frames";
    EXPECT_TRUE(renderWindow()->isMinimized());

    // Once the loop has ended the timer no longer ticks.
    const int framesAfterQuit = frames;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(frames, framesAfterQuit);
}

TEST_F(FrameLoopTest, PacedRunTicksAtMostOnceARefreshOfTheScreen)
{
    // The test mains run frames unpaced; the window made again now presents as the game's.
    qputenv("OSTREL_UNPACED", "0");
    ASSERT_TRUE(RenderManager::toggleFullscreen());
    ASSERT_TRUE(RenderManager::getRenderSystem()->isPaced());
    std::vector<qint64> drawn;
    QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender, [&drawn] {
        drawn.push_back(FramePacer::monotonicNow());
        if (drawn.size() == 12)
            Mage::instance()->quit();
    });
    EXPECT_EQ(Mage::run(), 0);
    qputenv("OSTREL_UNPACED", "1");

    // Each tick comes in a later refresh than the one before, and a frame is drawn within its
    // tick: twelve frames span at least ten refreshes, however late each is drawn.
    FramePacer refreshes;
    refreshes.setRefreshRate(RenderManager::getRenderSystem()->refreshRate());
    const qint64 period = refreshes.period();
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_GE(drawn.back() / period - drawn.front() / period, 10);
}
