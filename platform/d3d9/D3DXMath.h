#pragma once

#include "platform/d3d9/D3D9Types.h"

// The D3DX 9 matrix helpers: row-vector matrices (v' = v M), so M1 × M2 applies M1 first.

constexpr float D3DX_PI = 3.141592654f;

// A three-component vector.
struct D3DXVECTOR3 : D3DVECTOR
{
    D3DXVECTOR3() : D3DVECTOR{0.0f, 0.0f, 0.0f} {}
    D3DXVECTOR3(float x, float y, float z) : D3DVECTOR{x, y, z} {}
};

// A 4x4 matrix with element access and products.
struct D3DXMATRIX : D3DMATRIX
{
    // All elements zero.
    D3DXMATRIX();
    // The elements row by row.
    D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
               float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);
    D3DXMATRIX(const D3DMATRIX& other) : D3DMATRIX(other) {}

    float& operator()(UINT row, UINT column) { return m[row][column]; }
    float operator()(UINT row, UINT column) const { return m[row][column]; }

    // The product this × other: this transform first, then other.
    D3DXMATRIX operator*(const D3DXMATRIX& other) const;
    D3DXMATRIX& operator*=(const D3DXMATRIX& other);
    bool operator==(const D3DXMATRIX& other) const;
    bool operator!=(const D3DXMATRIX& other) const { return !(*this == other); }
};

// Each function writes its result into out and returns out.

// The identity matrix.
D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);

// True when m is the identity.
bool D3DXMatrixIsIdentity(const D3DXMATRIX* m);

// The product m1 × m2 (m1 applied first); out may be m1 or m2.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2);

// A translation by (x, y, z).
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);

// A scaling by (sx, sy, sz).
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);

// A rotation by angle radians about axis (normalised here): a positive angle about (0, 0, 1)
// turns +x towards +y.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);

// A rotation by angle radians about the z axis.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);

// An orthographic projection of the box from (left, bottom, nearZ) to (right, top, farZ) in a
// right-handed frame onto x and y from -1 to 1 and depth 0 (near) to 1 (far).
D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float nearZ, float farZ);

// The same for a left-handed frame.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom,
                                       float top, float nearZ, float farZ);
