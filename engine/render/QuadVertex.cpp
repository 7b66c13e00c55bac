/*
 * Builds the four vertices of a textured, axis-aligned quad for the Direct3D 9 back-end.
 */
#include "engine/render/QuadVertex.h"

std::array<QuadVertex, 4> quadStrip(const Float2& c1, const Float2& c2, const Float2& t1,
                                    const Float2& t2, D3DCOLOR colour)
{
    // With c1 (10, 20) and t1 (0, 1), the first vertex is (9.5, 19.5) with u 0, v 0.
    return {{
        {c1.x - 0.5f, c1.y - 0.5f, 0.0f, colour, t1.x, 1.0f - t1.y},
        {c2.x - 0.5f, c1.y - 0.5f, 0.0f, colour, t2.x, 1.0f - t1.y},
        {c1.x - 0.5f, c2.y - 0.5f, 0.0f, colour, t1.x, 1.0f - t2.y},
        {c2.x - 0.5f, c2.y - 0.5f, 0.0f, colour, t2.x, 1.0f - t2.y},
    }};
}
