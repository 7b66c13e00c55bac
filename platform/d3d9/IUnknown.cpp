#include "platform/d3d9/IUnknown.h"

ULONG IUnknown::AddRef()
{
    return ++m_references;
}

ULONG IUnknown::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}
