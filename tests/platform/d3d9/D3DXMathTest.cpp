#include "platform/d3d9/D3DX9.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The row vector (x, y, z, 1) times m, as (x', y').
std::pair<float, float> transformPoint(const D3DXMATRIX& m, float x, float y, float z = 0.0f)
{
    return {x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42};
}

TEST(D3DXMathTest, OrthoOffCenterMapsTheScreenGridToClipSpace)
{
    D3DXMATRIX rh, lh;
    D3DXMatrixOrthoOffCenterRH(&rh, 0, 1024, 768, 0, -100, 0);
    D3DXMatrixOrthoOffCenterLH(&lh, 0, 1024, 768, 0, 0, 100);
    struct Case
    {
        float x, y, clipX, clipY;
    };
    const Case cases[] = {{0, 0, -1, 1}, {1024, 768, 1, -1}, {512, 384, 0, 0}, {-0.5f, -0.5f, -1.0009765625f, 1.0013020833f}};
    for (const Case& c : cases) {
        const auto [x, y] = transformPoint(rh, c.x, c.y);
        EXPECT_FLOAT_EQ(x, c.clipX) << c.x;
        EXPECT_FLOAT_EQ(y, c.clipY) << c.y;
    }
    // Depth: right-handed, looking down -z, near -100 and far 0 put z 0 on the far plane
    // (depth 1, still drawn) and z 100 on the near plane; left-handed z 0 is near.
    EXPECT_FLOAT_EQ(0.0f * rh._33 + rh._43, 1.0f);
    EXPECT_FLOAT_EQ(100.0f * rh._33 + rh._43, 0.0f);
    EXPECT_FLOAT_EQ(lh._43, 0.0f);
    EXPECT_FLOAT_EQ(100.0f * lh._33 + lh._43, 1.0f);
}

TEST(D3DXMathTest, RotationAboutZTurnsXTowardsY)
{
    D3DXMATRIX z, minusZ;
    const D3DXVECTOR3 down(0, 0, -1);
    D3DXMatrixRotationZ(&z, D3DX_PI / 2);
    D3DXMatrixRotationAxis(&minusZ, &down, D3DX_PI / 2);
    const auto [x1, y1] = transformPoint(z, 1, 0);
    EXPECT_NEAR(x1, 0, 1e-6);
    EXPECT_NEAR(y1, 1, 1e-6);
    const auto [x2, y2] = transformPoint(minusZ, 1, 0);
    EXPECT_NEAR(x2, 0, 1e-6);
    EXPECT_NEAR(y2, -1, 1e-6);
}

TEST(D3DXMathTest, MatrixStackAppliesLocalTransformsFirstAndPopsBack)
{
    ID3DXMatrixStack* stack = nullptr;
    EXPECT_EQ(D3DXCreateMatrixStack(1, &stack), D3DERR_INVALIDCALL);
    ASSERT_EQ(D3DXCreateMatrixStack(0, &stack), D3D_OK);
    EXPECT_TRUE(D3DXMatrixIsIdentity(stack->GetTop()));
    EXPECT_EQ(stack->Pop(), D3DERR_INVALIDCALL) << "the last matrix stays";

    stack->TranslateLocal(10, 20, 0);
    ASSERT_EQ(stack->Push(), D3D_OK);
    stack->ScaleLocal(2, 3, 1);                       // acts before the translation
    auto [x, y] = transformPoint(*stack->GetTop(), 1, 1);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 23);
    stack->Translate(5, 0, 0);                        // acts after everything
    std::tie(x, y) = transformPoint(*stack->GetTop(), 1, 1);
    EXPECT_FLOAT_EQ(x, 17);
    ASSERT_EQ(stack->Pop(), D3D_OK);
    std::tie(x, y) = transformPoint(*stack->GetTop(), 1, 1);
    EXPECT_FLOAT_EQ(x, 11);
    EXPECT_FLOAT_EQ(y, 21);

    const D3DXVECTOR3 axis(0, 0, 1);
    stack->LoadIdentity();
    stack->RotateAxisLocal(&axis, D3DX_PI);
    stack->TranslateLocal(1, 0, 0);                   // moved first, then turned half round
    std::tie(x, y) = transformPoint(*stack->GetTop(), 0, 0);
    EXPECT_NEAR(x, -1, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_EQ(stack->Release(), 0u);
}

TEST(D3DXMathTest, MultiplyAppliesTheLeftMatrixFirst)
{
    D3DXMATRIX scale, move, product;
    D3DXMatrixScaling(&scale, 2, 2, 2);
    D3DXMatrixTranslation(&move, 3, 0, 0);
    D3DXMatrixMultiply(&product, &scale, &move);
    EXPECT_FLOAT_EQ(transformPoint(product, 1, 0).first, 5);
    EXPECT_EQ(scale * move, product);
    D3DXMatrixMultiply(&scale, &scale, &move); // in place
    EXPECT_EQ(scale, product);
}

TEST(D3DXMathTest, MultiplySumsTheProductsOfEachElementInOrder)
{
    // Every element is ((0 + a0 b0) + a1 b1) + a2 b2) + a3 b3 in single precision, bit for bit,
    // whatever the values: moves, scales, turns and projections, negative zeros and fractions.
    std::mt19937 random(49);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    for (int trial = 0; trial < 200; ++trial) {
        D3DXMATRIX a, b;
        for (int i = 0; i < 16; ++i) {
            a.m[i / 4][i % 4] = trial % 4 == 0 && i % 3 == 0 ? -0.0f : value(random) / 7.0f;
            b.m[i / 4][i % 4] = trial % 5 == 0 && i % 2 == 0 ? 0.0f : value(random) / 3.0f;
        }
        float expected[4][4];
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += a.m[row][k] * b.m[k][column];
                expected[row][column] = sum;
            }
        D3DXMATRIX product;
        D3DXMatrixMultiply(&product, &a, &b);
        EXPECT_EQ(std::memcmp(product.m, expected, sizeof expected), 0) << trial;
        D3DXMatrixMultiply(&a, &a, &b); // in place
        EXPECT_EQ(std::memcmp(a.m, expected, sizeof expected), 0) << trial;
    }
}

} // namespace
