#include "engine/render/OpenGLTexture.h"

#include "engine/render/ImageConversion.h"
#include "engine/render/OpenGLRenderSystem.h"

#include <QGLWidget>
#include <QImage>

OpenGLTexture::OpenGLTexture(const QString& name, QImage* image, bool smooth, int wrapMode,
                             OpenGLRenderSystem* system)
    : Texture(name), window(system ? system->getGLWidget() : nullptr)
{
    if (!window || !image
        || !fitsSizeLimits(image->width(), image->height(), system->getMinTextureSize(),
                           system->getMaxTextureSize()))
        return;
    window->makeCurrent();
    // RGBA bytes with the rows bottom-up: texture coordinate (0, 0) is the image's
    // bottom-left corner. Qt's own conversion to ARGB32 first would use its thread pool.
    const QImage converted =
        QGLWidget::convertToGLFormat(convertedImage(*image, {QImage::Format_ARGB32}));
    if (!upload(converted, smooth, system->wrapParameter(wrapMode))) {
        deleteTextureName();
        return;
    }
    width = converted.width();
    height = converted.height();
    memory = int(image->sizeInBytes());
    valid = true;
}

OpenGLTexture::~OpenGLTexture()
{
    deleteTextureName();
}

// Uploads the converted image into a new texture name; false when OpenGL reports an error.
// The binding of GL_TEXTURE_2D is left as it was.
bool OpenGLTexture::upload(const QImage& converted, bool smooth, int wrapParameter)
{
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    textureId = id;
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, converted.width(), converted.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, converted.constBits());
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapParameter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapParameter);
    glPopAttrib();
    return glGetError() == GL_NO_ERROR;
}

void OpenGLTexture::deleteTextureName()
{
    if (!textureId || !window)
        return;
    window->makeCurrent();
    const GLuint id = textureId;
    glDeleteTextures(1, &id);
    textureId = 0;
}

void OpenGLTexture::bind()
{
    if (valid && window)
        glBindTexture(GL_TEXTURE_2D, textureId);
}

unsigned OpenGLTexture::getTextureId() const
{
    return textureId;
}
