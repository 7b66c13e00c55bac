/*
 * Stores a texture's texels in one array, which callers reach through a raw pointer between
 * LockRect and UnlockRect. Both calls take a new version number from the device and tell it of the
 * change. The device reference taken at construction is held until destruction, so the pointer
 * stays valid in every method.
 */
#include "platform/d3d9/IDirect3DTexture9.h"

#include "platform/d3d9/IDirect3DDevice9.h"

#include <algorithm>

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* owner, UINT width, UINT height,
                                     D3DFORMAT format)
    : device(owner),
      widthInTexels(width),
      heightInTexels(height),
      texelFormat(format),
      version(owner->newTextureVersion()),
      texelData(std::size_t(width) * height, 0u)
{
    device->AddRef();
}

IDirect3DTexture9::~IDirect3DTexture9()
{
    // Must come before Release, which may delete the device.
    device->unbindTexture(this);
    device->Release();
}

DWORD IDirect3DTexture9::GetLevelCount()
{
    return 1;
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level != 0 || !desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{texelFormat, 0, D3DPOOL_MANAGED, widthInTexels, heightInTexels};
    return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect,
                                    DWORD flags)
{
    if (level != 0 || locked || !lockedRect)
        return D3DERR_INVALIDCALL;
    device->finishDrawingFrom(this); // queued draws read the texels as they are now
    LONG left = 0;
    LONG top = 0;
    if (rect) {
        const bool inside = rect->left >= 0 && rect->top >= 0 && rect->left < rect->right
                            && rect->top < rect->bottom && rect->right <= LONG(widthInTexels)
                            && rect->bottom <= LONG(heightInTexels);
        if (!inside)
            return D3DERR_INVALIDCALL;
        left = rect->left;
        top = rect->top;
    }
    lockedRect->Pitch = int(widthInTexels * 4);
    // Counts in texels, not bytes: at width 64, a rectangle at left 3, top 2 starts at texel 2 ×
    // 64 + 3 = 131.
    lockedRect->pBits = texelData.data() + std::size_t(top) * widthInTexels + left;
    locked = true;
    allOpaque = false;
    version = device->newTextureVersion();
    device->textureChanged(this);
    return D3D_OK;
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level)
{
    if (level != 0 || !locked)
        return D3DERR_INVALIDCALL;
    locked = false;
    // X8R8G8B8 needs no scan; otherwise the comparison holds just when the top byte is 255:
    // 0xFF000000 passes, 0xFEFFFFFF fails.
    allOpaque = texelFormat == D3DFMT_X8R8G8B8
                || std::all_of(texelData.begin(), texelData.end(),
                               [](std::uint32_t texel) { return texel >= 0xFF000000u; });
    // A second new version, as the caller may have written texels since LockRect took the first.
    version = device->newTextureVersion();
    device->textureChanged(this);
    return D3D_OK;
}

HRESULT IDirect3DTexture9::GetDevice(IDirect3DDevice9** result)
{
    if (!result)
        return D3DERR_INVALIDCALL;
    device->AddRef();
    *result = device;
    return D3D_OK;
}
