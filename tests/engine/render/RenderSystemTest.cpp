/*
 * Checks the render systems and their window, both directly and through the RenderManager facade:
 * creation, the choice between window and full screen, input, focus, repainting, settings changes
 * and the frame rate display. Tests that draw connect a handler to preRender, call render() and
 * read the pixels back from the presented frame or from a grab of the widget.
 * RenderSystemTestAccess replaces the desktop size where the real screen would decide the outcome,
 * and this has to happen before createWindow(). Tests that use the facade with textures create the
 * RenderManager first and the TextureManager second, and destroy them in the opposite order.
 */
#include "support/RenderFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include <vector>

namespace {

// The facade with nothing made answers with defaults and makes nothing.
TEST(RenderManagerTest, WithoutARenderSystemEverythingIsADefault)
{
    EXPECT_EQ(RenderManager::getRenderSystem(), nullptr);
    EXPECT_EQ(RenderManager::getDisplaySettings(), DisplaySettings());
    EXPECT_EQ(RenderManager::getDesktopSettings(), DisplaySettings());
    EXPECT_FALSE(RenderManager::createWindow(DisplaySettings(640, 480, 32, false), nullptr));
    EXPECT_FALSE(RenderManager::changeSettings(DisplaySettings(640, 480, 32, false)));
    EXPECT_FALSE(RenderManager::toggleFullscreen());
    EXPECT_TRUE(RenderManager::getWindowTitle().isNull());
    EXPECT_EQ(RenderManager::getMaxTextureSize(), 0);
    EXPECT_EQ(RenderManager::getMinTextureSize(), 0);
    EXPECT_EQ(RenderManager::createTexture("a", nullptr, false, 0), nullptr);
    // The setting lives in the render system; with none it is not remembered for later.
    RenderManager::setShowFps(true);
    EXPECT_FALSE(RenderManager::isShowFps());
    RenderManager::render(0.1f);
    RenderManager::drawQuad(Float2{0, 0}, Float2{1, 1});
    // Destroying when nothing was made must be harmless too.
    RenderManager::destroy();
}

// Types 2 and -1 are refused and leave no system behind. While a system exists a further create()
// fails and keeps the first one, so a pointer to it stays good until destroy().
TEST(RenderManagerTest, CreateAcceptsOneDirect3DSystemOnly)
{
    EXPECT_FALSE(RenderManager::create(2));
    EXPECT_FALSE(RenderManager::create(-1));
    EXPECT_EQ(RenderManager::getRenderSystem(), nullptr);
    ASSERT_TRUE(RenderManager::create(1));
    RenderSystem* first = RenderManager::getRenderSystem();
    ASSERT_NE(first, nullptr);
    // metaObject() names the nearest class that declares Q_OBJECT. The object is a
    // D3D9RenderSystem, as a cast further down relies on, so that class has no meta-object of its
    // own.
    EXPECT_STREQ(first->metaObject()->className(), "RenderSystem");
    EXPECT_FALSE(RenderManager::create(1));
    EXPECT_EQ(RenderManager::getRenderSystem(), first);
    RenderManager::destroy();
    EXPECT_EQ(RenderManager::getRenderSystem(), nullptr);
}

// Type 0 is the OpenGL back-end; until it has a window (the tests in x11/ make one on Xvfb)
// it makes no texture and draws nothing.
TEST(RenderManagerTest, TypeZeroMakesTheOpenGLSystem)
{
    ASSERT_TRUE(RenderManager::create(0));
    EXPECT_NE(dynamic_cast<OpenGLRenderSystem*>(RenderManager::getRenderSystem()), nullptr);
    EXPECT_FALSE(RenderManager::create(0));
    EXPECT_EQ(RenderManager::getMaxTextureSize(), 0);
    // The smallest texture size is a fixed answer, known before there is a window; the largest
    // stays 0 until then.
    EXPECT_EQ(RenderManager::getMinTextureSize(), 32);
    QImage image = patternImage(32, 32);
    EXPECT_EQ(RenderManager::createTexture("a", &image, false, 0), nullptr);
    RenderManager::render(0.01f);
    RenderManager::drawQuad(Float2{0, 0}, Float2{1, 1});
    RenderManager::destroy();
}

TEST(DisplaySettingsTest, DefaultsAndSize)
{
    EXPECT_EQ(DisplaySettings(), DisplaySettings(0, 0, 0, false));
    EXPECT_EQ(DisplaySettings(1024, 768, 32, true).getSize(), (Float2{1024, 768}));
}

// A desktop, and whether a request for a 1024 x 768 window on it must end in full screen.
struct DesktopCase
{
    DisplaySettings desktop;
    bool fullScreen;
};

class DesktopFitTest : public testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopFitTest, SmallDesktopForcesFullScreen)
{
    D3D9RenderSystem system;
    // createWindow() decides from the desktop settings held at that moment, so they are replaced
    // first.
    RenderSystemTestAccess::setDesktop(system, GetParam().desktop);
    ASSERT_TRUE(system.createWindow(DisplaySettings(1024, 768, 32, false), nullptr));
    // The settings must report the mode that was really used, not the one asked for.
    EXPECT_EQ(system.getDisplaySettings(), DisplaySettings(1024, 768, 32, GetParam().fullScreen));
    EXPECT_EQ(RenderSystemTestAccess::window(system)->isFullScreen(), GetParam().fullScreen);
}

