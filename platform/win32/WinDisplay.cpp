/*
 * Answers display-mode calls from a remembered mode, leaving the real screen as it is.
 * ChangeDisplaySettingsA lays the caller's fields over the current mode, checks the result against
 * the primary screen and records it; EnumDisplaySettingsA reads back that record or the desktop's
 * mode, which is asked of Qt afresh each time.
 */
#include "platform/win32/WinDisplay.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct DisplayMode
{
    DWORD width;
    DWORD height;
    DWORD bitsPerPixel;
    DWORD frequency;
};

// The desktop's own mode: the primary screen as it is.
DisplayMode desktopMode()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return DisplayMode{1024, 768, 32, 60};
    const QSize size = screen->geometry().size();
    const int depth = screen->depth() > 0 ? screen->depth() : 32;
    // Rounds to the nearest whole rate: 59.94 gives 60. An unknown rate also becomes 60.
    const int frequency = screen->refreshRate() > 0 ? int(screen->refreshRate() + 0.5) : 60;
    return DisplayMode{DWORD(size.width()), DWORD(size.height()), DWORD(depth), DWORD(frequency)};
}

// The mode set by the last successful full-screen change; none while the desktop mode holds.
bool changedModeSet = false;
// Meaningful only while changedModeSet is true; returning to the desktop mode clears the flag and
// leaves the old values here.
DisplayMode changedMode{};

DisplayMode currentMode()
{
    return changedModeSet ? changedMode : desktopMode();
}

bool isUsualDepth(DWORD bitsPerPixel)
{
    return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

} // namespace

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    if (flags & ~(CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN))
        return DISP_CHANGE_BADFLAGS;
    if (!mode) {
        if (!(flags & CDS_TEST))
            changedModeSet = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (mode->dmSize != sizeof(DEVMODEA))
        return DISP_CHANGE_BADPARAM;

    // With 800 x 600 at 32 bits current, a record naming only DM_BITSPERPEL with 16 asks for 800 x
    // 600 at 16 bits.
    DisplayMode wanted = currentMode();
    if (mode->dmFields & DM_PELSWIDTH)
        wanted.width = mode->dmPelsWidth;
    if (mode->dmFields & DM_PELSHEIGHT)
        wanted.height = mode->dmPelsHeight;
    if (mode->dmFields & DM_BITSPERPEL)
        wanted.bitsPerPixel = mode->dmBitsPerPel;
    if (mode->dmFields & DM_DISPLAYFREQUENCY)
        wanted.frequency = mode->dmDisplayFrequency;

    const DisplayMode desktop = desktopMode();
    // Each side is checked alone: on a 1920 x 1080 desktop, 1600 x 1200 fails by its height. The
    // frequency is not checked.
    const bool fits = wanted.width > 0 && wanted.height > 0 && wanted.width <= desktop.width
                      && wanted.height <= desktop.height && isUsualDepth(wanted.bitsPerPixel);
    if (!fits)
        return DISP_CHANGE_BADMODE;
    // Tested before the registry flag, so a fitting mode with both flags succeeds and nothing is
    // recorded.
    if (flags & CDS_TEST)
        return DISP_CHANGE_SUCCESSFUL;
    if (flags & CDS_UPDATEREGISTRY)
        return DISP_CHANGE_NOTUPDATED;
    changedMode = wanted;
    changedModeSet = true;
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL EnumDisplaySettingsA(const char* deviceName, DWORD modeNumber, DEVMODEA* mode)
{
    if (deviceName || !mode)
        return FALSE;
    DisplayMode found{};
    if (modeNumber == ENUM_CURRENT_SETTINGS)
        found = currentMode();
    else if (modeNumber == ENUM_REGISTRY_SETTINGS)
        found = desktopMode();
    else
        return FALSE;
    *mode = DEVMODEA{};
    // The record was zeroed just before, so members not set here read as 0.
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    mode->dmPelsWidth = found.width;
    mode->dmPelsHeight = found.height;
    mode->dmBitsPerPel = found.bitsPerPixel;
    mode->dmDisplayFrequency = found.frequency;
    return TRUE;
}
