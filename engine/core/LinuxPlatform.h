#pragma once

#include "engine/core/Platform.h"

// The platform of Linux desktops. Display modes go through the ChangeDisplaySettingsA
// stand-in of platform/win32; the user name comes from USERNAME, else USER, else LOGNAME.
class LinuxPlatform : public Platform
{
public:
    // fullScreen false: restores the desktop mode and returns true whatever the display says.
    // fullScreen true: asks for width x height at bitsPerPixel for as long as the program
    // runs, leaving the refresh rate to the driver; true only when the change succeeded.
    bool setDisplayMode(bool fullScreen, int width, int height, int bitsPerPixel) override;

    // Restores the desktop mode; always true.
    bool restoreDisplayMode() override;

    // The first set, non-empty variable of USERNAME, USER and LOGNAME, converted from the
    // local 8-bit encoding; a null string when none is set.
    QString userName() override;
};
