#include "FrameRecorder.h"

#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"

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
    device->setDrawObserver(nullptr);
}

void FrameRecorder::record(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                           UINT stride)
{
    DWORD fvf = 0;
    device->GetFVF(&fvf);
    if (type != D3DPT_TRIANGLESTRIP || primitiveCount != 2 || fvf != quadVertexFormat
        || stride != sizeof(QuadVertex)) {
        ++frame->skippedDraws;
        return;
    }
    D3DXMATRIX world, view, projection;
    device->GetTransform(D3DTS_WORLD, &world);
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    combined = world * view * projection;
    device->GetViewport(&viewport);

    RecordedQuad quad;
    quad.texture = boundTexture();
    const QSize size = quad.texture >= 0 ? frame->textures[std::size_t(quad.texture)].size() : QSize(1, 1);
    const auto* vertices = static_cast<const QuadVertex*>(vertexData);
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = toScreen(vertices[i].x, vertices[i].y, vertices[i].z);
        quad.texels[i] = QPointF(vertices[i].u * size.width(), vertices[i].v * size.height());
    }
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
    auto found = textureIndices.find(texture);
    if (found == textureIndices.end()) {
        QImage copy(int(texture->width()), int(texture->height()), QImage::Format_ARGB32);
        std::memcpy(copy.bits(), texture->texels(), std::size_t(copy.sizeInBytes()));
        found = textureIndices.emplace(texture, int(frame->textures.size())).first;
        frame->textures.push_back(copy);
    }
    texture->Release();
    return found->second;
}

QPointF FrameRecorder::toScreen(float x, float y, float z) const
{
    const D3DMATRIX& m = combined;
    const float cx = x * m._11 + y * m._21 + z * m._31 + m._41;
    const float cy = x * m._12 + y * m._22 + z * m._32 + m._42;
    const float w = x * m._14 + y * m._24 + z * m._34 + m._44;
    const double screenX = viewport.X + (double(cx / w) + 1) * viewport.Width / 2;
    const double screenY = viewport.Y + (1 - double(cy / w)) * viewport.Height / 2;
    return QPointF(screenX + 0.5, screenY + 0.5);
}
