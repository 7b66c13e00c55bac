#pragma once

#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/IUnknown.h"

#include <cstdint>
#include <vector>

class IDirect3DDevice9;

// A texture of one level in A8R8G8B8 or X8R8G8B8 memory (4 bytes a texel, in memory order
// blue, green, red, alpha), made by IDirect3DDevice9::CreateTexture in the managed pool, so it
// survives a device reset. It holds a reference to its device.
class IDirect3DTexture9 : public IUnknown
{
public:
    // The number of levels: 1.
    DWORD GetLevelCount();

    // The description of level 0. D3DERR_INVALIDCALL for another level or a null desc.
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);

    // Locks level 0, or the given rectangle of it, for reading and writing: lockedRect gets
    // the row pitch (width × 4 bytes) and the address of the rectangle's first texel. Flags
    // are accepted and ignored. D3DERR_INVALIDCALL for another level, a level locked already,
    // a null lockedRect or a rectangle outside the level.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags);

    // Unlocks a locked level. D3DERR_INVALIDCALL for another level or one not locked.
    HRESULT UnlockRect(UINT level);

    // The device, with a reference added for the caller.
    HRESULT GetDevice(IDirect3DDevice9** result);

    // The texels for the device's sampler: width × height values 0xAARRGGBB, row by row.
    const std::uint32_t* texels() const { return texelData.data(); }
    UINT width() const { return widthInTexels; }
    UINT height() const { return heightInTexels; }
    D3DFORMAT format() const { return texelFormat; }
    // True when every texel reads with alpha 255 (always for X8R8G8B8); false while locked.
    bool opaque() const { return allOpaque; }

private:
    friend class IDirect3DDevice9;
    IDirect3DTexture9(IDirect3DDevice9* owner, UINT width, UINT height, D3DFORMAT format);
    ~IDirect3DTexture9() override;

    IDirect3DDevice9* device;
    UINT widthInTexels;
    UINT heightInTexels;
    D3DFORMAT texelFormat;
    bool locked = false;
    bool allOpaque = false;
    std::uint64_t version; // of the texels, from the device (newTextureVersion)
    std::vector<std::uint32_t> texelData;
};
