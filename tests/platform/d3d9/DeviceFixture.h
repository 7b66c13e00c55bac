#pragma once

#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/SoftwareRasterizer.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// A software device on a hidden window, set up the way the render back-end sets it up:
// no culling, SRCALPHA/INVSRCALPHA blending, texture × colour, and an orthographic projection
// of the screen's pixel grid.
class DeviceFixture : public testing::Test
{
protected:
    void SetUp() override { createDevice(32, 32); }
    void TearDown() override;

    // (Re)creates the device with a windowed back buffer of width × height.
    void createDevice(int width, int height);

    // The render states, texture stage, vertex format and projection of the back-end.
    void setupBackEndStates();

    // A managed A8R8G8B8 texture holding image (rows copied through LockRect); the fixture
    // releases it.
    IDirect3DTexture9* makeTexture(const QImage& image);

    // Binds texture with the sampler states for point or linear filtering and an address mode.
    void bindTexture(IDirect3DTexture9* texture, DWORD filter = D3DTEXF_POINT,
                     DWORD address = D3DTADDRESS_CLAMP);

    // The four vertices of the back-end's quad (quadStrip).
    static std::vector<QuadVertex> quadVertices(const QRectF& corners, QPointF t1, QPointF t2,
                                                D3DCOLOR colour);

    // Draws the back-end's quad inside a scene, as a strip (fast path) or as a triangle list
    // of the same two triangles with the same winding (general path).
    void drawQuad(const QRectF& corners, QPointF t1 = QPointF(0, 1), QPointF t2 = QPointF(1, 0),
                  D3DCOLOR colour = 0xFFFFFFFF, bool asList = false);

    // Clears to colour inside a scene.
    void clear(D3DCOLOR colour);

    // The back buffer's pixel.
    QRgb pixel(int x, int y) const { return device->backBuffer().pixel(x, y); }

    QWidget window;
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS parameters{};
    std::vector<IDirect3DTexture9*> textures;
};

// An image of width × height whose pixel (x, y) is colourAt(x, y).
QImage makeImage(int width, int height, QRgb (*colourAt)(int x, int y));
