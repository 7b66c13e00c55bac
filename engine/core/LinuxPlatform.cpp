/*
 * Changes the display mode through ChangeDisplaySettingsA and looks up the user name in the
 * environment. Leaving full screen goes through restoreDisplayMode(), so there is one way back to
 * the desktop mode.
 */
#include "engine/core/LinuxPlatform.h"

#include "platform/win32/WinDisplay.h"

#include <cstdlib>
#include <cstring>

bool LinuxPlatform::setDisplayMode(bool fullScreen, int width, int height, int bitsPerPixel)
{
    if (!fullScreen)
        return restoreDisplayMode();

    DEVMODEA mode;
    std::memset(&mode, 0, sizeof(mode));
    mode.dmSize = sizeof(mode);
    mode.dmDriverExtra = 0;
    // These flags name the members that carry a request; the rest stay zero from the memset.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bitsPerPixel;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

bool LinuxPlatform::restoreDisplayMode()
{
    ChangeDisplaySettingsA(nullptr, 0);
    return true;
}

QString LinuxPlatform::userName()
{
    for (const char* variable : {"USERNAME", "USER", "LOGNAME"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return QString::fromLocal8Bit(value);
    }
    return QString();
}
