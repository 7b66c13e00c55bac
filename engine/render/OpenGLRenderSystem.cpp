/*
 * Runs a window with an OpenGL context and turns drawing calls into immediate OpenGL calls on it.
 * createWindow makes the widget, switches the display mode if needed and sets up the context;
 * render then repaints the widget, whose painting drives setupProjection and the frame. The
 * drawing methods do nothing until a window exists, and they act on whichever context is current.
 * Fixed state such as blending and the client arrays is set once per window, while the viewport
 * and matrices are renewed for each frame.
 */
#include "engine/render/OpenGLRenderSystem.h"

#include "engine/core/Logger.h"
#include "engine/core/PlatformManager.h"
#include "engine/render/OpenGLTexture.h"
#include "engine/render/OpenGLWidget.h"

#include <QGLFormat>

#include <cstdio>

OpenGLRenderSystem::OpenGLRenderSystem() = default;

OpenGLRenderSystem::~OpenGLRenderSystem()
{
    PlatformManager::restoreDisplayMode();
}

QGLWidget* OpenGLRenderSystem::getGLWidget() const
{
    // The cast relies on createWindow adopting only widgets that makeWidget built.
    return static_cast<QGLWidget*>(getWindow());
}

bool OpenGLRenderSystem::hasWindow() const
{
    return getWindow() != nullptr;
}

void OpenGLRenderSystem::render(float deltaTime)
{
    // Stored before the repaint, because updateGL paints synchronously and the frame has run by
    // the time it returns.
    setFrameTime(deltaTime);
    QGLWidget* widget = getGLWidget();
    if (!widget)
        return;
    widget->updateGL();
    if (isPaced()) {
        // The rate is passed on for every paced frame, so a changed refresh rate counts from the
        // next wait. The wait follows the repaint and so delays the return, not the picture.
        swapPacer.setRefreshRate(refreshRate());
        swapPacer.tickAndWait();
    }
}

bool OpenGLRenderSystem::createWindow(const DisplaySettings& newSettings, QWidget* parent)
{
    if (hasWindow())
        return false;
    // Making and showing the window can raise focus changes; handleFocusChange ignores them while
    // this is set. Both exits below must clear it, or full-screen focus handling would stay off.
    creating = true;
    // This back-end's own display-mode switches reach the desktop at any time (on every focus
    // change in full screen), so the desktop record keeps what it read before the first window.
    ignoreDesktopChanges();
    // Must precede makeWidget, which reads the size and mode through getDisplaySettings.
    takeSettings(newSettings, parent);

    QGLFormat format;
    format.setDoubleBuffer(true);
    format.setDirectRendering(true);
    format.setSwapInterval(1);
    OpenGLWidget* widget = makeWidget(format, parent);
    if (!widget) {
        creating = false;
        return false;
    }
    // The window has to be adopted before setTexturingEnabled, which returns early while hasWindow
    // is false.
    adoptWindow(widget);
    widget->makeCurrent();

    const DisplaySettings settings = getDisplaySettings();
    if (settings.fullScreen)
        PlatformManager::setDisplayMode(true, settings.width, settings.height, settings.depth);
    setTexturingEnabled(true);
    // A window embedded in a parent gets a fixed size and is raised inside it; full-screen and
    // top-level windows go through showWindow.
    if (settings.fullScreen || !parent) {
        showWindow();
    } else {
        widget->setFixedSize(settings.width, settings.height);
        widget->raise();
        widget->activateWindow();
    }
    // Made current again after the showing steps, since initGL sets state on, and reads limits
    // from, whatever context is current.
    widget->makeCurrent();
    initGL();
    creating = false;
    return true;
}

// A widget of the wanted format, else one of the default format; null when neither has a
// usable context (a platform without OpenGL), since no OpenGL call could then be made.
OpenGLWidget* OpenGLRenderSystem::makeWidget(const QGLFormat& format, QWidget* parent)
{
    Qt::WindowFlags flags = renderWindowFlags() | Qt::WindowCloseButtonHint;
    const DisplaySettings settings = getDisplaySettings();
    for (const QGLFormat& candidate : {format, QGLFormat::defaultFormat()}) {
        auto* widget = new OpenGLWidget(this, candidate, settings.fullScreen, settings.width,
                                        settings.height, parent, flags);
        // A rejected widget is deleted before the next format is tried, so at most one exists at a
        // time.
        if (widget->isValid())
            return widget;
        delete widget;
    }
    return nullptr;
}

