// The game's window on a real X server (Xvfb): it opens at 1024 x 768 on a desktop that holds
// it, and the X server itself shows the drawn frame, scaled to full screen too, where only the
// changed parts of each frame are repainted, whether the window puts its picture on the
// server itself or paints through Qt.
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "support/ExposedWindow.h"
#include "support/PaintedCopy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QWidget* renderWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("D3D9Widget") && widget->isVisible())
            return widget;
    return nullptr;
}

// Draws frames and processes events until the X server shows the frame's red left half, for at
// most thirty seconds: a busy server shows it late, and one that shows it ends the wait at once.
bool drawFramesUntilShown(QWidget* window)
{
    QElapsedTimer clock;
    clock.start();
    do {
        RenderManager::render(0.016f);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        if (shown.valid(100, 384) && (shown.pixel(100, 384) & 0xFFFFFF) == 0xFF0000u)
            return true;
    } while (clock.elapsed() < 30000);
    return false;
}

// The colour of the left half of the frames drawn by openWindowWithRedHalf: red when opened.
QColor leftHalf;

// Opens the game's window at 1024 x 768 and draws into each frame the left half red (or
// leftHalf when set since) and a green square at the bottom-right corner, black elsewhere.
void openWindowWithRedHalf()
{
    ASSERT_TRUE(RenderManager::create(1));
    ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(1024, 768, 32, false), nullptr));
    leftHalf = Qt::red;
    QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender, [] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(leftHalf.redF(), leftHalf.greenF(), leftHalf.blueF(), 1);
        RenderManager::drawQuad(Float2{0, 0}, Float2{512, 768});
        RenderManager::setColor(0, 1, 0, 1);
        RenderManager::drawQuad(Float2{960, 704}, Float2{1024, 768});
    });
}

// Opens the game's window as openWindowWithRedHalf does and draws frames until the X server
// shows them; *window is then the game's window.
void openShownWindowWithRedHalf(QWidget** window)
{
    ASSERT_NO_FATAL_FAILURE(openWindowWithRedHalf());
    *window = renderWindow();
    ASSERT_NE(*window, nullptr);
    ASSERT_TRUE(waitUntilExposed(*window));
    ASSERT_TRUE(drawFramesUntilShown(*window));
}

// Opens the game's window, draws a frame into it and checks what the X server shows, and what
// the window grabs of itself. paintsDirectly says whether the window is to put its picture on
// the server itself.
void showDrawnFrame(bool paintsDirectly)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    openWindowWithRedHalf();
    EXPECT_FALSE(RenderManager::getDisplaySettings().fullScreen);

    QWidget* window = renderWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntilExposed(window));
    EXPECT_TRUE(drawFramesUntilShown(window));
    EXPECT_EQ(window->size(), QSize(1024, 768));
    EXPECT_EQ(window->testAttribute(Qt::WA_PaintOnScreen), paintsDirectly);

    // What the X server shows of the window, read back from the server, and the window's own
    // grab of itself.
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    ASSERT_EQ(shown.size(), QSize(1024, 768));
    const QImage grabbed = window->grab().toImage();
    for (const QImage& image : {shown, grabbed}) {
        EXPECT_EQ(image.pixel(100, 384) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(image.pixel(700, 384) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(image.pixel(1000, 740) & 0xFFFFFF, 0x00FF00u);
    }
    if (qEnvironmentVariableIsSet("OSTREL_SCREENSHOT_DIR"))
        shown.save(qEnvironmentVariable("OSTREL_SCREENSHOT_DIR") + "/x11_window.png");

    RenderManager::destroy();
}

} // namespace

TEST(RenderWindowX11Test, GameWindowShowsTheDrawnFrameOnTheXServer)
{
    showDrawnFrame(true);
}

