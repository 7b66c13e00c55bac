#pragma once

// Shared set-up of the OpenGL back-end tests, which need a real X server (Xvfb) since the
// offscreen platform has no OpenGL context: the platform layer, the render facade of type 0
// with a texture manager and a window shown on the X server, and frames drawn by a test
// function whose pixels are read back from the window's back buffer before it is swapped.

#include "../DrawingCases.h"

#include "engine/core/PlatformManager.h"
#include "engine/render/OpenGLWidget.h"
#include "support/ExposedWindow.h"

#include <QGuiApplication>

#include <dlfcn.h>

// Mesa's softpipe rasteriser rather than llvmpipe, chosen before main makes the application:
// llvmpipe compiles its shaders to machine code and registers their unwind tables, and with
// the address sanitizer's slow unwinder (fast_unwind_on_malloc=0, which a run asking for full
// allocation stacks sets) an allocation made during that registration deadlocks inside the
// unwinder. softpipe interprets its shaders. A driver chosen by the environment is kept.
// The driver is also kept loaded to the end of the process: what it keeps for the life of the
// process then stays reachable from its own data at the leak check, where an unloaded driver
// would leave it looking leaked.
inline const bool softpipeChosen = [] {
    if (qEnvironmentVariableIsEmpty("GALLIUM_DRIVER"))
        qputenv("GALLIUM_DRIVER", "softpipe");
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

// The OpenGL window among the top-level widgets.
inline OpenGLWidget* findGLWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* gl = qobject_cast<OpenGLWidget*>(widget))
            return gl;
    return nullptr;
}

// Runs one frame of system with draw called on preRender(); returns the whole back buffer
// as drawn, read at postRender() (a null image when the frame did not run).
inline QImage drawGLFrame(RenderSystem* system, const std::function<void()>& draw,
                          float deltaTime = 0.01f)
{
    QImage frame;
    const QMetaObject::Connection drawing = QObject::connect(system, &RenderSystem::preRender, draw);
    const QMetaObject::Connection reading =
        QObject::connect(system, &RenderSystem::postRender, [&frame] {
            if (OpenGLWidget* window = findGLWindow())
                frame = window->grabFrameBuffer().convertToFormat(QImage::Format_RGB32);
        });
    system->render(deltaTime);
    QObject::disconnect(drawing);
    QObject::disconnect(reading);
    return frame;
}

// The render facade on the OpenGL back-end with the platform layer, a texture manager and a
// windowed 256 x 256 window exposed on the X server.
class OpenGLTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run inside xvfb-run";
        PlatformManager::create();
        ASSERT_TRUE(RenderManager::create(RenderManager::OpenGL));
        TextureManager::create(false);
        ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(256, 256, 32, false), nullptr));
        ASSERT_TRUE(waitUntilExposed(window()));
    }

    void TearDown() override
    {
        TextureManager::destroy();
        RenderManager::destroy();
        PlatformManager::destroy();
    }

    static OpenGLRenderSystem* system()
    {
        return static_cast<OpenGLRenderSystem*>(RenderManager::getRenderSystem());
    }

    static OpenGLWidget* window() { return findGLWindow(); }

    static QImage drawFrame(const std::function<void()>& draw, float deltaTime = 0.01f)
    {
        return drawGLFrame(system(), draw, deltaTime);
    }

    // Adds the image as a texture under name and fails the test when it is refused.
    static void addTexture(const QString& name, QImage image, bool smooth = false, int wrapMode = 0)
    {
        ASSERT_TRUE(TextureManager::addTexture(name, &image, smooth, wrapMode)) << qPrintable(name);
    }
};
