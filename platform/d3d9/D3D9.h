#pragma once

// The software Direct3D 9 device: everything the render back-end includes.
#include "platform/d3d9/D3D9Display.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/IDirect3D9.h"
#include "platform/d3d9/IDirect3DDevice9.h"
#include "platform/d3d9/IDirect3DTexture9.h"
