#pragma once

// Shared set-up of the render tests: a Direct3D 9 render system made through the facade with a
// texture manager, a window of a chosen size, and frames drawn by a test function whose
// presented pixels come back as an image.

#include "engine/render/D3D9RenderSystem.h"
#include "engine/render/OpenGLRenderSystem.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextureManager.h"
#include "platform/d3d9/D3D9.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The test-only friend of RenderSystem: sets and reads the state that only the desktop and
// the back-end's own display changes move.
class RenderSystemTestAccess
{
public:
    static void setDesktop(RenderSystem& system, const DisplaySettings& desktop)
    {
        system.desktopSettings = desktop;
    }
    static QWidget* window(const RenderSystem& system) { return system.window; }
    static bool isChangingDisplay(const RenderSystem& system) { return system.changingDisplay; }
    static void setChangingDisplay(RenderSystem& system, bool changing)
    {
        system.changingDisplay = changing;
    }
    // Makes the OpenGL back-end act as on a context older than OpenGL 1.4.
    static void withoutMirroredRepeat(OpenGLRenderSystem& system)
    {
        system.mirroredRepeat = false;
    }
};

// Counts the emissions of a signal from now on.
template <typename Sender, typename Signal>
std::shared_ptr<int> countSignal(Sender* sender, Signal signal)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}

// The render window the facade's system made, found among the top-level widgets.
inline QWidget* findRenderWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("D3D9Widget"))
            return widget;
    return nullptr;
}

// Sends the render window a mouse event at the position: the left button for presses,
// releases and double clicks, no button for moves.
inline void sendMouse(QWidget* window, QEvent::Type type, const QPoint& position)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, window->mapToGlobal(position), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// Sends the render window a key event of the key (A unless said otherwise).
inline void sendKey(QWidget* window, QEvent::Type type, int key = Qt::Key_A)
{
    QKeyEvent event(type, key, Qt::NoModifier, "a");
    QApplication::sendEvent(window, &event);
}

// An image whose every pixel differs from its neighbours: red from x, green from y, blue from
// both, opaque.
inline QImage patternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 4 % 256, y * 8 % 256, (x + y) * 2 % 256, 255));
    return image;
}

// The colour of a pixel of a frame, without its alpha.
inline QRgb pixel(const QImage& frame, int x, int y)
{
    return frame.pixel(x, y) & 0xFFFFFF;
}

inline QImage solidImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The render facade with a texture manager and a windowed 256 x 256 window.
class RenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RenderManager::create(1));
        TextureManager::create(false);
        ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(256, 256, 32, false), nullptr));
    }

    void TearDown() override
    {
        TextureManager::destroy();
        RenderManager::destroy();
    }

    static D3D9RenderSystem* system()
    {
        return static_cast<D3D9RenderSystem*>(RenderManager::getRenderSystem());
    }

    static IDirect3DDevice9* device() { return system()->getDevice(); }

    // Runs one frame of deltaTime seconds with draw called on preRender(); returns the frame
    // last presented (unchanged when this frame presented nothing).
    static QImage drawFrame(const std::function<void()>& draw, float deltaTime = 0.01f)
    {
        return renderFrame(draw, deltaTime).copy();
    }

    // The same without a copy: the device's own presented frame, valid until the next frame.
    // For tests that look at many large frames, where the copies would cost more than drawing.
    static const QImage& renderFrame(const std::function<void()>& draw, float deltaTime = 0.01f)
    {
        static const QImage none;
        const QMetaObject::Connection connection =
            QObject::connect(system(), &RenderSystem::preRender, draw);
        RenderManager::render(deltaTime);
        QObject::disconnect(connection);
        return device() ? device()->lastPresentedFrame() : none;
    }

    // Adds the image as a texture under name and fails the test when it is refused.
    static void addTexture(const QString& name, QImage image, bool smooth = false, int wrapMode = 0)
    {
        ASSERT_TRUE(TextureManager::addTexture(name, &image, smooth, wrapMode)) << qPrintable(name);
    }
};