// A window needs 30 pixels to spare each way: 1024 + 30 = 1054 and 768 + 30 = 798. One pixel less
// in either direction forces full screen. Depth counts as well: 9 bits will do, but 8 force full
// screen even on a 4000 x 4000 desktop.
INSTANTIATE_TEST_SUITE_P(Desktops, DesktopFitTest, testing::Values(
    DesktopCase{DisplaySettings(1024, 768, 32, false), true},
    DesktopCase{DisplaySettings(1053, 798, 32, false), true},
    DesktopCase{DisplaySettings(1054, 797, 32, false), true},
    DesktopCase{DisplaySettings(1054, 798, 32, false), false},
    DesktopCase{DisplaySettings(1054, 798, 9, false), false},
    DesktopCase{DisplaySettings(4000, 4000, 8, false), true}));

TEST(RenderWindowTest, WindowedIsFixedCentredAndHasNoCloseButton)
{
    D3D9RenderSystem system;
    const QRect screen = QApplication::primaryScreen()->geometry();
    ASSERT_TRUE(system.createWindow(DisplaySettings(400, 300, 32, false), nullptr));
    QWidget* window = RenderSystemTestAccess::window(system);
    EXPECT_STREQ(window->metaObject()->className(), "D3D9Widget");
    EXPECT_EQ(window->size(), QSize(400, 300));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 300) / 2));
    EXPECT_TRUE(window->hasMouseTracking());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // A second window is refused and the first one is left as it was.
    EXPECT_FALSE(system.createWindow(DisplaySettings(200, 200, 32, false), nullptr));
    EXPECT_EQ(RenderSystemTestAccess::window(system), window);
}

TEST(RenderWindowTest, OffscreenDesktopOpensTheGameWindowFullScreenAndShowsTheFrame)
{
    // The offscreen screen cannot hold a 1024 x 768 window: it opens full screen and shows
    // the frame scaled to fit.
    D3D9RenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(1024, 768, 32, false), nullptr));
    QWidget* window = RenderSystemTestAccess::window(system);
    const QRect screen = QApplication::primaryScreen()->geometry();
    EXPECT_TRUE(system.getDisplaySettings().fullScreen);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->size(), screen.size());

    // Paints the left half of the 1024 pixel wide frame red and leaves the right half black.
    QObject::connect(&system, &RenderSystem::preRender, [&system] {
        system.setTexturingEnabled(false);
        system.setColor(1, 0, 0, 1);
        system.drawQuad(Float2{0, 0}, Float2{512, 768});
    });
    system.render(0.01f);
    // The frame keeps the size that was asked for; only showing it in the widget scales it.
    EXPECT_EQ(system.getDevice()->lastPresentedFrame().size(), QSize(1024, 768));
    const QImage shown = window->grab().toImage();
    ASSERT_EQ(shown.size(), screen.size());
    const QRect target = d3d9FrameTargetRect(QSize(1024, 768), screen.size());
    const QPoint centre = target.center();
    // Sampled 4 pixels inside the edges, clear of any blending that scaling does there. The mask
    // drops the alpha byte.
    EXPECT_EQ(shown.pixel(target.left() + 4, centre.y()) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(target.right() - 4, centre.y()) & 0xFFFFFF, 0u);
}

