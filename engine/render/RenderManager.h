#pragma once

#include "engine/core/Vectors.h"
#include "engine/render/DisplaySettings.h"

#include <QString>

class FontInstance;
class QCursor;
class QImage;
class QWidget;
class RenderSystem;
class Texture;

// The static facade through which everything is drawn. It holds one render system of a
// RenderType: 0 is the OpenGL back-end, 1 the Direct3D 9 back-end. Every call but create does
// nothing and returns false, 0, all-zero settings or null while there is no render system.
// The drawing calls are those of RenderSystem.
class RenderManager
{
public:
    // The render back-ends, by the numbers that create takes.
    enum RenderType : int {
        // OpenGL 1.1, fixed function.
        OpenGL = 0,
        // Direct3D 9.
        Direct3D9 = 1
    };

    // Makes the facade and the render system of the type. False, making nothing, when the
    // facade exists already, the type is neither 0 nor 1, or the system cannot be made.
    static bool create(int renderType);

    // Deletes the render system (window and device with it) and the facade.
    static void destroy();

    // The render system, for connecting to its signals; null without one. Inline: every
    // drawing call below asks for it.
    static RenderSystem* getRenderSystem() { return manager ? manager->system : nullptr; }

    // The calls below hand on to the render system's calls of the same name (see
    // RenderSystem.h); without a render system they do nothing and return false, null, 0, an
    // empty title or default settings.

    // The desktop record and the settings of the current window.
    static DisplaySettings getDesktopSettings();
    static DisplaySettings getDisplaySettings();
    // Whether the frames per second are shown (title and full-screen overlay), and its font.
    static bool isShowFps();
    static void setShowFps(bool show);
    static void setFpsFont(FontInstance* font);
    // The window title without the frames-per-second suffix.
    static QString getWindowTitle();
    static void setWindowTitle(const QString& title);
    // The cursor of the render window.
    static void setCursor(const QCursor& cursor);

    // Runs one frame with the time since the last one, in seconds.
    static void render(float deltaTime);

    // Opens the render window; false when one exists or the device cannot be made.
    static bool createWindow(const DisplaySettings& settings, QWidget* parent);
    // Re-creates the window with new settings; false, the old ones kept, on failure.
    static bool changeSettings(const DisplaySettings& settings);
    // Minimises the window if one exists.
    static void showMinimized();

    // Re-creates the window with full screen inverted; false when that failed or was refused.
    static bool toggleFullscreen();

    // The largest texture edge the device accepts and the smallest the engine makes.
    static int getMaxTextureSize();
    static int getMinTextureSize();
    // Whether quads are drawn textured rather than in the colour alone.
    static bool isTexturingEnabled();
    static void setTexturingEnabled(bool enabled);

    // The model-view transform stack and its local translations, rotations and scales.
    static void pushMatrix();
    static void popMatrix();
    static void translate(const Float3& v);
    static void translate(float x, float y, float z);
    static void rotate(float angleDegrees, const Float3& axis);
    static void rotate(float angleDegrees, float x, float y, float z);
    static void scale(const Float3& s);
    static void scale(float x, float y, float z);
    // The colour of everything drawn next.
    static void setColor(const Float4& c);
    static void setColor(float r, float g, float b, float a);
    // The colour as an array r, g, b, a, the form the game's code passes.
    static void setColor(const float rgba[4]);
    // Points, lines and axis-aligned quads in the current colour and transform.
    static void drawPoint(float x, float y);
    static void drawPoint(const Float2& p);
    static void drawLine(float x1, float y1, float x2, float y2);
    static void drawLine(const Float2& from, const Float2& to);
    static void drawTexturedQuad(const Float2& corner1, const Float2& corner2, const Float2& tex1,
                                 const Float2& tex2);
    static void drawQuad(const Float2& corner1, const Float2& corner2);
    // The corners as arrays x, y, the form the game's code passes.
    static void drawQuad(const float corner1[2], const float corner2[2]);
    // A texture of the render device made from the image, or null; wrapMode a
    // Texture::WrapMode value.
    static Texture* createTexture(const QString& name, QImage* image, bool smooth, int wrapMode);

private:
    RenderManager(int renderType, RenderSystem* system);
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    static RenderSystem* makeSystem(int renderType);

    static RenderManager* manager;

    int renderType;
    RenderSystem* system;
};
