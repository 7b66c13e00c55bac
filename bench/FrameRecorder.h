#pragma once

#include "RecordedFrame.h"
#include "platform/d3d9/CombinedRows.h"
#include "platform/d3d9/D3D9Types.h"

#include <map>

class IDirect3DDevice9;
class IDirect3DTexture9;

// Records the quads that the software device draws while it is attached: each draw call of a
// triangle strip of two triangles in the engine's vertex format (position, diffuse colour,
// one texture coordinate) becomes a RecordedQuad, its corners through the device's world, view
// and projection transforms and viewport, its texture copied once per texture.
class FrameRecorder
{
public:
    // Starts recording the device's draw calls into frame.
    FrameRecorder(IDirect3DDevice9* device, bench::RecordedFrame* frame);
    // Stops recording.
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

private:
    void record(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData, UINT stride);
    // The index of the copy of the texture bound to stage 0; -1 when texturing is off or no
    // texture is bound.
    int boundTexture();
    // Maps a position through the device's transforms and viewport to QPainter's pixel space,
    // in double precision and on the device's sub-pixel grid, as the device maps it.
    QPointF toScreen(float x, float y, float z) const;

    IDirect3DDevice9* device;
    bench::RecordedFrame* frame;
    std::map<const IDirect3DTexture9*, int> textureIndices;
    CombinedRows combined;  // world × view × projection of the draw being recorded
    D3DVIEWPORT9 viewport{};
};