// A window that cannot reach its server over a connection of its own (here: DISPLAY names no
// server once Qt has connected) paints through Qt instead.
TEST(RenderWindowX11Test, AWindowThatCannotPutItsPictureItselfPaintsThroughQt)
{
    struct DisplayNamed
    {
        const QByteArray before = qgetenv("DISPLAY");
        explicit DisplayNamed(const char* name) { qputenv("DISPLAY", name); }
        ~DisplayNamed() { qputenv("DISPLAY", before); }
    } noServer(":9876");
    showDrawnFrame(false);
}

// An active window that puts its own picture shows what changed in a frame as the frame is
// presented: the server shows it with no event processed, no paint event in between.
TEST(RenderWindowX11Test, AnActiveWindowShowsAChangedFrameAsItIsPresented)
{
    QWidget* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShownWindowWithRedHalf(&window));
    ASSERT_TRUE(window->isActiveWindow());

    leftHalf = Qt::blue;
    RenderManager::render(0.016f);
    const auto shownAt = [window](int x, int y) {
        return window->screen()->grabWindow(window->winId(), x, y, 1, 1).toImage().pixel(0, 0)
               & 0xFFFFFF;
    };
    QElapsedTimer clock;
    clock.start();
    while (shownAt(100, 384) != 0x0000FFu && clock.elapsed() < 30000)
        QThread::msleep(10);
    EXPECT_EQ(shownAt(100, 384), 0x0000FFu);
    EXPECT_EQ(shownAt(1000, 740), 0x00FF00u);
    RenderManager::destroy();
}

// A window covered by another and uncovered again shows its frame again, without a new frame:
// the server's exposure repaints it from the window's picture.
TEST(RenderWindowX11Test, AWindowUncoveredShowsItsFrameAgain)
{
    QWidget* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(openShownWindowWithRedHalf(&window));

    const QPoint probe = window->mapToGlobal(QPoint(100, 384));
    const auto shownAtProbe = [&] {
        return window->screen()->grabWindow(0, probe.x(), probe.y(), 1, 1).toImage().pixel(0, 0)
               & 0xFFFFFF;
    };
    const auto waitFor = [&](QRgb colour) {
        QElapsedTimer clock;
        clock.start();
        while (shownAtProbe() != colour && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return shownAtProbe() == colour;
    };
    {
        QWidget cover;
        cover.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setStyleSheet("background: #0000ff");
        cover.setGeometry(window->geometry());
        cover.show();
        ASSERT_TRUE(waitFor(0x0000FF));
    }
    EXPECT_TRUE(waitFor(0xFF0000));
    RenderManager::destroy();
}

// Full screen on the 1280 x 1024 server the frame is scaled to 1280 x 960 between bars; a quad
// moving from frame to frame repaints only a part of the window. What the server shows must be
// the whole frame scaled, pixel for pixel.
TEST(RenderWindowX11Test, AScaledWindowShowsTheWholeFrameScaledAfterPartialRepaints)
{
    ASSERT_TRUE(RenderManager::create(1));
    ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(1024, 768, 32, false), nullptr));
    int frame = 0;
    QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender, [&frame] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(0.2f, 0.4f, 0.8f, 1);
        RenderManager::drawQuad(Float2{0, 0}, Float2{1024, 768});
        RenderManager::setColor(1, 0.5f, 0, 0.6f);
        RenderManager::drawQuad(Float2{100.0f + 13.5f * float(frame), 300},
                                Float2{160.0f + 13.5f * float(frame), 341.25f});
    });
    ASSERT_TRUE(RenderManager::toggleFullscreen());
    QWidget* window = renderWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntilExposed(window));
    for (frame = 0; frame < 6; ++frame) {
        RenderManager::render(0.016f);
        QApplication::processEvents();
    }
    ASSERT_EQ(window->size(), window->screen()->size());
    EXPECT_TRUE(window->testAttribute(Qt::WA_PaintOnScreen)); // still putting its own picture

    QImage shown;
    QImage whole;
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        whole = PaintedCopy::fullRepaint(window);
    } while (shown != whole && clock.elapsed() < 30000);
    EXPECT_EQ(shown, whole);
    RenderManager::destroy();
}
