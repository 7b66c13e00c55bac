#pragma once

#include "engine/core/Vectors.h"
#include "platform/d3d9/D3D9Types.h"

#include <array>

// One corner of a quad as the Direct3D 9 back-end sends it to the device: position, diffuse
// colour, one texture coordinate; 24 bytes in the vertex format quadVertexFormat.
struct QuadVertex
{
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
static_assert(sizeof(QuadVertex) == 24, "quad vertices are 24 bytes");

constexpr DWORD quadVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The triangle strip of the axis-aligned quad between corner1 and corner2 with the texture
// coordinates tex1 at corner1 and tex2 at corner2, in this order: corner1, (corner2.x,
// corner1.y), (corner1.x, corner2.y), corner2. The corners move by half a pixel so that texel
// centres fall on pixel centres, and v is 1 - t.y, since the device's v runs downwards where
// the engine's texture coordinates run upwards.
// Inline: the back-end builds one strip for every quad it draws.
inline std::array<QuadVertex, 4> quadStrip(const Float2& corner1, const Float2& corner2,
                                           const Float2& tex1, const Float2& tex2,
                                           D3DCOLOR colour)
{
    const float left = corner1.x - 0.5f, right = corner2.x - 0.5f;
    const float top = corner1.y - 0.5f, bottom = corner2.y - 0.5f;
    const float v1 = 1.0f - tex1.y, v2 = 1.0f - tex2.y;
    return {{
        {left, top, 0.0f, colour, tex1.x, v1},
        {right, top, 0.0f, colour, tex2.x, v1},
        {left, bottom, 0.0f, colour, tex1.x, v2},
        {right, bottom, 0.0f, colour, tex2.x, v2},
    }};
}
