#include "platform/d3d9/IDirect3DTexture9.h"

#include "platform/d3d9/IDirect3DDevice9.h"

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* device, UINT width, UINT height,
                                     D3DFORMAT format)
    : m_device(device),
      m_width(width),
      m_height(height),
      m_format(format),
      m_texels(std::size_t(width) * height, 0u)
{
    m_device->AddRef();
}

IDirect3DTexture9::~IDirect3DTexture9()
{
    m_device->unbindTexture(this);
    m_device->Release();
}

DWORD IDirect3DTexture9::GetLevelCount()
{
    return 1;
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level != 0 || !desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{m_format, 0, D3DPOOL_MANAGED, m_width, m_height};
    return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect,
                                    DWORD flags)
{
    if (level != 0 || m_locked || !lockedRect)
        return D3DERR_INVALIDCALL;
    m_device->finishDrawingFrom(this); // queued draws read the texels as they are now
    LONG left = 0;
    LONG top = 0;
    if (rect) {
        const bool inside = rect->left >= 0 && rect->top >= 0 && rect->left < rect->right
                            && rect->top < rect->bottom && rect->right <= LONG(m_width)
                            && rect->bottom <= LONG(m_height);
        if (!inside)
            return D3DERR_INVALIDCALL;
        left = rect->left;
        top = rect->top;
    }
    lockedRect->Pitch = int(m_width * 4);
    lockedRect->pBits = m_texels.data() + std::size_t(top) * m_width + left;
    m_locked = true;
    return D3D_OK;
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level)
{
    if (level != 0 || !m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

HRESULT IDirect3DTexture9::GetDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}
