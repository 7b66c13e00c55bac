#pragma once

#include "platform/win32/WinTypes.h"

// Display-mode changes. This desktop has no real mode switch: a full-screen mode is accepted when
// it fits the primary screen at a usual colour depth (16, 24 or 32 bits) and is then recorded as
// the current mode; the null mode returns to the desktop's own (registry) mode.

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// Which fields of a DEVMODEA are set.
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

// Flags of ChangeDisplaySettingsA.
constexpr DWORD CDS_UPDATEREGISTRY = 0x00000001;
constexpr DWORD CDS_TEST = 0x00000002;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;

// Results of ChangeDisplaySettingsA.
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_RESTART = 1;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr LONG DISP_CHANGE_NOTUPDATED = -3;
constexpr LONG DISP_CHANGE_BADFLAGS = -4;
constexpr LONG DISP_CHANGE_BADPARAM = -5;

// Mode numbers of EnumDisplaySettingsA that name the current and the registry mode.
constexpr DWORD ENUM_CURRENT_SETTINGS = static_cast<DWORD>(-1);
constexpr DWORD ENUM_REGISTRY_SETTINGS = static_cast<DWORD>(-2);

// A display mode record; dmSize must hold sizeof(DEVMODEA), 156 bytes.
struct DEVMODEA
{
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    POINTL dmPosition;
    DWORD dmDisplayOrientation;
    DWORD dmDisplayFixedOutput;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA has the documented size");

// Switches the display to mode (the fields named in dmFields; the others keep the current
// mode's values). A null mode returns to the desktop's own mode and succeeds. flags may hold
// CDS_FULLSCREEN (the change lasts for this program only) or CDS_TEST (check without switching);
// CDS_UPDATEREGISTRY asks for a lasting change, which this desktop cannot make
// (DISP_CHANGE_NOTUPDATED). Returns DISP_CHANGE_SUCCESSFUL, DISP_CHANGE_BADPARAM for a record of
// the wrong size, DISP_CHANGE_BADFLAGS for unknown flags or DISP_CHANGE_BADMODE for a mode larger
// than the primary screen or of an unusual depth.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// Fills mode with the current mode (ENUM_CURRENT_SETTINGS) or the desktop's own mode
// (ENUM_REGISTRY_SETTINGS) of the primary screen; only those two mode numbers are known, and
// deviceName must be null. Sets dmSize, dmFields, dmPelsWidth, dmPelsHeight, dmBitsPerPel and
// dmDisplayFrequency. Returns FALSE for anything else.
BOOL EnumDisplaySettingsA(const char* deviceName, DWORD modeNumber, DEVMODEA* mode);
