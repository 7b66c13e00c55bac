#pragma once

#include "engine/render/RenderSystem.h"
#include "platform/display/FramePacer.h"

class OpenGLWidget;
class QGLFormat;
class QGLWidget;

// The OpenGL render back-end (render type 0). It draws with fixed-function OpenGL 1.1 into an
// OpenGLWidget, whose paintGL() runs the frame; the model-view matrix is OpenGL's own stack,
// every quad goes out as client vertex and texture-coordinate arrays, and full screen switches
// the display mode through the platform layer, restoring the desktop's mode while the window
// is inactive.
class OpenGLRenderSystem : public RenderSystem
{
public:
    OpenGLRenderSystem();

    // Restores the desktop's display mode before the base class deletes the window.
    ~OpenGLRenderSystem() override;

    // Stores the frame time and repaints the window at once (paintGL runs the frame). Paced,
    // a second frame within one refresh of the screen first waits for the next refresh, as
    // the buffer swap would wait for the retrace if the driver did (Mesa under Xvfb does not).
    void render(float deltaTime) override;
    bool createWindow(const DisplaySettings& settings, QWidget* parent) override;
    bool changeSettings(const DisplaySettings& settings) override;

    // Full screen only, and not while a window is being made: losing focus restores the
    // desktop mode and minimises the window, regaining it switches the mode again and shows
    // the window full screen.
    void handleFocusChange(bool haveFocus) override;

    // Clears to black and empties the model-view stack down to the identity.
    void beginFrame() override;
    // glFlush; the widget swaps the buffers after paintGL.
    void endFrame() override;

    // GL_MAX_TEXTURE_SIZE of the window's context; 0 without a window.
    int getMaxTextureSize() override;
    // 32.
    int getMinTextureSize() override;

    bool isTexturingEnabled() override;
    void setTexturingEnabled(bool enabled) override;

    void pushMatrix() override;
    void popMatrix() override;
    void translate(const Float3& v) override;
    void translate(float x, float y, float z) override;
    void rotate(float angleDegrees, const Float3& axis) override;
    void rotate(float angleDegrees, float x, float y, float z) override;
    void scale(const Float3& s) override;
    void scale(float x, float y, float z) override;
    void setColor(const Float4& c) override;
    void setColor(float r, float g, float b, float a) override;
    void drawPoint(float x, float y) override;
    void drawPoint(const Float2& p) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawLine(const Float2& from, const Float2& to) override;
    void drawTexturedQuad(const Float2& corner1, const Float2& corner2, const Float2& tex1,
                          const Float2& tex2) override;
    void drawQuad(const Float2& corner1, const Float2& corner2) override;

    // An OpenGLTexture in the window's context, or null when the image breaks the size rules
    // or the upload fails.
    Texture* createTexture(const QString& name, QImage* image, bool smooth,
                           int wrapMode) override;

    // Viewport on the frame's part of the window, projection of the frame's pixel grid (y
    // downwards), identity model-view matrix. Run at the start of every paintGL.
    void setupProjection();

    // The OpenGL wrap parameter of a wrap mode: GL_CLAMP for 0 and unknown modes, GL_REPEAT
    // for 1, GL_MIRRORED_REPEAT for 2 where the context has it (OpenGL 1.4), else GL_REPEAT
    // with a log line the first time.
    int wrapParameter(int wrapMode);

    // The render window as a QGLWidget, or null.
    QGLWidget* getGLWidget() const;

    // Whether an OpenGL version string ("major.minor..." as glGetString(GL_VERSION) gives it)
    // names OpenGL 1.4 or later, which has mirrored repeat.
    static bool versionHasMirroredRepeat(const char* version);

protected:
    // Restores the desktop's display mode; false when that fails.
    bool releaseDisplay() override;

private:
    // The tests' access to the mirrored-repeat support.
    friend class RenderSystemTestAccess;

    OpenGLWidget* makeWidget(const QGLFormat& format, QWidget* parent);
    void initGL();
    bool hasWindow() const;

    FramePacer swapPacer; // the refreshes that paced frames rest until

    // True while createWindow runs: activation changes then switch no display mode.
    bool creating = false;
    bool texturingEnabled = false;
    int maxTextureSize = 0;
    bool mirroredRepeat = false;
    bool mirroredFallbackLogged = false;
};
