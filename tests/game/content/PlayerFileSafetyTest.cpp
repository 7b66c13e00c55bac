// The player file survives what a save can meet: the process killed at any moment, a folder
// it may not write, a read-only file, a path that is a file or a folder, and a full disk.
// Each case saves in a child process, so that a kill, dropped privileges or a file-size limit
// stay there, and the parent checks what is on disk afterwards. A save that fails says so.
#include "PlayerDataHome.h"

#include "engine/core/Logger.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerFile.h"
#include "game/content/PlayerProfile.h"
#include "support/StandardError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user and group "nobody", which the permission cases run as when the tests run as root.
const uid_t Nobody = 65534;

// Runs body in a forked child and returns its exit status; -1 when it did not exit normally.
int runInChild(const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body() ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Root passes every permission check: a child that tests permissions gives its rights up.
bool dropPrivileges()
{
    return geteuid() != 0 || (setgid(Nobody) == 0 && setuid(Nobody) == 0);
}

// A save that fails says so, log or no log: it gives the game the system's reason for the
// error and writes one line on standard error that names the data directory and that reason.
bool saveFailsSaying(const PlayerDataHome& home, int error)
{
    bool saved = true;
    const QByteArray said = standardErrorOf([&saved] { saved = OptionsStore::save(); });
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    const QStringList lines = QString::fromLocal8Bit(said).split('\n', Qt::SkipEmptyParts);
    const bool told = lines.size() == 1
                      && lines[0].startsWith("ostrel: The player file was not saved: ")
                      && lines[0].contains(home.folder()) && lines[0].endsWith(": " + reason);
    if (!told)
        std::fprintf(stderr, "expected \"%s\", said: %s\n", qPrintable(reason), said.constData());
    return !saved && told && PlayerFile::saveError() == reason;
}

// A save that fails says so, and says why in the log too.
bool saveFailsWithAReason(const PlayerDataHome& home, int error)
{
    return saveFailsSaying(home, error)
           && home.logLines().filter("The player file was not saved").size() == 1;
}

// A player with levels records of ten items each: about 800 bytes a level.
void addPlayer(const QString& name, int levels)
{
    auto* profile = new PlayerProfile(name);
    for (int level = 0; level < levels; ++level) {
        const QString levelId = QString("level_%1").arg(level);
        profile->recordLevel(levelId);
        for (int item = 0; item < 10; ++item)
            profile->recordItem(levelId, QString("item_%1").arg(item), item % 2);
    }
    OptionsStore::addProfile(profile);
}

class PlayerFileSafetyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Others may pass through the data home (QTemporaryDir makes it private).
        ASSERT_EQ(chmod(QFile::encodeName(home.home()).constData(), 0755), 0);
        ASSERT_TRUE(OptionsStore::save());
        oldBytes = home.bytesOf(home.file());
    }

    void TearDown() override
    {
        chmod(QFile::encodeName(home.folder()).constData(), 0755);
    }

    // The player file is the old one, whole, with no temporary file left beside it.
    void expectOldFileIntact(const char* what) const
    {
        EXPECT_EQ(home.bytesOf(home.file()), oldBytes) << what;
        EXPECT_FALSE(QFile::exists(home.file(".tmp"))) << what;
    }

    PlayerDataHome home;
    QByteArray oldBytes;
};

} // namespace

TEST_F(PlayerFileSafetyTest, FoldersAndFilesThatMayNotBeWrittenFailTheSave)
{
    addPlayer("Player", 1);
    const QByteArray folder = QFile::encodeName(home.folder());
    const QByteArray file = QFile::encodeName(home.file());
    const struct { const char* name; mode_t folderMode; mode_t fileMode; } cases[] = {
        {"a folder the process may not write", 0555, 0644},
        {"a read-only file in a read-only folder", 0555, 0444},
        {"a folder the process may not enter", 0700, 0644}};
    for (const auto& c : cases) {
        ASSERT_EQ(chmod(file.constData(), c.fileMode), 0);
        ASSERT_EQ(chmod(folder.constData(), c.folderMode), 0);
        EXPECT_EQ(runInChild([&] {
                      return dropPrivileges() && saveFailsWithAReason(home, EACCES);
                  }),
                  0)
            << c.name;
        chmod(folder.constData(), 0755);
        expectOldFileIntact(c.name);
    }

    // The data directory cannot be made in a data home the process may not write.
    QDir(home.folder()).removeRecursively();
    ASSERT_EQ(chmod(QFile::encodeName(home.home()).constData(), 0555), 0);
    EXPECT_EQ(runInChild([&] { return dropPrivileges() && saveFailsWithAReason(home, EACCES); }),
              0);
    chmod(QFile::encodeName(home.home()).constData(), 0755);
    EXPECT_FALSE(QFile::exists(home.folder()));
}

