/*
 * Checks the display-mode, version and sleep calls of the Win32 layer. The display tests take the
 * desktop size from Qt's primary screen, ask for modes relative to it and read the current mode
 * back, so a refused request must also be seen to change nothing. A mode that was set outlasts the
 * call, so a null mode is used to return to the desktop between cases and after each test.
 */
#include "platform/win32/WinDisplay.h"
#include "platform/win32/WinSystem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

DEVMODEA modeOf(DWORD width, DWORD height, DWORD bits)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    return mode;
}

// EXPECT is used because ASSERT needs a function returning void; on failure the zeroed mode goes
// back and the callers' size checks fail too.
DEVMODEA current()
{
    DEVMODEA mode{};
    EXPECT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode), TRUE);
    return mode;
}

class Win32DisplayTest : public testing::Test
{
protected:
    // Runs even when an ASSERT ends the test early, so a half-size mode cannot reach the next
    // test.
    void TearDown() override { ChangeDisplaySettingsA(nullptr, 0); }
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
};

TEST_F(Win32DisplayTest, AcceptsModesThatFitTheDesktopAndRecordsThem)
{
    struct Case
    {
        const char* name;
        DWORD width, height, bits, flags;
        LONG expected;
    };
    const DWORD w = DWORD(desktop.width()), h = DWORD(desktop.height());
    const Case cases[] = {
        {"desktop size", w, h, 32, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
        {"smaller, 16 bits", w / 2, h / 2, 16, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
        {"wider than the desktop", w + 1, h, 32, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
        {"taller than the desktop", w, h + 1, 32, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
        {"8 bits", w, h, 8, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
        {"zero size", 0, 0, 32, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
        {"lasting change", w, h, 32, CDS_UPDATEREGISTRY, DISP_CHANGE_NOTUPDATED},
        {"unknown flag", w, h, 32, 0x100, DISP_CHANGE_BADFLAGS},
    };
    for (const Case& c : cases) {
        // Each case starts from the desktop mode. Without this, "wider than the desktop" would
        // follow the accepted w / 2 mode and read back w / 2 where w is expected.
        ChangeDisplaySettingsA(nullptr, 0);
        DEVMODEA mode = modeOf(c.width, c.height, c.bits);
        EXPECT_EQ(ChangeDisplaySettingsA(&mode, c.flags), c.expected) << c.name;
        const DEVMODEA now = current();
        const bool changed = c.expected == DISP_CHANGE_SUCCESSFUL;
        EXPECT_EQ(now.dmPelsWidth, changed ? c.width : w) << c.name;
        EXPECT_EQ(now.dmPelsHeight, changed ? c.height : h) << c.name;
        // Depth is compared only after a success, since the desktop's own depth is not recorded
        // here.
        if (changed) {
            EXPECT_EQ(now.dmBitsPerPel, c.bits) << c.name;
        }
    }
}

TEST_F(Win32DisplayTest, NullModeRestoresTheDesktopAndTestChangesNothing)
{
    DEVMODEA mode = modeOf(DWORD(desktop.width()) / 2, DWORD(desktop.height()) / 2, 32);
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(current().dmPelsWidth, DWORD(desktop.width()));
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(current().dmPelsWidth, DWORD(desktop.width()) / 2);

    // Only the fields named in dmFields change.
    DEVMODEA depthOnly{};
    // The width and height stay 0, a size the table above expects to be refused; success with the
    // half width kept shows that they were ignored.
    depthOnly.dmSize = sizeof(DEVMODEA);
    depthOnly.dmFields = DM_BITSPERPEL;
    depthOnly.dmBitsPerPel = 16;
    ASSERT_EQ(ChangeDisplaySettingsA(&depthOnly, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(current().dmPelsWidth, DWORD(desktop.width()) / 2);
    EXPECT_EQ(current().dmBitsPerPel, 16u);

    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(current().dmPelsWidth, DWORD(desktop.width()));
    // The registry settings keep describing the desktop, whatever temporary mode was set before.
    DEVMODEA registry{};
    ASSERT_EQ(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &registry), TRUE);
    EXPECT_EQ(registry.dmPelsHeight, DWORD(desktop.height()));
    // Index 0 would be the first listed mode, so a caller enumerating modes finds none.
    EXPECT_EQ(EnumDisplaySettingsA(nullptr, 0, &registry), FALSE);

    // A copy of the mode accepted above, so only its dmSize can cause the refusal.
    DEVMODEA wrongSize = mode;
    wrongSize.dmSize = 100;
    EXPECT_EQ(ChangeDisplaySettingsA(&wrongSize, CDS_FULLSCREEN), DISP_CHANGE_BADPARAM);
}

TEST(Win32SystemTest, GetVersionReportsAFixedModernVersion)
{
    OSVERSIONINFOA info{};
    EXPECT_EQ(GetVersionExA(&info), FALSE) << "size field not set";
    EXPECT_EQ(GetVersionExA(nullptr), FALSE);
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    ASSERT_EQ(GetVersionExA(&info), TRUE);
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 2u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_STREQ(info.szCSDVersion, "");
}

TEST(Win32SystemTest, SleepWaitsAtLeastTheGivenMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    Sleep(30);
    EXPECT_GE(timer.elapsed(), 30);
    // Zero only has to return; no time is checked.
    Sleep(0);
}

} // namespace
