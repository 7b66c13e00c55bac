// Where the program finds its pack: beside itself first, then in the data folder that the build
// installs relative to the program's folder ("<prefix>/games" and "<prefix>/share/games/ostrel"
// with the default settings), below any prefix; a pack found nowhere is said with the folders
// looked at.
#include "game/flow/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum Where
{
    Nowhere = 0,
    BesideTheProgram = 1,
    Installed = 2,
    Both = 3
};

struct Case
{
    const char* name;
    Where packs;
    Where expected;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const Case cases[] = {
    {"BesideTheProgramOnly", BesideTheProgram, BesideTheProgram},
    {"InstalledOnly", Installed, Installed},
    {"BothPrefersTheOneBesideTheProgram", Both, BesideTheProgram},
    {"Neither", Nowhere, Nowhere},
};

class DataFolderTest : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        ASSERT_TRUE(QDir().mkpath(installedFolder()));
    }

    // An installation below a prefix with spaces and dots in its name, as any prefix may have.
    QString programFolder() const { return prefix.filePath("games"); }
    QString installedFolder() const { return prefix.filePath("share/games/ostrel"); }

    void putPack(const QString& folder)
    {
        QFile pack(QDir(folder).filePath("done.yay"));
        ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    }

    QTemporaryDir prefix{QDir::tempPath() + "/a prefix.d-XXXXXX"};
};

} // namespace

TEST_P(DataFolderTest, FindsThePackBesideTheProgramFirstThenWhereItWasInstalled)
{
    const Case& c = GetParam();
    if (c.packs & BesideTheProgram)
        putPack(programFolder());
    if (c.packs & Installed)
        putPack(installedFolder());
    // The program's folder as the application gives it may hold "." and "..".
    const QString given = prefix.filePath("games/../games/.");

    const QString expected = c.expected == BesideTheProgram ? programFolder()
                             : c.expected == Installed      ? installedFolder()
                                                            : QString();
    EXPECT_EQ(DataFolder::find(given, "done.yay"), expected);
    EXPECT_EQ(DataFolder::candidates(given), QStringList({programFolder(), installedFolder()}));
}

INSTANTIATE_TEST_SUITE_P(Packs, DataFolderTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DataFolderTest, AFolderNamedLikeThePackIsNoPack)
{
    ASSERT_TRUE(QDir().mkpath(QDir(programFolder()).filePath("done.yay")));
    putPack(installedFolder());
    EXPECT_EQ(DataFolder::find(programFolder(), "done.yay"), installedFolder());
}

TEST_F(DataFolderTest, APackFoundNowhereIsSaidWithEveryFolderLookedAt)
{
    EXPECT_EQ(DataFolder::notFoundMessage(programFolder(), "done.yay"),
              QString("ostrel: the game cannot start: its pack \"done.yay\" is in none of the "
                      "folders looked at: \"%1\", \"%2\"")
                  .arg(programFolder(), installedFolder()));
}
