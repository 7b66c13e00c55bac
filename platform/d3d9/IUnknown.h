#pragma once

#include "platform/win32/WinTypes.h"

// The reference-counted base of every device object. An object starts with one reference,
// owned by whoever made it; AddRef adds one, Release drops one and deletes the object when none
// is left. Objects hold references to what they depend on (a texture keeps its device alive, a
// device its IDirect3D9), so they may be released in any order.
class IUnknown
{
public:
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

    // Adds a reference; returns the new count.
    ULONG AddRef();

    // Drops a reference and deletes the object when it was the last; returns the new count.
    ULONG Release();

protected:
    IUnknown() = default;
    virtual ~IUnknown() = default;

private:
    ULONG references = 1;
};
