/*
 * Implements a transform stack as a vector whose last element is the top. The constructor puts in
 * one matrix and Pop refuses to remove the last one left, so the stack is never empty and the
 * other methods use back() without a check. Translations, rotations and scalings build a temporary
 * matrix and hand it to MultMatrix or MultMatrixLocal, which differ only in the order of the
 * product.
 */
#include "platform/d3d9/ID3DXMatrixStack.h"

ID3DXMatrixStack::ID3DXMatrixStack()
{
    stack.emplace_back();
    D3DXMatrixIdentity(&stack.back());
}

HRESULT ID3DXMatrixStack::Push()
{
    stack.push_back(stack.back());
    return D3D_OK;
}

HRESULT ID3DXMatrixStack::Pop()
{
    if (stack.size() < 2)
        return D3DERR_INVALIDCALL;
    stack.pop_back();
    return D3D_OK;
}

D3DXMATRIX* ID3DXMatrixStack::GetTop()
{
    return &stack.back();
}

HRESULT ID3DXMatrixStack::LoadIdentity()
{
    D3DXMatrixIdentity(&stack.back());
    return D3D_OK;
}

HRESULT ID3DXMatrixStack::LoadMatrix(const D3DXMATRIX* m)
{
    if (!m)
        return D3DERR_INVALIDCALL;
    stack.back() = *m;
    return D3D_OK;
}

HRESULT ID3DXMatrixStack::MultMatrix(const D3DXMATRIX* m)
{
    if (!m)
        return D3DERR_INVALIDCALL;
    // The top is both an operand and the result here, so this relies on D3DXMatrixMultiply coping
    // with an output that overlaps its input.
    D3DXMatrixMultiply(&stack.back(), &stack.back(), m);
    return D3D_OK;
}

HRESULT ID3DXMatrixStack::MultMatrixLocal(const D3DXMATRIX* m)
{
    if (!m)
        return D3DERR_INVALIDCALL;
    D3DXMatrixMultiply(&stack.back(), m, &stack.back());
    return D3D_OK;
}

HRESULT ID3DXMatrixStack::TranslateLocal(float x, float y, float z)
{
    D3DXMATRIX t;
    return MultMatrixLocal(D3DXMatrixTranslation(&t, x, y, z));
}

HRESULT ID3DXMatrixStack::Translate(float x, float y, float z)
{
    D3DXMATRIX t;
    return MultMatrix(D3DXMatrixTranslation(&t, x, y, z));
}

HRESULT ID3DXMatrixStack::RotateAxisLocal(const D3DXVECTOR3* axis, float angle)
{
    // The axis is needed to build the matrix, before MultMatrixLocal can check anything.
    if (!axis)
        return D3DERR_INVALIDCALL;
    D3DXMATRIX r;
    return MultMatrixLocal(D3DXMatrixRotationAxis(&r, axis, angle));
}

HRESULT ID3DXMatrixStack::RotateAxis(const D3DXVECTOR3* axis, float angle)
{
    if (!axis)
        return D3DERR_INVALIDCALL;
    D3DXMATRIX r;
    return MultMatrix(D3DXMatrixRotationAxis(&r, axis, angle));
}

HRESULT ID3DXMatrixStack::ScaleLocal(float x, float y, float z)
{
    D3DXMATRIX s;
    return MultMatrixLocal(D3DXMatrixScaling(&s, x, y, z));
}

HRESULT ID3DXMatrixStack::Scale(float x, float y, float z)
{
    D3DXMATRIX s;
    return MultMatrix(D3DXMatrixScaling(&s, x, y, z));
}

HRESULT D3DXCreateMatrixStack(DWORD flags, ID3DXMatrixStack** stack)
{
    if (!stack)
        return D3DERR_INVALIDCALL;
    *stack = nullptr;
    // *stack is already null here, so a refused call leaves the caller no stale pointer.
    if (flags != 0)
        return D3DERR_INVALIDCALL;
    *stack = new ID3DXMatrixStack();
    return D3D_OK;
}
