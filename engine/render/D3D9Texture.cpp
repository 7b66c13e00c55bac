/*
 * Turns an image into a Direct3D 9 texture and hands it to the render system when it is bound. The
 * constructor checks the size, converts the pixels and uploads them, and marks the texture valid
 * only after all of that succeeded. Filtering and addressing are just stored here; bindTexture
 * sends them to the device.
 */
#include "engine/render/D3D9Texture.h"

#include "engine/render/D3D9RenderSystem.h"
#include "engine/render/ImageConversion.h"
#include "platform/d3d9/IDirect3DDevice9.h"
#include "platform/d3d9/IDirect3DTexture9.h"

#include <QImage>

#include <cstring>

D3D9Texture::D3D9Texture(const QString& name, QImage* image, bool smooth, int wrapMode,
                         D3D9RenderSystem* system)
    : Texture(name), system(system), device(system ? system->getDevice() : nullptr),
      smooth(smooth), wrapMode(wrapMode)
{
    if (!device || !image || !fitsDevice(*image))
        return;
    const QImage converted = convertedImage(*image, {QImage::Format_ARGB32});
    if (!upload(converted))
        return;
    // Size and memory are set only after the upload: 256 x 128 texels count as 131072 bytes.
    width = converted.width();
    height = converted.height();
    // Four bytes a texel, whatever the stride of the image's lines.
    memory = width * height * 4;
    valid = true;
}

D3D9Texture::~D3D9Texture()
{
    // If the texture is still bound, the render system's own reference keeps it alive.
    if (texture)
        texture->Release();
}

bool D3D9Texture::fitsDevice(const QImage& image) const
{
    return fitsSizeLimits(image.width(), image.height(), system->getMinTextureSize(),
                          system->getMaxTextureSize());
}

// Copies the rows of the ARGB32 image, whose bytes are already in A8R8G8B8 order, into a new
// managed texture.
bool D3D9Texture::upload(const QImage& image)
{
    if (FAILED(device->CreateTexture(image.width(), image.height(), 1, 0, D3DFMT_A8R8G8B8,
                                     D3DPOOL_MANAGED, &texture, nullptr))
        || !texture) {
        texture = nullptr;
        return false;
    }
    D3DLOCKED_RECT locked;
    // After a failure here the texture object remains, and the destructor releases it.
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0)))
        return false;
    const int rowBytes = image.width() * 4;
    // Copied row by row because the locked rows lie Pitch bytes apart, which may be more than
    // rowBytes.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, image.constScanLine(y),
                    rowBytes);
    return SUCCEEDED(texture->UnlockRect(0));
}

void D3D9Texture::bind()
{
    if (device)
        system->bindTexture(texture, smooth, wrapMode);
}
