#pragma once

#include "platform/win32/WinTypes.h"

// The operating-system version and the thread sleep of the Win32 API.

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// The version record; dwOSVersionInfoSize must hold sizeof(OSVERSIONINFOA), 148 bytes.
struct OSVERSIONINFOA
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOA) == 148, "OSVERSIONINFOA has the documented size");

// Fills info with a fixed modern version: 6.2, build 9200, the NT platform and no service
// pack text (what a program without a compatibility manifest sees on current Windows).
// Returns FALSE, leaving info unchanged, when info is null or its size field is not
// sizeof(OSVERSIONINFOA).
BOOL GetVersionExA(OSVERSIONINFOA* info);

// Suspends the calling thread for at least milliseconds.
void Sleep(DWORD milliseconds);
