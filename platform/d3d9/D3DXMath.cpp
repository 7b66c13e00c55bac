/*
 * Builds and combines the 4x4 matrices of the transforms. The product operators go through
 * D3DXMatrixMultiply, the z rotation through the rotation about an axis, and the left-handed
 * projection through the right-handed one, so a change to one of those reaches its callers too.
 * The functions share no state, and each builder overwrites the whole of out.
 */
#include "platform/d3d9/D3DXMath.h"

#include <cmath>
#include <cstring>

D3DXMATRIX::D3DXMATRIX() : D3DMATRIX{}
{
}

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                       float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                       float m43, float m44)
    : D3DMATRIX{{{m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44}}}
{
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const
{
    D3DXMATRIX result;
    D3DXMatrixMultiply(&result, this, &other);
    return result;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& other)
{
    D3DXMatrixMultiply(this, this, &other);
    return *this;
}

// Compares exactly, without a tolerance: 0 and -0 are equal, while a matrix holding a NaN differs
// even from itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (m[row][column] != other.m[row][column])
                return false;
    return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Rounding counts as a difference: a rotation by 2 * D3DX_PI leaves a sine of about 1.7e-7 off the
// diagonal, so it is not taken for the identity.
bool D3DXMatrixIsIdentity(const D3DXMATRIX* m)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *m == identity;
}

// Each element is the sum of its four products from 0, k ascending. A row of the result is
// summed as four columns side by side, the same additions in the same order, which the
// compiler turns into vector instructions: the world transform changes with every move of a
// drawing, and each change multiplies three matrices.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2)
{
    // The product is gathered here and copied at the end because out may be m1 or m2, as in
    // operator*=; writing straight into out would change elements that later rows still read.
    float result[4][4];
    for (int row = 0; row < 4; ++row) {
        float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 4; ++k) {
            const float factor = m1->m[row][k];
            for (int column = 0; column < 4; ++column)
                sum[column] += factor * m2->m[k][column];
        }
        for (int column = 0; column < 4; ++column)
            result[row][column] = sum[column];
    }
    std::memcpy(out->m, result, sizeof result);
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
    const double length = std::sqrt(double(axis->x) * axis->x + double(axis->y) * axis->y
                                    + double(axis->z) * axis->z);
    // An axis of length zero has no direction and would divide by zero below, so it gives no
    // rotation.
    if (length == 0.0)
        return D3DXMatrixIdentity(out);
    const double x = axis->x / length, y = axis->y / length, z = axis->z / length;
    const double c = std::cos(double(angle)), s = std::sin(double(angle)), t = 1.0 - c;
    *out = D3DXMATRIX(float(t * x * x + c), float(t * x * y + s * z), float(t * x * z - s * y), 0,
                      float(t * x * y - s * z), float(t * y * y + c), float(t * y * z + s * x), 0,
                      float(t * x * z + s * y), float(t * y * z - s * x), float(t * z * z + c), 0,
                      0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    const D3DXVECTOR3 axis(0.0f, 0.0f, 1.0f);
    return D3DXMatrixRotationAxis(out, &axis, angle);
}

// With nearZ 1 and farZ 3, _33 and _43 are both -0.5: z = -1 gives depth 0 and z = -3 gives depth
// 1, as the view looks along -z. Opposite bounds must differ, or the divisions have a zero
// divisor.
D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float nearZ, float farZ)
{
    *out = D3DXMATRIX(2.0f / (right - left), 0, 0, 0,
                      0, 2.0f / (top - bottom), 0, 0,
                      0, 0, 1.0f / (nearZ - farZ), 0,
                      (left + right) / (left - right), (top + bottom) / (bottom - top),
                      nearZ / (nearZ - farZ), 1);
    return out;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float nearZ, float farZ)
{
    D3DXMatrixOrthoOffCenterRH(out, left, right, bottom, top, nearZ, farZ);
    // Only the sign of z changes, and _43 stays: with nearZ 1 and farZ 3, z = 1 gives 0.5 - 0.5 =
    // 0 and z = 3 gives 1.5 - 0.5 = 1.
    out->_33 = 1.0f / (farZ - nearZ);
    return out;
}
