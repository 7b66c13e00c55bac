#pragma once

#include "engine/core/Vectors.h"
#include "engine/render/DisplaySettings.h"

#include <QCursor>
#include <QObject>
#include <QString>

class FontInstance;
class QImage;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class Texture;

// The base of the render back-ends. A render system owns the render window and its display
// settings, runs the frame with its frames-per-second counter, relays the window's input and
// focus changes, and offers a fixed-function drawing interface for a 2-D screen: a transform
// stack, one current colour, textured and untextured quads, points, lines and textures.
//
// Screen space has its origin at the window's top-left corner, x to the right, y downwards,
// one unit per pixel. Texture coordinates run from (0, 0) at the bottom-left corner of an
// image to (1, 1) at its top-right corner. Transforms compose as on a fixed-function matrix
// stack: the call made last acts first on the vertices; a positive angle about (0, 0, 1)
// turns +x towards +y (clockwise on screen), so 2-D content rotates about (0, 0, -1).
class RenderSystem : public QObject
{
    Q_OBJECT

public:
    // Signature of the function that draws the full-screen frames-per-second text: text,
    // position, font, colour, line width and alignment, as the text manager draws text.
    using OverlayTextDrawer = void (*)(const QString& text, const Float2& position,
                                       FontInstance* font, const Float4& colour, float width,
                                       int alignment);

    RenderSystem();

    // Deletes the render window. Back-ends release their device before this runs.
    ~RenderSystem() override;

    // Stores deltaTime as the frame time and runs one frame (renderFrame).
    virtual void render(float deltaTime) = 0;

    // Opens the render window: false when one exists already or the device cannot be made.
    // Without a parent, a desktop too small for the size forces full screen.
    virtual bool createWindow(const DisplaySettings& settings, QWidget* parent) = 0;

    // Re-creates the window with new settings, re-making every texture; on failure the old
    // settings are restored and the result is false.
    virtual bool changeSettings(const DisplaySettings& settings) = 0;

    // The back-end's reaction to the window gaining or losing activation.
    virtual void handleFocusChange(bool haveFocus) = 0;

    // Clears the back buffer to black and begins a scene with an identity transform.
    virtual void beginFrame() = 0;

    // Finishes the scene and shows it.
    virtual void endFrame() = 0;

    // The largest texture edge the device accepts.
    virtual int getMaxTextureSize() = 0;

    // The smallest texture edge the engine makes.
    virtual int getMinTextureSize() = 0;

    // Whether quads are drawn textured (texture times colour) rather than in the colour alone.
    virtual bool isTexturingEnabled() = 0;
    virtual void setTexturingEnabled(bool enabled) = 0;

    // Pushes a copy of the current model-view transform; popMatrix restores the last one.
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;

    // Applies a translation, a rotation (degrees about an axis) or a scale in the local frame.
    virtual void translate(const Float3& v) = 0;
    virtual void translate(float x, float y, float z) = 0;
    virtual void rotate(float angleDegrees, const Float3& axis) = 0;
    virtual void rotate(float angleDegrees, float x, float y, float z) = 0;
    virtual void scale(const Float3& s) = 0;
    virtual void scale(float x, float y, float z) = 0;

    // The colour of everything drawn next (r, g, b, a from 0 to 1).
    virtual void setColor(const Float4& c) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;

    // One point or one line; not every back-end draws them.
    virtual void drawPoint(float x, float y) = 0;
    virtual void drawPoint(const Float2& p) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void drawLine(const Float2& from, const Float2& to) = 0;

    // An axis-aligned quad between corner1 and corner2 with the texture coordinates tex1 at
    // corner1 and tex2 at corner2, in the current colour and transform.
    virtual void drawTexturedQuad(const Float2& corner1, const Float2& corner2,
                                  const Float2& tex1, const Float2& tex2) = 0;

    // The whole bound texture between the corners, upright when corner1 is the top-left one.
    virtual void drawQuad(const Float2& corner1, const Float2& corner2) = 0;

    // A texture made from the image, or null when the image cannot become one (the caller
    // keeps the image). smooth selects linear filtering; wrapMode 0 clamps, 1 repeats, 2
    // repeats mirrored, anything else clamps.
    virtual Texture* createTexture(const QString& name, QImage* image, bool smooth,
                                   int wrapMode) = 0;

    // The desktop the window lives on (never full screen).
    DisplaySettings getDesktopSettings() const;

    // The settings of the current window; fullScreen is true when a small desktop forced it.
    DisplaySettings getDisplaySettings() const;

