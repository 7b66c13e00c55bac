/*
 * Forwards static window, settings and drawing calls to the one render system that create makes
 * and destroy deletes. The facade and its back-end hang on a single static pointer, so the
 * forwarding methods ask getRenderSystem first and fall back to a neutral result when it gives
 * null. Nothing is remembered here: a title, cursor or font set before create is lost, while one
 * set between create and createWindow is kept by the render system. A program therefore calls
 * create first, then createWindow, and destroy last.
 */
#include "engine/render/RenderManager.h"

#include "engine/render/D3D9RenderSystem.h"
#include "engine/render/OpenGLRenderSystem.h"
#include "engine/render/RenderSystem.h"

RenderManager* RenderManager::manager = nullptr;

RenderManager::RenderManager(int renderType, RenderSystem* system)
    : renderType(renderType), system(system)
{
}

// The facade owns its render system; the destructor is private, so destroy is the way to end both.
RenderManager::~RenderManager()
{
    delete system;
}

RenderSystem* RenderManager::makeSystem(int renderType)
{
    if (renderType == Direct3D9)
        return new D3D9RenderSystem;
    if (renderType == OpenGL)
        return new OpenGLRenderSystem;
    // create has already turned other numbers away, so this is reached only if a new type is let
    // through there without a branch here.
    return nullptr;
}

bool RenderManager::create(int renderType)
{
    // The type is checked before anything is built: create(2) returns false and leaves manager
    // null, and a second create(0) leaves the running system alone.
    if (manager || (renderType != OpenGL && renderType != Direct3D9))
        return false;
    RenderSystem* system = makeSystem(renderType);
    if (!system)
        return false;
    // manager is set only after the system's constructor has finished, so facade calls made during
    // construction still find no render system.
    manager = new RenderManager(renderType, system);
    return true;
}

void RenderManager::destroy()
{
    // Deleting null does nothing, so destroy may be called twice or without a create. Clearing the
    // pointer is what lets a later create succeed.
    delete manager;
    manager = nullptr;
}

DisplaySettings RenderManager::getDesktopSettings()
{
    RenderSystem* s = getRenderSystem();
    return s ? s->getDesktopSettings() : DisplaySettings();
}

DisplaySettings RenderManager::getDisplaySettings()
{
    RenderSystem* s = getRenderSystem();
    return s ? s->getDisplaySettings() : DisplaySettings();
}

bool RenderManager::isShowFps()
{
    RenderSystem* s = getRenderSystem();
    return s && s->isShowFps();
}

void RenderManager::setShowFps(bool show)
{
    if (RenderSystem* s = getRenderSystem())
        s->setShowFps(show);
}

QString RenderManager::getWindowTitle()
{
    RenderSystem* s = getRenderSystem();
    return s ? s->getWindowTitle() : QString();
}

void RenderManager::setWindowTitle(const QString& title)
{
    if (RenderSystem* s = getRenderSystem())
        s->setWindowTitle(title);
}

void RenderManager::setFpsFont(FontInstance* font)
{
    if (RenderSystem* s = getRenderSystem())
        s->setFpsFont(font);
}

void RenderManager::setCursor(const QCursor& cursor)
{
    if (RenderSystem* s = getRenderSystem())
        s->setCursor(cursor);
}

void RenderManager::render(float deltaTime)
{
    // deltaTime must be in seconds, because the frame-rate counter in RenderSystem ends its window
    // once the sum passes 1.0.
    if (RenderSystem* s = getRenderSystem())
        s->render(deltaTime);
}

bool RenderManager::createWindow(const DisplaySettings& settings, QWidget* parent)
{
    RenderSystem* s = getRenderSystem();
    // False stands both for a missing render system and for a window that could not be opened.
    return s && s->createWindow(settings, parent);
}

bool RenderManager::changeSettings(const DisplaySettings& settings)
{
    RenderSystem* s = getRenderSystem();
    return s && s->changeSettings(settings);
}

void RenderManager::showMinimized()
{
    if (RenderSystem* s = getRenderSystem())
        s->showMinimized();
}

