/*
 * Turns a device's draw calls into quads in screen pixels that can be drawn again without the
 * engine. The device's observer hands each call to record(), which reads the transforms, texture
 * and filter in force at that moment, since later calls may change them. Quads are appended in
 * drawing order, and each texture is copied once, when a quad first uses it.
 */
#include "FrameRecorder.h"

#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"

#include <cmath>
#include <cstring>

using namespace bench;

FrameRecorder::FrameRecorder(IDirect3DDevice9* device, RecordedFrame* frame)
    : device(device), frame(frame)
{
    device->setDrawObserver([this](D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) {
        record(type, count, data, stride);
    });
}

FrameRecorder::~FrameRecorder()
{
    // The observer holds a pointer to this object, so it must not stay behind on the device.
    device->setDrawObserver(nullptr);
}

void FrameRecorder::record(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                           UINT stride)
{
    DWORD fvf = 0;
    device->GetFVF(&fvf);
    // Only a two-triangle strip in the engine's vertex format can be read as a quad; other draws
    // are counted instead.
    if (type != D3DPT_TRIANGLESTRIP || primitiveCount != 2 || fvf != quadVertexFormat
        || stride != sizeof(QuadVertex)) {
        ++frame->skippedDraws;
        return;
    }
    D3DXMATRIX world, view, projection;
    device->GetTransform(D3DTS_WORLD, &world);
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    combined = CombinedRows(world * view * projection);
    device->GetViewport(&viewport);

    RecordedQuad quad;
    // Must come before the size lookup, because it may add the very texture whose size is read
    // next.
    quad.texture = boundTexture();
    const QSize size = quad.texture >= 0 ? frame->textures[std::size_t(quad.texture)].size() : QSize(1, 1);
    const auto* vertices = static_cast<const QuadVertex*>(vertexData);
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = toScreen(vertices[i].x, vertices[i].y, vertices[i].z);
        quad.texels[i] = QPointF(vertices[i].u * size.width(), vertices[i].v * size.height());
    }
    // One colour is kept per quad, the first vertex's.
    quad.colour = vertices[0].colour;
    DWORD filter = D3DTEXF_POINT;
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
    quad.smooth = filter == D3DTEXF_LINEAR;
    frame->quads.push_back(quad);
}

int FrameRecorder::boundTexture()
{
    DWORD colourOperation = D3DTOP_DISABLE;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &colourOperation);
    IDirect3DTexture9* texture = nullptr;
    if (colourOperation == D3DTOP_DISABLE || device->GetTexture(0, &texture) != D3D_OK || !texture)
        return -1;
    // Later draws with the same texture reuse the first copy and its index.
    auto found = textureIndices.find(texture);
    if (found == textureIndices.end()) {
        QImage copy(int(texture->width()), int(texture->height()), QImage::Format_ARGB32);
        std::memcpy(copy.bits(), texture->texels(), std::size_t(copy.sizeInBytes()));
        found = textureIndices.emplace(texture, int(frame->textures.size())).first;
        frame->textures.push_back(copy);
    }
    // GetTexture added a reference, which is given back once the texels have been copied.
    texture->Release();
    return found->second;
}

namespace {

// The position on the device's grid of 1/256 pixel, rounded halves away from zero as the
// device rounds it.
double onDeviceGrid(double position)
{
    // For example, 10.3 is 2636.8 steps, which rounds to 2637 and gives 10.30078125.
    return std::round(position * 256.0) / 256.0;
}

} // namespace

QPointF FrameRecorder::toScreen(float x, float y, float z) const
{
    double cx, cy, cz, cw;
    combined.transform(x, y, z, &cx, &cy, &cz, &cw);
    // A w of zero or less is replaced by 1, so the division is always defined.
    const double w = cw > 0.0 ? cw : 1.0;
    const double screenX = viewport.X + (cx / w + 1.0) * (viewport.Width * 0.5);
    const double screenY = viewport.Y + (1.0 - cy / w) * (viewport.Height * 0.5);
    // The half pixel is added after rounding and moves pixel centres from whole numbers to halves,
    // as QPainter has them: 512 becomes 512.5. DeviceFrameReplayer::drawQuad takes it off again.
    return QPointF(onDeviceGrid(screenX) + 0.5, onDeviceGrid(screenY) + 0.5);
}