bool OpenGLRenderSystem::changeSettings(const DisplaySettings& newSettings)
{
    return recreateWindow(newSettings);
}

bool OpenGLRenderSystem::releaseDisplay()
{
    return PlatformManager::restoreDisplayMode();
}

void OpenGLRenderSystem::handleFocusChange(bool haveFocus)
{
    const DisplaySettings settings = getDisplaySettings();
    QWidget* window = getWindow();
    if (!settings.fullScreen || !window || creating)
        return;
    // haveFocus chooses between the game's mode and the desktop's. When the switch fails, the
    // window is left as it is.
    if (!PlatformManager::setDisplayMode(haveFocus, settings.width, settings.height,
                                         settings.depth))
        return;
    if (!haveFocus) {
        window->showMinimized();
        return;
    }
    window->move(0, 0);
    window->showFullScreen();
}

// Needs a current context. The two client arrays stay enabled from here on, so drawTexturedQuad
// only has to set its pointers.
void OpenGLRenderSystem::initGL()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_FLAT);
    glEnable(GL_TEXTURE_2D);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Kept so that getMaxTextureSize can answer without a current context.
    maxTextureSize = largest;
    mirroredRepeat =
        versionHasMirroredRepeat(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // A new context may differ in what it supports, so the fallback warning may appear once more
    // for it.
    mirroredFallbackLogged = false;
    setupProjection();
}

bool OpenGLRenderSystem::versionHasMirroredRepeat(const char* version)
{
    int major = 0, minor = 0;
    // "1.4.0" reads as 1 and 4 and passes, "1.3" fails, and "2.0" passes on its major number
    // alone. A null string or one without two leading numbers counts as having no support.
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    return major > 1 || (major == 1 && minor >= 4);
}

