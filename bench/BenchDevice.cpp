/*
 * Sets up a windowed Direct3D 9 device for drawing quads in pixel coordinates and turns images
 * into its textures. The constructor fixes the state shared by all quads, leaving callers to set
 * what varies, such as texture, filter and world transform. The object owns the device and its
 * window, while textures belong to whoever asked for them.
 */
#include "BenchDevice.h"

#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"

#include <QImage>

#include <cstring>

BenchDevice::BenchDevice(QSize size)
{
    window.resize(size);
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = UINT(size.width());
    parameters.BackBufferHeight = UINT(size.height());
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = &window;
    parameters.Windowed = TRUE;
    // Frames as fast as the device draws them, not one a refresh.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &window,
                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device3D);
    device3D->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device3D->SetRenderState(D3DRS_LIGHTING, FALSE);
    device3D->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device3D->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device3D->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // By default the stage takes the texture's alpha alone, and a tint's alpha would have no
    // effect.
    device3D->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device3D->SetFVF(quadVertexFormat);
    D3DXMATRIX projection;
    // Bottom is the height and top is 0, so y grows downwards: in a 1024 x 768 frame (0, 0) maps
    // to clip (-1, 1) and (1024, 768) to (1, -1).
    D3DXMatrixOrthoOffCenterRH(&projection, 0.0f, float(size.width()), float(size.height()), 0.0f,
                               -100.0f, 0.0f);
    device3D->SetTransform(D3DTS_PROJECTION, &projection);
    device3D->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device3D->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
}

BenchDevice::~BenchDevice()
{
    device3D->Release();
    direct3D->Release();
}

IDirect3DTexture9* BenchDevice::makeTexture(const QImage& image)
{
    IDirect3DTexture9* texture = nullptr;
    device3D->CreateTexture(UINT(image.width()), UINT(image.height()), 1, 0, D3DFMT_A8R8G8B8,
                            D3DPOOL_MANAGED, &texture, nullptr);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    // Copied row by row since the pitch may exceed the row's own bytes, 256 for an image 64 pixels
    // wide. The image must have 4 bytes per pixel.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, image.constScanLine(y),
                    std::size_t(image.width()) * 4);
    texture->UnlockRect(0);
    return texture;
}
