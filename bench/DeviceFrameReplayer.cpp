/*
 * Draws a recorded frame by sending its quads to the device in their recorded order, which
 * blending depends on. Textures are uploaded once in the constructor, so draw() pays for state
 * changes and drawing alone. The last texture and filter are remembered across quads and frames,
 * which holds because the replayer's device is its own.
 */
#include "DeviceFrameReplayer.h"

#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"

using namespace bench;

DeviceFrameReplayer::DeviceFrameReplayer(const RecordedFrame& frame, QSize size)
    : recorded(frame), bench(size), device(bench.device())
{
    // Keeps the frame's order, so a quad's texture index is valid in both lists.
    for (const QImage& image : frame.textures)
        textures.push_back(bench.makeTexture(image));
}

DeviceFrameReplayer::~DeviceFrameReplayer()
{
    // Runs before the bench member is destroyed, so the textures go before their device.
    for (IDirect3DTexture9* texture : textures)
        texture->Release();
}

void DeviceFrameReplayer::draw()
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The corners are already in screen pixels, so the device's projection is the only transform
    // left to apply.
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
        // The colour operation changes only between textured and flat quads: going from texture 3
        // to 5 leaves it alone. The noneSet test is needed because -2 is negative too, and a flat
        // first quad would otherwise look like no change.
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
    // For a flat quad a 1 x 1 size leaves the coordinates as they are.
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
