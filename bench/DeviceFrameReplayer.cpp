#include "DeviceFrameReplayer.h"

#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"

#include <cstring>

using namespace bench;

DeviceFrameReplayer::DeviceFrameReplayer(const RecordedFrame& frame, QSize size) : recorded(frame)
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
    direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &window,
                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetFVF(quadVertexFormat);
    D3DXMATRIX projection;
    D3DXMatrixOrthoOffCenterRH(&projection, 0.0f, float(size.width()), float(size.height()), 0.0f,
                               -100.0f, 0.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    for (const QImage& image : frame.textures)
        textures.push_back(makeTexture(image));
}

DeviceFrameReplayer::~DeviceFrameReplayer()
{
    for (IDirect3DTexture9* texture : textures)
        texture->Release();
    device->Release();
    direct3D->Release();
}

IDirect3DTexture9* DeviceFrameReplayer::makeTexture(const QImage& image)
{
    IDirect3DTexture9* texture = nullptr;
    device->CreateTexture(UINT(image.width()), UINT(image.height()), 1, 0, D3DFMT_A8R8G8B8,
                          D3DPOOL_MANAGED, &texture, nullptr);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, image.constScanLine(y),
                    std::size_t(image.width()) * 4);
    texture->UnlockRect(0);
    return texture;
}

void DeviceFrameReplayer::draw()
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    for (const RecordedQuad& quad : recorded.quads) {
        setQuadState(quad);
        drawQuad(quad);
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

const QImage& DeviceFrameReplayer::frame()
{
    return device->lastPresentedFrame();
}

void DeviceFrameReplayer::setQuadState(const RecordedQuad& quad)
{
    if (quad.texture != boundTexture) {
        if (boundTexture == noneSet || (quad.texture < 0) != (boundTexture < 0))
            device->SetTextureStageState(0, D3DTSS_COLOROP,
                                         quad.texture < 0 ? D3DTOP_DISABLE : D3DTOP_MODULATE);
        device->SetTexture(0, quad.texture < 0 ? nullptr : textures[std::size_t(quad.texture)]);
        boundTexture = quad.texture;
    }
    if (quad.smooth != boundSmooth) {
        const DWORD filter = quad.smooth ? D3DTEXF_LINEAR : D3DTEXF_POINT;
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        boundSmooth = quad.smooth;
    }
}

void DeviceFrameReplayer::drawQuad(const RecordedQuad& quad)
{
    const QSize size = quad.texture < 0 ? QSize(1, 1) : recorded.textures[std::size_t(quad.texture)].size();
    QuadVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // QPainter's pixel space back to the device's, whose pixel centres are integer points.
        vertices[i] = QuadVertex{float(quad.corners[i].x() - 0.5), float(quad.corners[i].y() - 0.5), 0.0f,
                                 quad.colour, float(quad.texels[i].x() / size.width()),
                                 float(quad.texels[i].y() / size.height())};
    }
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(QuadVertex));
}