    // Whether the frames per second are shown: in the window title, and full screen as text.
    bool isShowFps() const;
    void setShowFps(bool show);

    // The window title without the frames-per-second suffix.
    QString getWindowTitle() const;
    void setWindowTitle(const QString& title);

    // The font of the full-screen frames-per-second overlay (not owned).
    void setFpsFont(FontInstance* font);

    // The cursor of every render window this system makes.
    void setCursor(const QCursor& cursor);

    // Minimises the window if one exists.
    void showMinimized();

    // False while the window exists but is hidden or minimised: nothing of a frame is seen.
    bool isWindowShown() const;

    // The refresh rate of the screen showing the window, in hertz (60 when unknown).
    double refreshRate() const;

    // Whether the back-end presents at most one frame a refresh of the screen, so that the
    // frame loop ticks once a refresh and sleeps between: true unless the switch
    // OSTREL_UNPACED is set (FramePacer::unpacedByEnvironment).
    virtual bool isPaced() const;

    // One frame: counts it, then begin, preRender(), the full-screen overlay, postRender(),
    // end.
    void renderFrame();

    // Re-reads the desktop record from the screen holding the window.
    void updateDesktopSettings();

    // Whether the desktop cannot hold a window of this size with its frame (30 pixels to
    // spare each way) or has 8 bits per pixel or fewer.
    bool isDesktopTooSmall(int width, int height) const;

    // Re-creates the window with full screen inverted; the result of changeSettings.
    bool toggleFullscreen();

    // Called by the render window on every activation change with the real state.
    void setWindowFocus(bool haveFocus);

    // Sets the function that draws the full-screen frames-per-second text; null draws none.
    static void setOverlayTextDrawer(OverlayTextDrawer drawer);

signals:
    void preRender();
    void postRender();
    void windowFocusChange(bool haveFocus);
    void mouseEvent(const QMouseEvent* e);
    void keyEvent(const QKeyEvent* e);

public slots:
    // Re-reads the desktop record unless this system is changing the display itself.
    void desktopResized(int screen);

protected:
    // Records the settings as the current ones; without a parent, a desktop too small for
    // them forces full screen.
    void takeSettings(const DisplaySettings& settings, QWidget* parent);

    // The flags of a render window: a title bar with the system menu and a minimise button,
    // no maximise or close button; borderless when the current settings are full screen.
    Qt::WindowFlags renderWindowFlags() const;

    // Makes newWindow the render window: relays its input signals and sets the title and the
    // cursor on it.
    void adoptWindow(QWidget* newWindow);

    // Sizes, places and shows the window as the current settings say, then raises and
    // activates it. Windowed: fixed at the settings' size and centred on its screen. Full
    // screen: a borderless window covering its screen.
    void showWindow();

    // Deletes the window.
    void deleteWindow();

    // The common settings change: release, re-create with the new settings or else the old
    // ones, re-make the textures. True only when the new settings took.
    bool recreateWindow(const DisplaySettings& newSettings);

    // Releases what belongs to the current window before it is deleted; false when that
    // fails and the change must stop.
    virtual bool releaseDisplay() = 0;

    // The render window, or null while there is none.
    QWidget* getWindow() const;

    // Stores the time of the frame that renderFrame runs next, in seconds.
    void setFrameTime(float seconds);

    // Runs change, a display change of the back-end's own (making or resetting a device),
    // with desktop notifications ignored meanwhile, and returns its result. They are heeded
    // again afterwards whether or not the change worked, so a failed change never leaves the
    // desktop record frozen.
    template <typename Change>
    auto whileChangingDisplay(Change change) -> decltype(change());

    // Stops following desktop changes for good: the desktop record keeps what it holds now.
    // For a back-end whose own display-mode switches reach the desktop at any time.
    void ignoreDesktopChanges();

private:
    // The tests' access to the desktop record, the window and the display-change flag.
    friend class RenderSystemTestAccess;

    void countFrame();
    void drawFpsOverlay();

    QWidget* window = nullptr;
    DisplaySettings desktopSettings;
    bool changingDisplay = false;
    DisplaySettings settings;
    QString windowTitle;
    FontInstance* fpsFont = nullptr;
    float frameTime = 0.0f;
    float fpsTime = 0.0f;
    int fpsFrames = 0;
    int fps = 0;
    bool showFps = false;
    QCursor cursor;

    static OverlayTextDrawer overlayTextDrawer;
};

template <typename Change>
auto RenderSystem::whileChangingDisplay(Change change) -> decltype(change())
{
    changingDisplay = true;
    const auto result = change();
    changingDisplay = false;
    return result;
}