void OpenGLRenderSystem::setupProjection()
{
    auto* widget = static_cast<OpenGLWidget*>(getWindow());
    if (!widget)
        return;
    const DisplaySettings settings = getDisplaySettings();
    const QRect target = widget->frameRect();
    const qreal ratio = widget->devicePixelRatioF();
    // OpenGL counts viewport rows from the bottom of the window.
    glViewport(int(target.x() * ratio), int((widget->height() - target.bottom() - 1) * ratio),
               int(target.width() * ratio), int(target.height() * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing the height as the bottom and 0 as the top makes y grow downwards. The depth range
    // keeps z from 0 to 100, so flat drawing at z 0 lies just on the far plane and a move to
    // negative z clips it.
    glOrtho(0.0, settings.width, settings.height, 0.0, -100.0, 0.0);
    // Model-view must stay the selected matrix: the push, pop and transform methods act on the
    // current mode without choosing it.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

int OpenGLRenderSystem::wrapParameter(int wrapMode)
{
    switch (wrapMode) {
    case Texture::Repeat:
        return GL_REPEAT;
    case Texture::Mirror:
        if (mirroredRepeat)
            return GL_MIRRORED_REPEAT;
        if (!mirroredFallbackLogged) {
            Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                        "OpenGL before 1.4 has no mirrored repeat: mirrored textures repeat");
            mirroredFallbackLogged = true;
        }
        return GL_REPEAT;
    default:
        return GL_CLAMP;
    }
}

// Every frame starts from the bottom of the model-view stack with the identity, whatever the
// last frame left pushed, as on the Direct3D 9 back-end; unbalanced pushes would otherwise
// carry into later frames until the stack overflowed.
void OpenGLRenderSystem::beginFrame()
{
    if (!hasWindow())
        return;
    glClear(GL_COLOR_BUFFER_BIT);
    // The base matrix counts as 1, so a depth of 3 means two pops. Popping the base itself would
    // be a stack underflow error.
    GLint depth = 1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    for (; depth > 1; --depth)
        glPopMatrix();
    glLoadIdentity();
}

void OpenGLRenderSystem::endFrame()
{
    if (hasWindow())
        glFlush();
}

int OpenGLRenderSystem::getMaxTextureSize()
{
    // The stored limit outlives its window, so the window is checked first.
    return hasWindow() ? maxTextureSize : 0;
}

int OpenGLRenderSystem::getMinTextureSize()
{
    return 32;
}

bool OpenGLRenderSystem::isTexturingEnabled()
{
    return texturingEnabled;
}

void OpenGLRenderSystem::setTexturingEnabled(bool enabled)
{
    // Without a window the flag keeps its old value too, so isTexturingEnabled reports the last
    // setting that reached OpenGL.
    if (!hasWindow())
        return;
    texturingEnabled = enabled;
    if (enabled)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void OpenGLRenderSystem::pushMatrix()
{
    if (hasWindow())
        glPushMatrix();
}

void OpenGLRenderSystem::popMatrix()
{
    if (hasWindow())
        glPopMatrix();
}

void OpenGLRenderSystem::translate(const Float3& v)
{
    translate(v.x, v.y, v.z);
}

void OpenGLRenderSystem::translate(float x, float y, float z)
{
    if (hasWindow())
        glTranslatef(x, y, z);
}

void OpenGLRenderSystem::rotate(float angleDegrees, const Float3& axis)
{
    rotate(angleDegrees, axis.x, axis.y, axis.z);
}

void OpenGLRenderSystem::rotate(float angleDegrees, float x, float y, float z)
{
    if (hasWindow())
        glRotatef(angleDegrees, x, y, z);
}

void OpenGLRenderSystem::scale(const Float3& s)
{
    scale(s.x, s.y, s.z);
}

void OpenGLRenderSystem::scale(float x, float y, float z)
{
    if (hasWindow())
        glScalef(x, y, z);
}

void OpenGLRenderSystem::setColor(const Float4& c)
{
    setColor(c.x, c.y, c.z, c.w);
}

void OpenGLRenderSystem::setColor(float r, float g, float b, float a)
{
    if (hasWindow())
        glColor4f(r, g, b, a);
}

void OpenGLRenderSystem::drawPoint(float x, float y)
{
    if (!hasWindow())
        return;
    glBegin(GL_POINTS);
    glVertex2f(x, y);
    glEnd();
}

void OpenGLRenderSystem::drawPoint(const Float2& p)
{
    drawPoint(p.x, p.y);
}

void OpenGLRenderSystem::drawLine(float x1, float y1, float x2, float y2)
{
    if (!hasWindow())
        return;
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

void OpenGLRenderSystem::drawLine(const Float2& from, const Float2& to)
{
    drawLine(from.x, from.y, to.x, to.y);
}

void OpenGLRenderSystem::drawTexturedQuad(const Float2& c1, const Float2& c2, const Float2& t1,
                                          const Float2& t2)
{
    if (!hasWindow())
        return;
    // With corner 1 at the top left, the order is top left, bottom left, bottom right, top right,
    // which is counter-clockwise on screen and matches the front face set in initGL. The texture
    // corners must follow the same order.
    const GLfloat vertices[] = {c1.x, c1.y, c1.x, c2.y, c2.x, c2.y, c2.x, c1.y};
    const GLfloat coordinates[] = {t1.x, t1.y, t1.x, t2.y, t2.x, t2.y, t2.x, t1.y};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    // The arrays are local, which works because glDrawArrays reads client memory before it
    // returns. The pointers dangle afterwards, so each draw has to set them again.
    glDrawArrays(GL_QUADS, 0, 4);
}

void OpenGLRenderSystem::drawQuad(const Float2& corner1, const Float2& corner2)
{
    // Maps the whole texture: t counts upwards, so corner 1 at the top takes t 1 and corner 2 at
    // the bottom takes t 0.
    drawTexturedQuad(corner1, corner2, Float2{0.0f, 1.0f}, Float2{1.0f, 0.0f});
}

Texture* OpenGLRenderSystem::createTexture(const QString& name, QImage* image, bool smooth,
                                           int wrapMode)
{
    auto* texture = new OpenGLTexture(name, image, smooth, wrapMode, this);
    // The constructor cannot return a failure, so validity is asked afterwards and an unusable
    // texture is deleted here.
    if (texture->isValid())
        return texture;
    delete texture;
    return nullptr;
}