TEST(RenderWindowTest, LargeDesktopOpensTheGameWindowAtFrameSize)
{
    D3D9RenderSystem system;
    // A desktop with room to spare, so that the request stays windowed on the small test screen.
    RenderSystemTestAccess::setDesktop(system, DisplaySettings(1920, 1080, 24, false));
    // Set before there is a window: the title has to be kept and applied when one is made.
    system.setWindowTitle("Ostrel");
    ASSERT_TRUE(system.createWindow(DisplaySettings(1024, 768, 32, false), nullptr));
    QWidget* window = RenderSystemTestAccess::window(system);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(window->windowTitle(), "Ostrel");
    QObject::connect(&system, &RenderSystem::preRender, [&system] {
        system.setTexturingEnabled(false);
        system.setColor(0, 1, 0, 1);
        // Covers the bottom right corner of the frame. Here nothing is scaled, so x = 1010 in the
        // grab must be inside the quad and x = 990 just left of it.
        system.drawQuad(Float2{1000, 700}, Float2{1024, 768});
    });
    system.render(0.01f);
    const QImage shown = window->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1024, 768));
    EXPECT_EQ(shown.pixel(1010, 740) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shown.pixel(990, 740) & 0xFFFFFF, 0u);
}

// Listeners get mouse positions in frame pixels, whatever size the widget has. Positions sent in
// widget pixels must therefore go through the rectangle the frame is shown in.
TEST(RenderWindowTest, FullScreenMousePositionsMapToTheFrame)
{
    D3D9RenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(1024, 768, 32, true), nullptr));
    system.render(0.01f);
    QWidget* window = RenderSystemTestAccess::window(system);
    const QRect target = d3d9FrameTargetRect(QSize(1024, 768), window->size());
    std::vector<QPointF> positions;
    QObject::connect(&system, &RenderSystem::mouseEvent,
                     [&positions](const QMouseEvent* e) { positions.push_back(e->localPos()); });
    sendMouse(window, QEvent::MouseButtonPress, target.topLeft());
    // QRect::center() rounds down: for a target 800 wide starting at 0 it gives 399. One more
    // makes 400, exactly half, which maps to 512 of 1024.
    sendMouse(window, QEvent::MouseMove, target.center() + QPoint(1, 1));
    ASSERT_EQ(positions.size(), 2u);
    // The tolerances allow for the rounding of widget positions to whole pixels.
    EXPECT_NEAR(positions[0].x(), 0.0, 1.5);
    EXPECT_NEAR(positions[0].y(), 0.0, 1.5);
    EXPECT_NEAR(positions[1].x(), 512.0, 2.0);
    EXPECT_NEAR(positions[1].y(), 384.0, 2.0);
}

TEST(RenderWindowTest, InputIsRelayedThroughTheSystem)
{
    D3D9RenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(200, 200, 32, false), nullptr));
    std::vector<QEvent::Type> relayed;
    // Both connections write to one list, so the order between mouse and key events is checked
    // along with their types.
    QObject::connect(&system, &RenderSystem::mouseEvent,
                     [&relayed](const QMouseEvent* e) { relayed.push_back(e->type()); });
    QObject::connect(&system, &RenderSystem::keyEvent,
                     [&relayed](const QKeyEvent* e) { relayed.push_back(e->type()); });
    QWidget* window = RenderSystemTestAccess::window(system);
    const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseMove};
    for (QEvent::Type type : types)
        sendMouse(window, type, QPoint(20, 30));
    sendKey(window, QEvent::KeyPress);
    sendKey(window, QEvent::KeyRelease);
    // Each event must arrive exactly once and as its own type; a double click is not turned into a
    // press.
    EXPECT_EQ(relayed, (std::vector<QEvent::Type>{QEvent::MouseButtonPress,
                                                  QEvent::MouseButtonRelease,
                                                  QEvent::MouseButtonDblClick, QEvent::MouseMove,
                                                  QEvent::KeyPress, QEvent::KeyRelease}));
}

