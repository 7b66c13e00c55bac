#pragma once

#include "engine/core/Vectors.h"

// The size, colour depth and full-screen flag of a render window, or of the desktop.
struct DisplaySettings
{
    int width = 0;       // pixels
    int height = 0;      // pixels
    int depth = 0;       // bits per pixel
    bool fullScreen = false;

    // All zero, windowed.
    DisplaySettings() = default;

    DisplaySettings(int width, int height, int depth, bool fullScreen)
        : width(width), height(height), depth(depth), fullScreen(fullScreen)
    {
    }

    // (width, height) as floats.
    Float2 getSize() const { return {float(width), float(height)}; }

    bool operator==(const DisplaySettings& o) const
    {
        return width == o.width && height == o.height && depth == o.depth
               && fullScreen == o.fullScreen;
    }
    bool operator!=(const DisplaySettings& o) const { return !(*this == o); }
};
