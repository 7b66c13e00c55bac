// The OpenGL back-end's window on a real X server (Xvfb): input and focus reach the system and
// the GUI manager as with the software device's window, full screen switches the display mode
// and shows the frame scaled to fit, and a settings change re-makes window and textures.
#include "OpenGLFixture.h"

#include "engine/gui/GuiTestSupport.h"
#include "platform/d3d9/D3D9Display.h"
#include "platform/win32/WinDisplay.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include <functional>
#include <vector>

namespace {

void sendWheel(QWidget* window)
{
    QWheelEvent event(QPointF(10, 10), QPointF(window->mapToGlobal(QPoint(10, 10))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &event);
}

// The display mode the platform layer has switched to.
QSize currentDisplayMode()
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return QSize(int(mode.dmPelsWidth), int(mode.dmPelsHeight));
}

// Handles the window system's events until the condition holds, for at most a minute: a busy
// X server answers late (under a whole parallel test run at four times the machine's cores and
// a build beside it, a minimised window has taken longer than fifteen seconds), and one pass of
// the event loop may not see its reply yet. A reply that comes ends the wait at once.
bool processEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    QApplication::processEvents();
    while (!condition() && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

// Makes the window the active one for Qt and for the X server alike. On a busy server the
// focus events come late, and a late one for the window active before would take the
// activation back: the request is repeated until both agree.
void activate(QWidget* window)
{
    const auto active = [window] {
        return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle();
    };
    for (int attempt = 0; attempt < 3 && !active(); ++attempt) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        processEventsUntil(active);
    }
}

TEST_F(OpenGLTest, InputIsRelayedButNotTheWheel)
{
    std::vector<QEvent::Type> relayed;
    QObject::connect(system(), &RenderSystem::mouseEvent,
                     [&relayed](const QMouseEvent* e) { relayed.push_back(e->type()); });
    QObject::connect(system(), &RenderSystem::keyEvent,
                     [&relayed](const QKeyEvent* e) { relayed.push_back(e->type()); });
    const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseMove};
    for (QEvent::Type type : types)
        sendMouse(window(), type, QPoint(20, 30));
    sendWheel(window());
    sendKey(window(), QEvent::KeyPress);
    sendKey(window(), QEvent::KeyRelease);
    EXPECT_EQ(relayed, (std::vector<QEvent::Type>{QEvent::MouseButtonPress,
                                                  QEvent::MouseButtonRelease,
                                                  QEvent::MouseButtonDblClick, QEvent::MouseMove,
                                                  QEvent::KeyPress, QEvent::KeyRelease}));
}

TEST_F(OpenGLTest, FocusReportsTheRealActiveStateOnEveryChange)
{
    std::vector<bool> focus;
    QObject::connect(system(), &RenderSystem::windowFocusChange,
                     [&focus](bool haveFocus) { focus.push_back(haveFocus); });
    activate(window());
    ASSERT_TRUE(window()->isActiveWindow());
    // Repeated notifications, as when one was missed, never invert the state.
    focus.clear();
    for (int i = 0; i < 3; ++i) {
        QEvent change(QEvent::ActivationChange);
        QApplication::sendEvent(window(), &change);
    }
    EXPECT_EQ(focus, (std::vector<bool>{true, true, true}));

    QWidget other;
    other.show();
    activate(&other);
    ASSERT_FALSE(window()->isActiveWindow());
    EXPECT_FALSE(focus.back());
    activate(window());
    EXPECT_TRUE(focus.back());
}

TEST_F(OpenGLTest, DesktopRecordKeepsWhatItReadBeforeTheFirstWindow)
{
    const DisplaySettings fake(3000, 2000, 16, false);
    RenderSystemTestAccess::setDesktop(*system(), fake);
    system()->desktopResized(0);
    EXPECT_EQ(system()->getDesktopSettings(), fake);
}

TEST_F(OpenGLTest, ChangeSettingsRemakesWindowAndTextures)
{
    RenderManager::setCursor(QCursor(Qt::CrossCursor));
    RenderManager::setWindowTitle("Title");
    const QImage image = patternImage(32, 32);
    addTexture("a", image);
    int reloads = 0;
    QObject::connect(TextureManager::instance(), &TextureManager::reloadTextures, [&] {
        ++reloads;
        EXPECT_FALSE(TextureManager::hasTexture("a"));
        addTexture("a", image);
    });
    OpenGLWidget* old = window();
    EXPECT_TRUE(RenderManager::changeSettings(DisplaySettings(320, 240, 32, false)));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(RenderManager::getDisplaySettings(), DisplaySettings(320, 240, 32, false));
    OpenGLWidget* gl = window();
    ASSERT_NE(gl, nullptr);
    EXPECT_NE(gl, old);
    EXPECT_EQ(gl->size(), QSize(320, 240));
    EXPECT_EQ(gl->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(gl->windowTitle(), "Title");
    ASSERT_TRUE(waitUntilExposed(gl));
    // The texture made again lives in the new window's context.
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("a");
        RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
    });
    ASSERT_EQ(frame.size(), QSize(320, 240));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(frame.pixel(x, y) & 0xFFFFFF, image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

// Full screen on the 1280 x 1024 screen of the test run. The window is exposed and active
// before a test starts: the activation that showing it asks for reaches the window late on a
// busy X server, and arriving during a test it would switch the window back to full screen, as
// regaining the focus does.
class OpenGLFullScreenTest : public OpenGLTest
{
protected:
    void SetUp() override
    {
        OpenGLTest::SetUp();
        ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(1024, 768, 32, true)));
        ASSERT_TRUE(waitUntilExposed(window()));
        activate(window());
        ASSERT_TRUE(window()->isActiveWindow());
    }
};