TEST(RenderWindowTest, FocusReportsTheRealActiveStateOnEveryChange)
{
    D3D9RenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(200, 200, 32, false), nullptr));
    QWidget* window = RenderSystemTestAccess::window(system);
    std::vector<bool> focus;
    QObject::connect(&system, &RenderSystem::windowFocusChange,
                     [&focus](bool haveFocus) { focus.push_back(haveFocus); });
    // Repeated notifications, as when one was missed, never invert the state.
    for (int i = 0; i < 3; ++i) {
        // Sent by hand while nothing about the window changes. Code that flipped a stored flag
        // would report alternating values over the three rounds; asking the window gives the same
        // one each time.
        QEvent change(QEvent::ActivationChange);
        QApplication::sendEvent(window, &change);
    }
    ASSERT_EQ(focus.size(), 3u);
    for (bool report : focus)
        EXPECT_EQ(report, window->isActiveWindow());

    QWidget other;
    other.show();
    other.activateWindow();
    // Set directly, as activateWindow() is only a request that the window system may ignore.
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    ASSERT_FALSE(window->isActiveWindow());
    EXPECT_FALSE(focus.back());
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    EXPECT_TRUE(focus.back());
}

// Counts the paint events of the widget it filters.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Only watches: returning false lets the widget still get every event.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(RenderWindowTest, UpdateRequestsAreSwallowedWhileInactive)
{
    D3D9RenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(200, 200, 32, false), nullptr));
    QWidget* window = RenderSystemTestAccess::window(system);
    PaintCounter counter;
    window->installEventFilter(&counter);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    ASSERT_FALSE(window->isActiveWindow());
    // Losing the focus may itself cause a paint, so counting starts after those events are done.
    counter.paints = 0;
    // update() only posts a request; processEvents() is what would turn it into a paint.
    window->update();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // Active again, the window repaints: the swallowed request is not lost for good.
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    // Only that it paints matters, as Qt is free to merge or split repaints.
    EXPECT_GT(counter.paints, 0);
    counter.paints = 0;
    window->update();
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}

// The system's own switch of display mode also causes desktop size changes. While the flag is set
// these must not overwrite the stored desktop settings.
TEST(RenderWindowTest, DesktopChangesAreIgnoredWhileTheDisplayChanges)
{
    D3D9RenderSystem system;
    // Unlike the real screen, so that an update that was let through would show.
    const DisplaySettings fake(3000, 2000, 16, false);
    RenderSystemTestAccess::setDesktop(system, fake);
    RenderSystemTestAccess::setChangingDisplay(system, true);
    system.desktopResized(0);
    EXPECT_EQ(system.getDesktopSettings(), fake);
    RenderSystemTestAccess::setChangingDisplay(system, false);
    // With the flag cleared the same call reads the primary screen afresh, and the result is never
    // marked full screen.
    system.desktopResized(0);
    const QRect screen = QApplication::primaryScreen()->geometry();
    EXPECT_EQ(system.getDesktopSettings(),
              DisplaySettings(screen.width(), screen.height(),
                              QApplication::primaryScreen()->depth(), false));
}

