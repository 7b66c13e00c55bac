#pragma once

#include "platform/d3d9/D3DXMath.h"
#include "platform/d3d9/IUnknown.h"

#include <vector>

// A stack of matrices whose top is the current transform; it starts with the identity alone.
// The Local operations apply their transform in the local frame of the top (new = T × top,
// so the transform set last acts first on vertices); the others append it (new = top × T).
class ID3DXMatrixStack : public IUnknown
{
public:
    // Pushes a copy of the top.
    HRESULT Push();

    // Removes the top. With one matrix left, nothing is removed and the result is
    // D3DERR_INVALIDCALL.
    HRESULT Pop();

    // The top matrix (valid until the stack changes).
    D3DXMATRIX* GetTop();

    // Replaces the top with the identity or with m.
    HRESULT LoadIdentity();
    HRESULT LoadMatrix(const D3DXMATRIX* m);

    // top = top × m, or top = m × top.
    HRESULT MultMatrix(const D3DXMATRIX* m);
    HRESULT MultMatrixLocal(const D3DXMATRIX* m);

    // Translates the top: the Local form applies the translation first (top = t × top),
    // the other last (top = top × t).
    HRESULT TranslateLocal(float x, float y, float z);
    HRESULT Translate(float x, float y, float z);

    // Rotates the top by angle radians about axis, first (Local) or last.
    HRESULT RotateAxisLocal(const D3DXVECTOR3* axis, float angle);
    HRESULT RotateAxis(const D3DXVECTOR3* axis, float angle);

    // Scales the top, first (Local) or last.
    HRESULT ScaleLocal(float x, float y, float z);
    HRESULT Scale(float x, float y, float z);

private:
    friend HRESULT D3DXCreateMatrixStack(DWORD flags, ID3DXMatrixStack** stack);
    ID3DXMatrixStack();

    std::vector<D3DXMATRIX> stack;
};

// Makes a matrix stack (flags must be 0). D3DERR_INVALIDCALL for a null stack pointer.
HRESULT D3DXCreateMatrixStack(DWORD flags, ID3DXMatrixStack** stack);