TEST_F(PlayerFileSafetyTest, PathsThatAreFilesOrFoldersFailTheSave)
{
    addPlayer("Player", 1);
    // The data directory is a file.
    QDir(home.folder()).removeRecursively();
    QFile blocker(home.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    EXPECT_TRUE(saveFailsWithAReason(home, EEXIST));
    EXPECT_EQ(home.bytesOf(home.folder()), "not a folder");

    // The player file is a folder; with the log off, as the game runs, the failure is said all
    // the same.
    QFile::remove(home.folder());
    ASSERT_TRUE(QDir().mkpath(home.file()));
    ASSERT_TRUE(QDir().mkpath(home.file() + "/inside"));
    Logger::close();
    EXPECT_TRUE(saveFailsSaying(home, EISDIR));
    EXPECT_TRUE(QFileInfo(home.file() + "/inside").isDir());
    EXPECT_FALSE(QFile::exists(home.file(".tmp")));

    // Nothing holds the failure: the next save, with the way clear, writes the file.
    ASSERT_TRUE(QDir(home.file()).removeRecursively());
    EXPECT_TRUE(OptionsStore::save());
    EXPECT_TRUE(PlayerFile::saveError().isEmpty());
    EXPECT_TRUE(PlayerFile::read(home.file()));
}

TEST_F(PlayerFileSafetyTest, AFullDiskFailsTheSave)
{
    addPlayer("Big", 200);
    // The file-size limit stands in for a full disk: a write past it fails with EFBIG once
    // SIGXFSZ, which would end the process, is ignored.
    for (rlim_t limit : {rlim_t(0), rlim_t(1000), rlim_t(64 * 1024)}) {
        EXPECT_EQ(runInChild([&] {
                      signal(SIGXFSZ, SIG_IGN);
                      const rlimit size{limit, limit};
                      return setrlimit(RLIMIT_FSIZE, &size) == 0
                             && saveFailsWithAReason(home, EFBIG);
                  }),
                  0)
            << limit;
        expectOldFileIntact("a full disk");
    }
    EXPECT_TRUE(OptionsStore::save()) << "without the limit the same save succeeds";
    EXPECT_GT(home.bytesOf(home.file()).size(), 64 * 1024);
}

TEST_F(PlayerFileSafetyTest, TheSaveAfterAKillBetweenTheTwoRenamesLeavesNoStrayBackup)
{
    // A save killed after renaming the backup into place and before renaming the new file
    // leaves the file and its backup as one file, and its temporary file beside them.
    ASSERT_EQ(link(QFile::encodeName(home.file()).constData(),
                   QFile::encodeName(home.file(".bak")).constData()),
              0);
    QFile killed(home.file(".tmp"));
    ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
    killed.write("half a file");
    killed.close();

    addPlayer("Player", 1);
    ASSERT_TRUE(OptionsStore::save());
    EXPECT_NE(home.bytesOf(home.file()), oldBytes);
    EXPECT_EQ(home.bytesOf(home.file(".bak")), oldBytes);
    EXPECT_EQ(QDir(home.folder()).entryList(QDir::Files), QStringList({"prof", "prof.bak"}));
}

// A kill ends the process, not the machine: what a save has written is in the page cache either
// way, so the folder may as well be in memory, where the flushes that a save makes to the disk
// cost nothing. The 500 kills come in ten rounds of 50, each with its own random delays,
// which run side by side.
class PlayerFileKillTest : public testing::TestWithParam<int>
{
};

namespace {

// Saves the two states of the kill test in turn (music volume 0.25, then 0.75), `count` times,
// or without end when count is 0; after the first save it writes one byte to `started` when
// that is open. False as soon as a save or that write fails.
bool saveInTurns(int count, int started)
{
    for (int n = 0; count == 0 || n < count; ++n) {
        OptionsStore::setMusicVolume(n % 2 ? 0.75f : 0.25f, false, false);
        if (!OptionsStore::save())
            return false;
        const char go = 1;
        if (n == 0 && started >= 0 && write(started, &go, 1) != 1)
            return false;
    }
    return true;
}

// Forks a child that saves in turn without end and signals the pipe `started` after its first
// save; returns its id, or -1. With `rehearse`, this process first makes two such saves itself
// through the very same call: the sanitizer keeps the stack of every allocation and release, and
// a child meeting a stack new to the process records it in pages it shares with its parent,
// where each first write costs a page copy. A child of a rehearsed parent finds every stack
// recorded, which makes its first save several times faster.
pid_t startSaver(const int started[2], bool rehearse)
{
    for (;;) {
        const pid_t child = rehearse ? 0 : fork();
        if (child != 0)
            return child;
        if (!rehearse)
            close(started[0]);
        const bool saved = saveInTurns(rehearse ? 2 : 0, rehearse ? -1 : started[1]);
        if (!rehearse)
            _exit(2);
        if (!saved)
            return -1;
        rehearse = false;
    }
}

} // namespace

TEST_P(PlayerFileKillTest, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    PlayerDataHome home(QDir("/dev/shm").exists() ? "/dev/shm" : QString());
    ASSERT_TRUE(QDir(home.home()).exists());
    // Two states the child saves in turn, a file of some 6 kB; each has its bytes.
    addPlayer("Player", 8);
    OptionsStore::setMusicVolume(0.25f, false, false);
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray first = home.bytesOf(home.file());
    OptionsStore::setMusicVolume(0.75f, false, false);
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray second = home.bytesOf(home.file());
    ASSERT_NE(first, second);

    // The kills land at random moments over about two saves' time after the child's first
    // save, so that they meet every step of a save: writing, flushing, the backup, the rename.
    // The save timed changes the file, as each of the child's saves does.
    OptionsStore::setMusicVolume(0.25f, false, false);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(OptionsStore::save());
    const int saveMicroseconds = int(clock.nsecsElapsed() / 1000);
    std::mt19937 random(20261212 + GetParam());
    std::uniform_int_distribution<int> delayMicroseconds(0, 2 * saveMicroseconds);
    int endedMidSave = 0;
    for (int trial = 0; trial < 50; ++trial) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = startSaver(started, trial == 0);
        ASSERT_GE(child, 0);
        close(started[1]);
        char go = 0;
        ASSERT_EQ(read(started[0], &go, 1), 1);
        close(started[0]);
        usleep(useconds_t(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const QByteArray now = home.bytesOf(home.file());
        ASSERT_TRUE(now == first || now == second) << "trial " << trial << ": " << now.size();
        const QByteArray backup = home.bytesOf(home.file(".bak"));
        ASSERT_TRUE(backup == first || backup == second) << "trial " << trial;
        endedMidSave += QFile::exists(home.file(".tmp"));
    }
    // About half the kills land while the new file is being written and put in place; the
    // next save writes over what they left.
    EXPECT_GT(endedMidSave, 0);
    OptionsStore::destroy();
    OptionsStore::create();
    EXPECT_TRUE(PlayerFile::read(home.file()));
    EXPECT_EQ(OptionsStore::profileIds(), QStringList{"Player"});
    EXPECT_TRUE(OptionsStore::save());
    EXPECT_FALSE(QFile::exists(home.file(".tmp")));
    EXPECT_FALSE(QFile::exists(home.file(".bak.tmp")));
}

INSTANTIATE_TEST_SUITE_P(TenRounds, PlayerFileKillTest, testing::Range(0, 10));