// A full-screen window on a desktop too small for a window stays full screen.
TEST(RenderWindowTest, ToggleRefusedOnTooSmallDesktop)
{
    ASSERT_TRUE(RenderManager::create(1));
    TextureManager::create(false);
    ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(1024, 768, 32, false), nullptr));
    ASSERT_TRUE(RenderManager::getDisplaySettings().fullScreen);
    const auto reloads = countSignal(TextureManager::instance(), &TextureManager::reloadTextures);
    EXPECT_FALSE(RenderManager::toggleFullscreen());
    EXPECT_TRUE(RenderManager::getDisplaySettings().fullScreen);
    // The refusal comes before anything is torn down, so textures need no reload.
    EXPECT_EQ(*reloads, 0);
    // Textures go before the render system whose device made them.
    TextureManager::destroy();
    RenderManager::destroy();
}

TEST(RenderWindowTest, ChangeSettingsRemakesWindowAndTextures)
{
    ASSERT_TRUE(RenderManager::create(1));
    TextureManager::create(false);
    // Cursor and title are set before the first window and must also reach the second one, which
    // changeSettings() makes.
    RenderManager::setCursor(QCursor(Qt::CrossCursor));
    RenderManager::setWindowTitle("Title");
    ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(320, 240, 32, false), nullptr));
    QImage image = patternImage(32, 32);
    ASSERT_TRUE(TextureManager::addTexture("a", &image, false, 0));

    // Starts as true, so the check below fails both when the old texture is still there during the
    // signal and when the signal never comes.
    bool seenDuringReload = true;
    int reloads = 0;
    // Plays the part of the code that owns the textures: the manager drops them all and expects
    // them to be added again during this signal.
    QObject::connect(TextureManager::instance(), &TextureManager::reloadTextures, [&] {
        ++reloads;
        seenDuringReload = TextureManager::hasTexture("a");
        TextureManager::addTexture("a", &image, false, 0);
    });
    EXPECT_TRUE(RenderManager::changeSettings(DisplaySettings(400, 300, 32, false)));
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(seenDuringReload);
    EXPECT_TRUE(TextureManager::hasTexture("a"));
    EXPECT_EQ(RenderManager::getDisplaySettings(), DisplaySettings(400, 300, 32, false));

    auto* system = static_cast<D3D9RenderSystem*>(RenderManager::getRenderSystem());
    // Looked up only now, since the change replaced the window and an earlier pointer would be
    // stale.
    QWidget* window = findRenderWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(400, 300));
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(window->windowTitle(), "Title");

    // The re-made texture draws on the new device.
    QObject::connect(system, &RenderSystem::preRender, [] {
        TextureManager::bindTexture("a");
        RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
    });
    RenderManager::render(0.01f);
    // The quad is as large as the texture, so pixel (31, 31) of the frame shows its last texel
    // unscaled.
    EXPECT_EQ(system->getDevice()->lastPresentedFrame().pixel(31, 31), image.pixel(31, 31));

    // Settings the device refuses fall back to the old ones.
    EXPECT_FALSE(RenderManager::changeSettings(DisplaySettings(0, 0, 32, true)));
    // Falling back remakes the window with the old settings, which costs a second reload.
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(RenderManager::getDisplaySettings(), DisplaySettings(400, 300, 32, false));
    TextureManager::destroy();
    RenderManager::destroy();
}

class FpsTest : public RenderTest {};

