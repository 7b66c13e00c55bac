/*
 * Runs a static platform facade against the display, environment and OpenGL of a Windows machine.
 * Until create() and again after destroy(), its calls answer false or null; between the two they
 * do their work. The facade is shared by the whole process, so the fixture destroys it after each
 * test. Display tests ask Windows for the mode in force rather than rely on the facade's answer
 * alone, and the tests that change environment variables put them back through a scope object.
 */
#include "engine/core/PlatformManager.h"
#include "platform/win32/WinDisplay.h"

#include <QByteArray>
#include <QGLContext>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Restores the variables a test changes.
class SavedEnvironment
{
public:
    // Notes the state of each variable before the test touches it. Whether it was set is kept
    // beside the value, because it decides between putting the value back and removing the
    // variable.
    explicit SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~SavedEnvironment()
    {
        for (const Saved& s : saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

private:
    struct Saved
    {
        // Only the pointer is kept, so a name must live as long as the object, as the string
        // literals passed in these tests do.
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved;
};

class PlatformManagerTest : public testing::Test
{
protected:
    // Runs after a failed ASSERT too, so a facade left behind cannot make create() fail in the
    // next test.
    void TearDown() override { PlatformManager::destroy(); }
};

TEST_F(PlatformManagerTest, AbsentFacadeAnswersNothing)
{
    EXPECT_FALSE(PlatformManager::setDisplayMode(false, 0, 0, 0));
    EXPECT_FALSE(PlatformManager::restoreDisplayMode());
    EXPECT_EQ(PlatformManager::createGLContext(QGLFormat(), false, 640, 480), nullptr);
    // The variable is set on purpose: a null name can then come only from the absent facade, not
    // from an environment without a user.
    SavedEnvironment environment({"USERNAME"});
    qputenv("USERNAME", "someone");
    EXPECT_TRUE(PlatformManager::userName().isNull());
    EXPECT_FALSE(PlatformManager::isBigEndian());
    // destroy() has to accept a facade that was never created, and the teardown calls it once
    // more.
    PlatformManager::destroy();
    PlatformManager::destroy();
}

TEST_F(PlatformManagerTest, CreateOnceDestroyAndCreateAgain)
{
    EXPECT_TRUE(PlatformManager::create());
    // A second create() answers false but leaves the first facade working, as the restore after it
    // shows.
    EXPECT_FALSE(PlatformManager::create());
    EXPECT_TRUE(PlatformManager::restoreDisplayMode());
    PlatformManager::destroy();
    EXPECT_FALSE(PlatformManager::restoreDisplayMode());
    PlatformManager::destroy();
    EXPECT_TRUE(PlatformManager::create());
    EXPECT_TRUE(PlatformManager::restoreDisplayMode());
    EXPECT_FALSE(PlatformManager::isBigEndian());
}

// One environment and the name it should give. A null variable is removed before the test, while
// an empty string is handed to qputenv.
struct UserCase
{
    const char* username;
    const char* user;
    const char* logname;
    const char* expected; // null: a null string
};

class UserNameTest : public PlatformManagerTest, public testing::WithParamInterface<UserCase> {};

TEST_P(UserNameTest, FirstSetVariableWins)
{
    SavedEnvironment environment({"USERNAME", "USER", "LOGNAME"});
    const UserCase& c = GetParam();
    const std::pair<const char*, const char*> variables[] = {
        {"USERNAME", c.username}, {"USER", c.user}, {"LOGNAME", c.logname}};
    for (const auto& [name, value] : variables) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // The variables are in place before create(), so the test holds whether the name is read then
    // or in userName().
    ASSERT_TRUE(PlatformManager::create());
    const QString name = PlatformManager::userName();
    if (c.expected)
        EXPECT_EQ(name, QString::fromUtf8(c.expected));
    else
        EXPECT_TRUE(name.isNull());
}

// The order is USERNAME, USER, LOGNAME. In the fourth case the empty USERNAME is passed over and
// USER gives "unix"; with none of the three, the name is null.
INSTANTIATE_TEST_SUITE_P(Variables, UserNameTest, testing::Values(
    UserCase{"win", "unix", "login", "win"},
    UserCase{nullptr, "unix", "login", "unix"},
    UserCase{nullptr, nullptr, "login", "login"},
    UserCase{"", "unix", nullptr, "unix"},
    UserCase{nullptr, nullptr, nullptr, nullptr}));

// Asks Windows for the mode in force. dmSize must be filled in first, since the call uses it to
// know the size of the structure. A failed call is reported without ending the test.
DEVMODEA currentMode()
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    EXPECT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    return mode;
}

TEST_F(PlatformManagerTest, DisplayModesSwitchAndRestore)
{
    ASSERT_TRUE(PlatformManager::create());
    DEVMODEA desktop{};
    desktop.dmSize = sizeof(desktop);
    // The registry settings are the stored desktop mode, not the one a program has switched to for
    // a while, so they serve as the reference after each switch.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &desktop));

    EXPECT_TRUE(PlatformManager::setDisplayMode(true, 640, 480, 32));
    EXPECT_EQ(currentMode().dmPelsWidth, 640u);
    EXPECT_EQ(currentMode().dmPelsHeight, 480u);
    EXPECT_EQ(currentMode().dmBitsPerPel, 32u);

    // Windowed restores the desktop mode whatever size is asked for.
    EXPECT_TRUE(PlatformManager::setDisplayMode(false, 0, 0, 0));
    EXPECT_EQ(currentMode().dmPelsWidth, desktop.dmPelsWidth);
    EXPECT_EQ(currentMode().dmPelsHeight, desktop.dmPelsHeight);

    // Modes the display cannot take are refused and change nothing.
    EXPECT_FALSE(PlatformManager::setDisplayMode(true, desktop.dmPelsWidth + 1, 480, 32));
    EXPECT_FALSE(PlatformManager::setDisplayMode(true, 640, 480, 7));
    EXPECT_EQ(currentMode().dmPelsWidth, desktop.dmPelsWidth);

    // The windowed request above is one way back to the desktop; this is the other, straight from
    // a switched mode through restoreDisplayMode().
    EXPECT_TRUE(PlatformManager::setDisplayMode(true, 640, 480, 16));
    EXPECT_TRUE(PlatformManager::restoreDisplayMode());
    EXPECT_EQ(currentMode().dmPelsWidth, desktop.dmPelsWidth);
}

TEST_F(PlatformManagerTest, GLContextHasTheRequestedFormat)
{
    ASSERT_TRUE(PlatformManager::create());
    // Double buffering and depth are on in a default QGLFormat. Turning both off shows that the
    // request reached the context.
    QGLFormat format;
    format.setDoubleBuffer(false);
    format.setDepth(false);
    // The caller owns the context, and the pointer deletes it before the teardown destroys the
    // facade.
    std::unique_ptr<QGLContext> context(PlatformManager::createGLContext(format, true, 1024, 768));
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->format().doubleBuffer());
    EXPECT_FALSE(context->format().depth());
}

} // namespace
