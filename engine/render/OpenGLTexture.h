#pragma once

#include "engine/render/Texture.h"

#include <QPointer>

class OpenGLRenderSystem;
class QGLWidget;
class QImage;

// A texture of the OpenGL back-end: one GL_TEXTURE_2D level holding the image as RGBA bytes,
// with its filtering (linear when smooth, else nearest, no mipmaps) and addressing (wrapMode 0
// clamp, 1 repeat, 2 mirrored repeat where the context has it, anything else clamp) set once
// on the texture object, which keeps them.
class OpenGLTexture : public Texture
{
public:
    // Makes the texture object from the image (read, never kept) in the context of the system's
    // render window. The texture stays invalid without a window, when a side of the image is
    // not a power of two between the system's smallest and largest texture size, or when the
    // upload raises an OpenGL error; its texture name is then deleted again.
    OpenGLTexture(const QString& name, QImage* image, bool smooth, int wrapMode,
                  OpenGLRenderSystem* system);

    // Deletes the texture name while the window whose context holds it exists; with the
    // window the context and all its textures are gone already.
    ~OpenGLTexture() override;

    // Binds the texture to GL_TEXTURE_2D.
    void bind() override;

    // The OpenGL texture name; 0 when the texture is invalid.
    unsigned getTextureId() const;

private:
    bool upload(const QImage& converted, bool smooth, int wrapParameter);
    void deleteTextureName();

    QPointer<QGLWidget> window;
    unsigned textureId = 0;
};
