/*
 * Gives each test a software Direct3D 9 device on a widget, with the states, textures and quads
 * that the drawing tests share. A test usually goes through makeTexture, bindTexture and drawQuad
 * and then reads the back buffer. createDevice first runs TearDown, so a test may call it again
 * for another size, but textures made before that are gone. Release goes from textures to device
 * to Direct3D, and null pointers are skipped so that tests can let go of objects themselves.
 */
#include "DeviceFixture.h"

#include <cstring>

void DeviceFixture::TearDown()
{
    // The list owns one reference to each texture. A test that releases a texture itself has to
    // take it off the list first, or it would be released twice.
    for (IDirect3DTexture9* texture : textures)
        texture->Release();
    textures.clear();
    if (device)
        device->Release();
    if (direct3D)
        direct3D->Release();
    device = nullptr;
    direct3D = nullptr;
    // The flag belongs to no device. Left set by a test that stopped early, it would make the next
    // CreateDevice fail with D3DERR_DEVICELOST.
    d3d9SetDisplayTaken(false);
}

void DeviceFixture::createDevice(int width, int height)
{
    TearDown();
    window.resize(width, height);
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(direct3D, nullptr);
    parameters = D3DPRESENT_PARAMETERS{};
    parameters.BackBufferWidth = UINT(width);
    parameters.BackBufferHeight = UINT(height);
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = &window;
    parameters.Windowed = TRUE;
    // Frames at once, drawn with the draw queue's thread count, which the tests set.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &window,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device),
              D3D_OK);
    // Comes last because the projection is built from the back buffer size in parameters and the
    // states need a device.
    setupBackEndStates();
}

// Reset brings the default states back, so a test that draws after a Reset has to call this again.
void DeviceFixture::setupBackEndStates()
{
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetFVF(quadVertexFormat);
    D3DXMATRIX projection;
    // Vertex positions become pixel coordinates with y pointing down: on a 32 x 32 buffer, (0, 0)
    // maps to clip (-1, 1) and (16, 16) to (0, 0).
    D3DXMatrixOrthoOffCenterRH(&projection, 0, float(parameters.BackBufferWidth),
                               float(parameters.BackBufferHeight), 0, -100, 0);
    device->SetTransform(D3DTS_PROJECTION, &projection);
}

IDirect3DTexture9* DeviceFixture::makeTexture(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(UINT(argb.width()), UINT(argb.height()), 1, 0, D3DFMT_A8R8G8B8,
                                    D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    // EXPECT_EQ records a failure and carries on, so a null texture has to be stopped here before
    // LockRect.
    if (!texture)
        return nullptr;
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Copied row by row because the texture's Pitch and the image's row length need not agree.
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, argb.constScanLine(y),
                    std::size_t(argb.width()) * 4);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    textures.push_back(texture);
    return texture;
}

void DeviceFixture::bindTexture(IDirect3DTexture9* texture, DWORD filter, DWORD address)
{
    device->SetTexture(0, texture);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, address);
}

std::vector<QuadVertex> DeviceFixture::quadVertices(const QRectF& corners, QPointF t1, QPointF t2,
                                                    D3DCOLOR colour)
{
    // QRectF's right and bottom are left + width and top + height, so QRectF(8, 0, 8, 8) spans x 8
    // to 16.
    const std::array<QuadVertex, 4> strip =
        quadStrip(Float2{float(corners.left()), float(corners.top())},
                  Float2{float(corners.right()), float(corners.bottom())},
                  Float2{float(t1.x()), float(t1.y())}, Float2{float(t2.x()), float(t2.y())},
                  colour);
    return std::vector<QuadVertex>(strip.begin(), strip.end());
}

void DeviceFixture::drawQuad(const QRectF& corners, QPointF t1, QPointF t2, D3DCOLOR colour,
                             bool asList)
{
    std::vector<QuadVertex> v = quadVertices(corners, t1, t2, colour);
    // BeginScene fails when the caller already has a scene open; the quad then joins that scene
    // and leaves it open.
    const bool ownScene = device->BeginScene() == D3D_OK;
    if (asList) {
        // A strip flips the winding of every second triangle, so its second one is written 2, 1, 3
        // here to match.
        const std::vector<QuadVertex> list = {v[0], v[1], v[2], v[2], v[1], v[3]};
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, list.data(), sizeof(QuadVertex)),
                  D3D_OK);
    } else {
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), sizeof(QuadVertex)),
                  D3D_OK);
    }
    if (ownScene)
        device->EndScene();
}

void DeviceFixture::clear(D3DCOLOR colour)
{
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0), D3D_OK);
}

QImage makeImage(int width, int height, QRgb (*colourAt)(int x, int y))
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colourAt(x, y));
    return image;
}
