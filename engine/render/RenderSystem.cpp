/*
 * Keeps the state the back-ends share: the window, its settings, the desktop record and the frame
 * counter. A back-end's createWindow draws on the protected helpers, where takeSettings must come
 * before renderWindowFlags and showWindow because both read the stored settings, and adoptWindow
 * before showWindow because that needs the window. Each frame runs through renderFrame, which
 * calls the back-end's beginFrame and endFrame around the signals that listeners draw in. A
 * settings change goes through recreateWindow, which replaces the window and reloads the textures.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/TextureManager.h"
#include "platform/display/FramePacer.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QWidget>

RenderSystem::OverlayTextDrawer RenderSystem::overlayTextDrawer = nullptr;

RenderSystem::RenderSystem()
    : QObject(nullptr), cursor(Qt::ArrowCursor)
{
    // No window exists yet, so this first record describes the primary screen.
    updateDesktopSettings();
    connect(QApplication::desktop(), &QDesktopWidget::resized, this,
            &RenderSystem::desktopResized);
}

RenderSystem::~RenderSystem()
{
    deleteWindow();
}

DisplaySettings RenderSystem::getDesktopSettings() const
{
    return desktopSettings;
}

DisplaySettings RenderSystem::getDisplaySettings() const
{
    return settings;
}

bool RenderSystem::isShowFps() const
{
    return showFps;
}

void RenderSystem::setShowFps(bool show)
{
    showFps = show;
}

QString RenderSystem::getWindowTitle() const
{
    return windowTitle;
}

void RenderSystem::setWindowTitle(const QString& title)
{
    windowTitle = title;
    if (window)
        window->setWindowTitle(title);
}

void RenderSystem::setFpsFont(FontInstance* font)
{
    fpsFont = font;
}

void RenderSystem::setCursor(const QCursor& newCursor)
{
    cursor = newCursor;
    if (window)
        window->setCursor(cursor);
}

void RenderSystem::showMinimized()
{
    if (window)
        window->showMinimized();
}

bool RenderSystem::isWindowShown() const
{
    // Having no window counts as shown; only an existing window can be hidden or minimised.
    return !window || (window->isVisible() && !window->isMinimized());
}

double RenderSystem::refreshRate() const
{
    return FramePacer::refreshRateOf(window);
}

bool RenderSystem::isPaced() const
{
    return !FramePacer::unpacedByEnvironment();
}

void RenderSystem::setOverlayTextDrawer(OverlayTextDrawer drawer)
{
    overlayTextDrawer = drawer;
}

void RenderSystem::renderFrame()
{
    countFrame();
    beginFrame();
    // Listeners draw between beginFrame and endFrame. The overlay follows preRender, so it lies
    // over what was drawn there, and postRender drawing lies over the overlay.
    emit preRender();
    drawFpsOverlay();
    emit postRender();
    endFrame();
}

// Counts the frame into the running one-second window; a window that ends updates the rate
// and, when it is shown in a window, the title. The time beyond one second is dropped.
void RenderSystem::countFrame()
{
    const float sum = frameTime + fpsTime;
    const int frames = fpsFrames + 1;
    // A sum of exactly 1.0 keeps the window open. With frames of 0.25 s the fourth reaches 1.0 and
    // the fifth 1.25, so fps becomes 5 and counting restarts from zero.
    if (sum <= 1.0f) {
        fpsTime = sum;
        fpsFrames = frames;
        return;
    }
    fps = frames;
    fpsTime = 0.0f;
    fpsFrames = 0;
    if (showFps && window)
        window->setWindowTitle(windowTitle + QString(" - %1 fps").arg(fps));
}

void RenderSystem::drawFpsOverlay()
{
    if (!showFps || !fpsFont || !settings.fullScreen || !overlayTextDrawer)
        return;
    overlayTextDrawer(QString("%1 fps").arg(fps), Float2{10.0f, 10.0f}, fpsFont,
                      Float4{1.0f, 1.0f, 1.0f, 1.0f}, 1e13f, 0);
}

void RenderSystem::updateDesktopSettings()
{
    QDesktopWidget* desktop = QApplication::desktop();
    const int screenNumber = window ? desktop->screenNumber(window) : desktop->primaryScreen();
    const QRect geometry = desktop->screenGeometry(screenNumber);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An index outside the screen list falls back to the primary screen, and without that the
    // depth comes from the desktop widget.
    QScreen* screen = screens.value(screenNumber, QGuiApplication::primaryScreen());
    const int depth = screen ? screen->depth() : desktop->depth();
    desktopSettings = DisplaySettings(geometry.width(), geometry.height(), depth, false);
}

void RenderSystem::ignoreDesktopChanges()
{
    changingDisplay = true;
}

void RenderSystem::desktopResized(int)
{
    // Otherwise a back-end's switch to a 1024 x 768 mode would be recorded as the desktop, and
    // isDesktopTooSmall would then refuse a window of that size.
    if (!changingDisplay)
        updateDesktopSettings();
}

bool RenderSystem::isDesktopTooSmall(int width, int height) const
{
    // A 1024 x 768 window needs a desktop of at least 1054 x 798, so 1280 x 800 passes and 1024 x
    // 768 does not.
    return desktopSettings.width < width + 30 || desktopSettings.height < height + 30
           || desktopSettings.depth < 9;
}

bool RenderSystem::toggleFullscreen()
{
    DisplaySettings toggled = settings;
    toggled.fullScreen = !toggled.fullScreen;
    return changeSettings(toggled);
}

void RenderSystem::setWindowFocus(bool haveFocus)
{
    // The back-end reacts first, so listeners hear of the change after it has been handled.
    handleFocusChange(haveFocus);
    emit windowFocusChange(haveFocus);
}

void RenderSystem::takeSettings(const DisplaySettings& newSettings, QWidget* parent)
{
    settings = newSettings;
    if (!parent && isDesktopTooSmall(settings.width, settings.height))
        settings.fullScreen = true;
}

Qt::WindowFlags RenderSystem::renderWindowFlags() const
{
    // CustomizeWindowHint switches off the default title bar hints, so only the buttons named here
    // appear.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    if (settings.fullScreen)
        flags |= Qt::FramelessWindowHint;
    return flags;
}

void RenderSystem::adoptWindow(QWidget* newWindow)
{
    window = newWindow;
    // QWidget has no such signals, so they are connected by name at run time: the window's class
    // must declare both with exactly these signatures, or the input is not relayed.
    connect(window, SIGNAL(mouseEvent(const QMouseEvent*)), this,
            SIGNAL(mouseEvent(const QMouseEvent*)));
    connect(window, SIGNAL(keyEvent(const QKeyEvent*)), this, SIGNAL(keyEvent(const QKeyEvent*)));
    if (!windowTitle.isEmpty())
        window->setWindowTitle(windowTitle);
    window->setCursor(cursor);
}

void RenderSystem::showWindow()
{
    QDesktopWidget* desktop = QApplication::desktop();
    const QRect screen = desktop->screenGeometry(window);
    if (settings.fullScreen) {
        window->setFixedSize(screen.size());
        window->move(0, 0);
        window->showFullScreen();
    } else {
        window->setFixedSize(settings.width, settings.height);
        window->showNormal();
        // On a 1920 x 1080 screen a 1024 x 768 window goes to (448, 156), plus the screen's own
        // origin when there are several.
        window->move(screen.x() + (screen.width() - settings.width) / 2,
                     screen.y() + (screen.height() - settings.height) / 2);
    }
    window->raise();
    window->activateWindow();
}

QWidget* RenderSystem::getWindow() const
{
    return window;
}

void RenderSystem::setFrameTime(float seconds)
{
    frameTime = seconds;
}

void RenderSystem::deleteWindow()
{
    delete window;
    window = nullptr;
}

bool RenderSystem::recreateWindow(const DisplaySettings& newSettings)
{
    if (!window)
        return false;
    // Without a parent, takeSettings would force full screen again, so the change is refused while
    // the current window is still intact.
    if (settings.fullScreen && isDesktopTooSmall(newSettings.width, newSettings.height))
        return false;
    // Copied before createWindow can replace settings, since the fallback below needs them.
    const DisplaySettings old = settings;
    if (!releaseDisplay())
        return false;
    // createWindow refuses to run while a window exists, so the old one must go first.
    deleteWindow();

    if (createWindow(newSettings, nullptr)) {
        window->setCursor(cursor);
        // The textures belonged to the deleted window's device and must be made again for the new
        // one.
        TextureManager::reloadAllTextures();
        return true;
    }
    if (createWindow(old, nullptr)) {
        window->setCursor(cursor);
        TextureManager::reloadAllTextures();
    }
    // False even when the old settings were restored: it says only that the new ones did not take.
    return false;
}
