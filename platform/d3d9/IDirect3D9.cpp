/*
 * Describes the one software adapter and creates devices on it. The query methods fill in the
 * caller's struct, while CreateDevice checks its arguments, completes the presentation parameters
 * and builds a device from them. Failed checks return an error code before any device is made.
 */
#include "platform/d3d9/IDirect3D9.h"

#include "platform/d3d9/D3D9Display.h"
#include "platform/d3d9/IDirect3DDevice9.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr DWORD maxTextureSize = 4096;

bool isKnownDevice(UINT adapter, D3DDEVTYPE deviceType)
{
    return adapter == D3DADAPTER_DEFAULT
           && (deviceType == D3DDEVTYPE_HAL || deviceType == D3DDEVTYPE_REF);
}

} // namespace

UINT IDirect3D9::GetAdapterCount()
{
    return 1;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != D3DADAPTER_DEFAULT || !mode)
        return D3DERR_INVALIDCALL;
    // Without a primary screen a size of 1024 by 768 is reported, so that callers still get a
    // usable mode.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    *mode = D3DDISPLAYMODE{UINT(size.width()), UINT(size.height()), 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps)
{
    if (!isKnownDevice(adapter, deviceType) || !caps)
        return D3DERR_INVALIDCALL;
    *caps = D3DCAPS9{};
    // The struct was zeroed first, so capabilities not set below read as absent.
    caps->DeviceType = deviceType;
    caps->AdapterOrdinal = adapter;
    caps->TextureCaps = D3DPTEXTURECAPS_ALPHA;
    caps->MaxTextureWidth = maxTextureSize;
    caps->MaxTextureHeight = maxTextureSize;
    caps->MaxTextureAspectRatio = maxTextureSize;
    caps->MaxPrimitiveCount = 0xFFFFF;
    caps->MaxVertexIndex = 0xFFFFF;
    caps->MaxStreams = 1;
    caps->MaxSimultaneousTextures = 1;
    caps->MaxTextureBlendStages = 1;
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow,
                                 DWORD behaviorFlags, D3DPRESENT_PARAMETERS* presentationParameters,
                                 IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!isKnownDevice(adapter, deviceType) || !presentationParameters)
        return D3DERR_INVALIDCALL;
    // checkParameters also writes missing sizes and the format into the caller's struct, so it
    // must run before the device is built from it.
    if (!IDirect3DDevice9::checkParameters(presentationParameters, focusWindow))
        return D3DERR_INVALIDCALL;
    // Tested after the arguments, so a faulty call gets D3DERR_INVALIDCALL even while the display
    // is taken.
    if (d3d9IsDisplayTaken())
        return D3DERR_DEVICELOST;
    HWND window = presentationParameters->hDeviceWindow ? presentationParameters->hDeviceWindow
                                                        : focusWindow;
    *device = new IDirect3DDevice9(this, window, *presentationParameters);
    return D3D_OK;
}

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return new IDirect3D9();
}
