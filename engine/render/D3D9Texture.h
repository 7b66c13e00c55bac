#pragma once

#include "engine/render/Texture.h"

class D3D9RenderSystem;
class IDirect3DDevice9;
class IDirect3DTexture9;
class QImage;

// A texture of the Direct3D 9 back-end: one managed A8R8G8B8 level holding the image, with
// its own filtering (linear when smooth, else nearest) and addressing (wrapMode 0 clamp,
// 1 repeat, 2 mirrored repeat, anything else clamp), applied whenever it is bound.
class D3D9Texture : public Texture
{
public:
    // Makes the device texture from the image (read, never kept). The texture stays invalid
    // without a device, when a side of the image is not a power of two between the system's
    // smallest and largest texture size, or when the device refuses it.
    D3D9Texture(const QString& name, QImage* image, bool smooth, int wrapMode,
                D3D9RenderSystem* system);

    // Releases the device texture.
    ~D3D9Texture() override;

    // Makes this texture current on stage 0 with its own sampler states.
    void bind() override;

private:
    bool fitsDevice(const QImage& image) const;
    bool upload(const QImage& image);

    D3D9RenderSystem* system;
    IDirect3DDevice9* device;
    IDirect3DTexture9* texture = nullptr;
    bool smooth;
    int wrapMode;
};