bool RenderManager::toggleFullscreen()
{
    RenderSystem* s = getRenderSystem();
    // The render system inverts fullScreen in a copy of its settings and hands that to
    // changeSettings, so this fails wherever changeSettings would.
    return s && s->toggleFullscreen();
}

int RenderManager::getMaxTextureSize()
{
    RenderSystem* s = getRenderSystem();
    return s ? s->getMaxTextureSize() : 0;
}

int RenderManager::getMinTextureSize()
{
    RenderSystem* s = getRenderSystem();
    return s ? s->getMinTextureSize() : 0;
}

bool RenderManager::isTexturingEnabled()
{
    RenderSystem* s = getRenderSystem();
    return s && s->isTexturingEnabled();
}

void RenderManager::setTexturingEnabled(bool enabled)
{
    if (RenderSystem* s = getRenderSystem())
        s->setTexturingEnabled(enabled);
}

void RenderManager::pushMatrix()
{
    if (RenderSystem* s = getRenderSystem())
        s->pushMatrix();
}

void RenderManager::popMatrix()
{
    if (RenderSystem* s = getRenderSystem())
        s->popMatrix();
}

void RenderManager::translate(const Float3& v)
{
    if (RenderSystem* s = getRenderSystem())
        s->translate(v);
}

void RenderManager::translate(float x, float y, float z)
{
    if (RenderSystem* s = getRenderSystem())
        s->translate(x, y, z);
}

void RenderManager::rotate(float angleDegrees, const Float3& axis)
{
    if (RenderSystem* s = getRenderSystem())
        s->rotate(angleDegrees, axis);
}

void RenderManager::rotate(float angleDegrees, float x, float y, float z)
{
    if (RenderSystem* s = getRenderSystem())
        s->rotate(angleDegrees, x, y, z);
}

void RenderManager::scale(const Float3& v)
{
    if (RenderSystem* s = getRenderSystem())
        s->scale(v);
}

void RenderManager::scale(float x, float y, float z)
{
    if (RenderSystem* s = getRenderSystem())
        s->scale(x, y, z);
}

void RenderManager::setColor(const Float4& c)
{
    if (RenderSystem* s = getRenderSystem())
        s->setColor(c);
}

void RenderManager::setColor(float r, float g, float b, float a)
{
    if (RenderSystem* s = getRenderSystem())
        s->setColor(r, g, b, a);
}

void RenderManager::setColor(const float rgba[4])
{
    // The array arrives as a bare pointer, so the caller must supply four floats. The null check
    // is left to the overload called here.
    setColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void RenderManager::drawPoint(float x, float y)
{
    if (RenderSystem* s = getRenderSystem())
        s->drawPoint(x, y);
}

void RenderManager::drawPoint(const Float2& p)
{
    if (RenderSystem* s = getRenderSystem())
        s->drawPoint(p);
}

void RenderManager::drawLine(float x1, float y1, float x2, float y2)
{
    if (RenderSystem* s = getRenderSystem())
        s->drawLine(x1, y1, x2, y2);
}

void RenderManager::drawLine(const Float2& from, const Float2& to)
{
    if (RenderSystem* s = getRenderSystem())
        s->drawLine(from, to);
}

void RenderManager::drawTexturedQuad(const Float2& corner1, const Float2& corner2,
                                     const Float2& tex1, const Float2& tex2)
{
    if (RenderSystem* s = getRenderSystem())
        s->drawTexturedQuad(corner1, corner2, tex1, tex2);
}

void RenderManager::drawQuad(const Float2& corner1, const Float2& corner2)
{
    if (RenderSystem* s = getRenderSystem())
        s->drawQuad(corner1, corner2);
}

void RenderManager::drawQuad(const float corner1[2], const float corner2[2])
{
    drawQuad(Float2{corner1[0], corner1[1]}, Float2{corner2[0], corner2[1]});
}

Texture* RenderManager::createTexture(const QString& name, QImage* image, bool smooth,
                                      int wrapMode)
{
    RenderSystem* s = getRenderSystem();
    // Without a render system the image is not touched and stays with the caller, as it does when
    // the back-end returns null.
    return s ? s->createTexture(name, image, smooth, wrapMode) : nullptr;
}