// A counting window ends with the first frame that takes the sum of frame times above 1.0, and the
// title then shows the number of frames in it.
TEST_F(FpsTest, TitleShowsFramesOfEachWindowOfJustOverASecond)
{
    RenderManager::setWindowTitle("Game");
    QWidget* window = findRenderWindow();
    ASSERT_NE(window, nullptr);

    RenderManager::setShowFps(true);
    // The sum reaches exactly 1.0 after four frames, which does not end the window.
    for (int i = 0; i < 4; ++i)
        RenderManager::render(0.25f);
    EXPECT_EQ(window->windowTitle(), "Game");
    // The fifth frame brings the sum to 1.25. The title gives the plain count, 5, not the rate 5 /
    // 1.25 = 4.
    RenderManager::render(0.25f);
    EXPECT_EQ(window->windowTitle(), "Game - 5 fps");
    // The time beyond one second is dropped: 0.9 + 0.2 ends the next window after 2 frames.
    RenderManager::render(0.9f);
    // Had the 0.25 left over been carried on, 0.25 + 0.9 would have ended the window one frame
    // earlier and shown 1 fps.
    RenderManager::render(0.2f);
    EXPECT_EQ(window->windowTitle(), "Game - 2 fps");
    // The suffix goes to the widget only; the stored title stays plain.
    EXPECT_EQ(RenderManager::getWindowTitle(), "Game");
    // Off: the title never changes, and the last one stays until the title is set again.
    RenderManager::setShowFps(false);
    // Three seconds of frames, enough to end further windows if counting still changed the title.
    for (int i = 0; i < 6; ++i) {
        RenderManager::render(0.5f);
        EXPECT_EQ(window->windowTitle(), "Game - 2 fps");
    }
    RenderManager::setWindowTitle("Other");
    EXPECT_EQ(window->windowTitle(), "Other");
}

// The overlay draws "<fps> fps" between preRender() and postRender(), in full screen only.
std::vector<QString> overlayLog;

// Takes the place of the real text drawing. It checks the fixed place, colour and alignment and
// logs the text, and never touches the font.
void recordOverlay(const QString& text, const Float2& position, FontInstance*, const Float4& colour,
                   float, int alignment)
{
    EXPECT_EQ(position, (Float2{10, 10}));
    EXPECT_EQ(colour, (Float4{1, 1, 1, 1}));
    EXPECT_EQ(alignment, 0);
    overlayLog.push_back(text);
}

TEST(FpsOverlayTest, DrawnOnlyInFullScreenWithFpsOnAndAFont)
{
    // Only the address is used, as a font that is not null. There is no FontInstance behind it, so
    // nothing may read through the pointer.
    alignas(8) static char fontStandIn[8];
    auto* font = reinterpret_cast<FontInstance*>(fontStandIn);
    // The drawer is static and serves every render system, so it is set back to null at the end of
    // the test.
    RenderSystem::setOverlayTextDrawer(recordOverlay);
    overlayLog.clear();

    D3D9RenderSystem windowed;
    // Keeps this system windowed, so that the window is the one reason for the empty log.
    RenderSystemTestAccess::setDesktop(windowed, DisplaySettings(4000, 4000, 32, false));
    ASSERT_TRUE(windowed.createWindow(DisplaySettings(200, 200, 32, false), nullptr));
    windowed.setShowFps(true);
    windowed.setFpsFont(font);
    windowed.render(0.6f);
    EXPECT_TRUE(overlayLog.empty());

    D3D9RenderSystem fullScreen;
    ASSERT_TRUE(fullScreen.createWindow(DisplaySettings(200, 200, 32, true), nullptr));
    QObject::connect(&fullScreen, &RenderSystem::preRender, [] { overlayLog.push_back("pre"); });
    QObject::connect(&fullScreen, &RenderSystem::postRender, [] { overlayLog.push_back("post"); });
    fullScreen.setShowFps(true);
    fullScreen.render(0.6f);
    // Without a font the frame is still drawn and counted, only the text is left out.
    EXPECT_EQ(overlayLog, (std::vector<QString>{"pre", "post"})) << "no font";
    overlayLog.clear();
    fullScreen.setFpsFont(font);
    // The sum is now 0.6 + 0.6 = 1.2 after two frames, so this very frame already shows "2 fps".
    // The next one starts a new window at 0.1 and repeats the last result.
    fullScreen.render(0.6f);
    fullScreen.render(0.1f);
    EXPECT_EQ(overlayLog,
              (std::vector<QString>{"pre", "2 fps", "post", "pre", "2 fps", "post"}));
    overlayLog.clear();
    fullScreen.setShowFps(false);
    // Switched off, the overlay is gone from the next frame on, although the font is still set.
    fullScreen.render(0.1f);
    EXPECT_EQ(overlayLog, (std::vector<QString>{"pre", "post"}));
    RenderSystem::setOverlayTextDrawer(nullptr);
}

} // namespace