TEST_F(OpenGLFullScreenTest, SwitchesTheModeAndShowsTheFrameScaledToFit)
{
    const QRect screen = window()->screen()->geometry();
    EXPECT_TRUE(window()->isFullScreen());
    EXPECT_EQ(window()->size(), screen.size());
    EXPECT_EQ(currentDisplayMode(), QSize(1024, 768));
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(1, 0, 0, 1);
        RenderManager::drawQuad(Float2{0, 0}, Float2{512, 768});
    });
    ASSERT_EQ(frame.size(), screen.size());
    const QRect target = window()->frameRect();
    EXPECT_EQ(target, d3d9FrameTargetRect(QSize(1024, 768), screen.size()));
    const int middle = target.center().y();
    EXPECT_EQ(frame.pixel(target.left() + 2, middle) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.pixel(target.center().x() - 2, middle) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.pixel(target.center().x() + 2, middle) & 0xFFFFFF, 0u);
    // The 1280 x 1024 screen leaves bars above and below the 1280 x 960 frame.
    ASSERT_GT(target.top(), 0);
    EXPECT_EQ(frame.pixel(target.left() + 2, target.top() - 1) & 0xFFFFFF, 0u) << "bar";
    EXPECT_EQ(frame.pixel(target.left() + 2, target.bottom() + 1) & 0xFFFFFF, 0u) << "bar";

    // Mouse positions reach the listeners in frame coordinates.
    std::vector<QPointF> positions;
    QObject::connect(system(), &RenderSystem::mouseEvent,
                     [&positions](const QMouseEvent* e) { positions.push_back(e->localPos()); });
    sendMouse(window(), QEvent::MouseButtonPress, target.topLeft());
    sendMouse(window(), QEvent::MouseMove, target.center() + QPoint(1, 1));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_NEAR(positions[0].x(), 0.0, 1.5);
    EXPECT_NEAR(positions[0].y(), 0.0, 1.5);
    EXPECT_NEAR(positions[1].x(), 512.0, 2.0);
    EXPECT_NEAR(positions[1].y(), 384.0, 2.0);
}

TEST_F(OpenGLFullScreenTest, LosingFocusRestoresTheDesktopModeAndRegainingSwitchesAgain)
{
    const QSize desktopMode = QApplication::primaryScreen()->geometry().size();
    system()->setWindowFocus(false);
    EXPECT_EQ(currentDisplayMode(), desktopMode);
    EXPECT_TRUE(processEventsUntil([this] { return window()->isMinimized(); }));
    system()->setWindowFocus(true);
    EXPECT_EQ(currentDisplayMode(), QSize(1024, 768));
    EXPECT_TRUE(processEventsUntil([this] { return window()->isFullScreen(); }));
    EXPECT_EQ(window()->pos(), QPoint(0, 0));

    // Leaving full screen restores the desktop mode for good.
    EXPECT_TRUE(RenderManager::toggleFullscreen());
    EXPECT_FALSE(RenderManager::getDisplaySettings().fullScreen);
    EXPECT_EQ(currentDisplayMode(), desktopMode);
    system()->setWindowFocus(true);
    EXPECT_EQ(currentDisplayMode(), desktopMode) << "a window switches no mode";
}

// What reaches a widget of the GUI manager and the focus listeners from the render window of
// each back-end.
QStringList inputThroughTheGui(int renderType)
{
    QStringList log;
    PlatformManager::create();
    RenderManager::create(renderType);
    QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::windowFocusChange,
                     [&log](bool haveFocus) { log << QString("focus %1").arg(haveFocus); });
    if (!RenderManager::createWindow(DisplaySettings(200, 200, 32, false), nullptr))
        return {"no window"};
    GUIManager::create();
    QWidget* window = RenderSystemTestAccess::window(*RenderManager::getRenderSystem());
    waitUntilExposed(window);
    activate(window);
    {
        QWidget other;
        other.show();
        activate(&other);
    }
    activate(window);
    {
        RecordingWidget widget("w", &log, nullptr);
        widget.placed(10, 10, 100, 100);
        GUIManager::setKeyFocusWidget(&widget);
        sendMouse(window, QEvent::MouseMove, QPoint(20, 30));
        sendMouse(window, QEvent::MouseButtonPress, QPoint(20, 30));
        sendMouse(window, QEvent::MouseButtonRelease, QPoint(20, 30));
        sendWheel(window);
        sendKey(window, QEvent::KeyPress, Qt::Key_B);
        sendKey(window, QEvent::KeyRelease, Qt::Key_B);
        GUIManager::update(0.02f);
        GUIManager::setKeyFocusWidget(nullptr);
    }
    GUIManager::destroy();
    RenderManager::destroy();
    PlatformManager::destroy();
    return log;
}

TEST(OpenGLGuiInputTest, FocusMouseAndKeysReachTheGuiAsWithTheSoftwareDevice)
{
    const QStringList software = inputThroughTheGui(RenderManager::Direct3D9);
    const QStringList openGL = inputThroughTheGui(RenderManager::OpenGL);
    const QStringList expected = {"focus 1", "focus 0", "focus 1", "w:move(10,20)",
                                  "w:enter(10,20)", "w:entered", "w:press(10,20)", "w:pressed",
                                  "w:release(10,20)", "w:released", "w:move(10,20)",
                                  QString("w:key+%1").arg(int(Qt::Key_B)),
                                  QString("w:key-%1").arg(int(Qt::Key_B))};
    EXPECT_EQ(software, expected) << qPrintable(software.join(" "));
    EXPECT_EQ(openGL, software) << qPrintable(openGL.join(" "));
}

} // namespace
