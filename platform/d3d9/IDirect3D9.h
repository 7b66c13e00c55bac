#pragma once

#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/IUnknown.h"

class IDirect3DDevice9;

// The entry object of the software Direct3D 9 implementation: one adapter (the primary
// screen), whose display mode is the desktop's in X8R8G8B8, and one device type that renders in
// software. Made by Direct3DCreate9.
class IDirect3D9 : public IUnknown
{
public:
    // The number of adapters: 1.
    UINT GetAdapterCount();

    // The desktop mode of the adapter: the primary screen's size, 60 Hz, D3DFMT_X8R8G8B8.
    // D3DERR_INVALIDCALL for another adapter or a null mode.
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);

    // The capabilities of the device type on the adapter (HAL and REF describe the same
    // software device). D3DERR_INVALIDCALL for another adapter, another type or null caps.
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps);

    // Makes a device that draws for focusWindow (or the parameters' hDeviceWindow when set).
    // The back buffer takes the parameters' size; a windowed buffer of width or height 0 takes
    // the window's size, which is written back into the parameters. D3DERR_INVALIDCALL, with
    // *device null, for another adapter or device type, no window, a back buffer format other
    // than X8R8G8B8 or A8R8G8B8 (or UNKNOWN when windowed), a full-screen buffer of size 0,
    // multisampling or more than one back buffer; D3DERR_DEVICELOST while the display is taken
    // (d3d9SetDisplayTaken). The device holds a reference to this object.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentationParameters, IDirect3DDevice9** device);

private:
    friend IDirect3D9* Direct3DCreate9(UINT sdkVersion);
    IDirect3D9() = default;
};

// Makes the Direct3D 9 object; null unless sdkVersion is D3D_SDK_VERSION.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);
