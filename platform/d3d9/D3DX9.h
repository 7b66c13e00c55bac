#pragma once

// The D3DX 9 helpers: matrices, their functions and the matrix stack.
#include "platform/d3d9/D3DXMath.h"
#include "platform/d3d9/ID3DXMatrixStack.h"
