#pragma once

// The basic Win32 value types that the display, system and Direct3D 9 stand-ins share. Sizes
// follow the 32-bit Windows ABI (LONG and ULONG are 32 bits wide), so records keep their
// documented sizes.

#include <cstdint>

class QWidget;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using CHAR = char;
using HRESULT = std::int32_t;
using HANDLE = void*;

// A window handle: on this platform the render window's QWidget.
using HWND = QWidget*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// True for a success result (S_OK, D3D_OK and every other non-negative HRESULT).
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
// True for a failure result (every negative HRESULT).
constexpr bool FAILED(HRESULT result) { return result < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// A rectangle by its edges; right and bottom are exclusive.
struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINTL
{
    LONG x;
    LONG y;
};
