/*
 * Counts references non-atomically; Release returns a copy that outlives the object.
 */
#include "platform/d3d9/IUnknown.h"

ULONG IUnknown::AddRef()
{
    return ++references;
}

ULONG IUnknown::Release()
{
    const ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}
