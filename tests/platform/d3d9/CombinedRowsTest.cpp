#include "platform/d3d9/CombinedRows.h"
#include "platform/d3d9/D3DX9.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Only the matrices that map each axis to itself (scales, moves and orthographic projections,
// with -0 and negative scales) take the short transform, and it gives the values of the full
// one (a zero's sign aside, which nothing after keeps) for every finite position.
TEST(CombinedRowsTest, AxisAlignedMatricesTransformAsTheFullProduct)
{
    D3DXMATRIX ortho, move, scale, turn, perspective;
    D3DXMatrixOrthoOffCenterRH(&ortho, 0, 1024, 768, 0, -100, 0);
    D3DXMatrixTranslation(&move, 12.25f, -7.5f, 0.0f);
    D3DXMatrixScaling(&scale, -3.0f, 0.5f, 1.0f);
    D3DXMatrixRotationZ(&turn, 0.3f);
    D3DXMatrixIdentity(&perspective);
    perspective._34 = 1.0f;
    D3DXMATRIX negativeZero = move * ortho;
    negativeZero._12 = -0.0f;

    EXPECT_FALSE(CombinedRows(turn * ortho).axisAligned());
    EXPECT_FALSE(CombinedRows(perspective).axisAligned());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    for (const D3DXMATRIX& m : {ortho, D3DXMATRIX(move * ortho), D3DXMATRIX(scale * move * ortho),
                                negativeZero}) {
        const CombinedRows rows(m);
        ASSERT_TRUE(rows.axisAligned());
        for (int i = 0; i < 2000; ++i) {
            const double x = i == 0 ? -0.0 : coordinate(random);
            const double y = i == 1 ? 0.0 : coordinate(random);
            const double z = i % 3 == 0 ? 0.0 : coordinate(random);
            double cx, cy, cz, cw, ax, ay, az;
            rows.transform(x, y, z, &cx, &cy, &cz, &cw);
            rows.transformAxisAligned(x, y, z, &ax, &ay, &az);
            ASSERT_EQ(cw, 1.0);
            ASSERT_EQ(ax, cx) << x;
            ASSERT_EQ(ay, cy) << y;
            ASSERT_EQ(az, cz) << z;
        }
    }
}

} // namespace
