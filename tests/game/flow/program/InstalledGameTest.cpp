// The game as `cmake --install` lays it out for players, into a temporary DESTDIR below the
// prefix /usr: every file where Debian's games policy and the desktop's standards put it, the
// desktop entry, metainfo and manual page passing their validators (where those are installed),
// and the installed program started as its desktop entry says, by its command name from another
// working directory, up to the title menu without a word about the pack on standard error. It
// writes below the player's data folder only.
#include "ProgramRunTest.h"

#include "game/content/PlayerProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStandardPaths>

#include <iostream>

namespace {

const QString entryName = "applications/example.marrowlight.ostrel.desktop";
const int themeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Every file the installation holds, by its path below the prefix.
QStringList expectedFiles()
{
    QStringList files{"games/ostrel",
                      "share/games/ostrel/done.yay",
                      "share/games/ostrel/web.txt",
                      "share/games/ostrel/icons/ostrel.png",
                      "share/" + entryName,
                      "share/metainfo/example.marrowlight.ostrel.metainfo.xml",
                      "share/man/man6/ostrel.6.gz",
                      "share/doc/ostrel/copyright",
                      "share/doc/ostrel/changelog.gz"};
    for (int size : themeSizes)
        files.append(QString("share/icons/hicolor/%1x%1/apps/ostrel.png").arg(size));
    files.sort();
    return files;
}

// The files below the folder, by relative path, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The keys of a desktop entry's main group with their values, as a desktop reads them.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QFile file(path);
    QMap<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.contains('='))
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return keys;
}

struct ToolRun
{
    int exitCode;
    QString output;
    QString errors;
};

ToolRun runTool(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(startTimeout) || tool.exitStatus() != QProcess::NormalExit)
        return {-1000, QString(), "did not end: " + program};
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput()),
            QString::fromLocal8Bit(tool.readAllStandardError())};
}

} // namespace

class InstalledGameTest : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(destination.isValid());
        ASSERT_TRUE(elsewhere.isValid());
    }

    // Installs the build this test belongs to below the prefix /usr of the temporary DESTDIR.
    ::testing::AssertionResult install()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DESTDIR", destination.path());
        const ToolRun run = runTool(QStandardPaths::findExecutable("cmake"),
                                {"--install", QCoreApplication::applicationDirPath() + "/..",
                                 "--prefix", "/usr"},
                                environment);
        if (run.exitCode != 0)
            return ::testing::AssertionFailure() << (run.output + run.errors).toStdString();
        return ::testing::AssertionSuccess();
    }

    QString prefix() const { return destination.filePath("usr"); }
    QString installed(const QString& path) const { return prefix() + "/" + path; }

    // What a validator may say besides its exit status.
    enum Said
    {
        Nothing,
        // Notes short of a warning.
        Notes,
        // Its result, on standard output; a warning goes to standard error.
        ResultOnly
    };

    // Runs the validator on the installed file: it ends with 0 and says no more than it may.
    // Skipped, and said so, when the validator is not installed.
    void expectValid(const QString& validator, QStringList arguments, const QString& path,
                     Said mayAlsoSay = Nothing)
    {
        const QString program = QStandardPaths::findExecutable(validator);
        if (program.isEmpty()) {
            std::cout << validator.toStdString() << " is not installed: " << path.toStdString()
                      << " is not validated\n";
            return;
        }
        arguments.append(installed(path));
        const ToolRun run = runTool(program, arguments);
        const QString said =
            mayAlsoSay == ResultOnly ? run.errors : run.output + run.errors;
        EXPECT_EQ(run.exitCode, 0) << validator.toStdString() << " " << path.toStdString()
                                   << ":\n" << said.toStdString();
        if (mayAlsoSay != Notes) {
            EXPECT_EQ(said.trimmed(), "") << validator.toStdString() << ": " << said.toStdString();
        }
    }

    QTemporaryDir destination{QCoreApplication::applicationDirPath() + "/../installed-XXXXXX"};
    QTemporaryDir elsewhere;
};

TEST_F(InstalledGameTest, PutsEveryFileWhereDebianPutsAGamesFilesAndTheDesktopReadsThem)
{
    ASSERT_TRUE(install());
    EXPECT_EQ(filesBelow(prefix()), expectedFiles());
    EXPECT_TRUE(QFileInfo(installed("games/ostrel")).isExecutable());
    for (int size : themeSizes)
        EXPECT_EQ(QImage(installed(QString("share/icons/hicolor/%1x%1/apps/ostrel.png").arg(size)))
                      .size(),
                  QSize(size, size));
    EXPECT_EQ(QImage(installed("share/games/ostrel/icons/ostrel.png")).size(), QSize(64, 64));

    const QMap<QString, QString> entry = desktopEntry(installed("share/" + entryName));
    EXPECT_EQ(entry.value("Exec"), "ostrel");
    EXPECT_EQ(entry.value("Icon"), "ostrel");
    EXPECT_EQ(entry.value("StartupWMClass"), "ostrel");
    EXPECT_EQ(entry.value("Categories"), "Game;AdventureGame;");
    EXPECT_FALSE(entry.value("Comment").isEmpty());

    expectValid("desktop-file-validate", {}, "share/" + entryName);
    // appstreamcli fails on a warning, and notes that the id's domain is not one it knows.
    expectValid("appstreamcli", {"validate", "--no-net"},
                "share/metainfo/example.marrowlight.ostrel.metainfo.xml", Notes);
    // The manual page as lintian reads it: the warnings of man and groff.
    expectValid("man", {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z"},
                "share/man/man6/ostrel.6.gz", ResultOnly);
}

TEST_F(InstalledGameTest, StartsByItsCommandFromAnotherFolderToTheTitleMenuAndLeavesTheTreeAlone)
{
    ASSERT_TRUE(install());
    const QStringList before = filesBelow(destination.path());
    const QMap<QString, QString> entry = desktopEntry(installed("share/" + entryName));
    const QString command = entry.value("Exec");
    ASSERT_FALSE(command.isEmpty());
    // A player who plays in a window, so that the title menu shows at its own size.
    ASSERT_TRUE(saveWindowedPlayerFile("Ann"));

    // As a desktop starts it: the command found on the search path, from the player's folder.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(installed("games")) + ":" + path);
    game.setWorkingDirectory(elsewhere.path());
    const uint32_t window = startWithWindow(command);
    qputenv("PATH", path);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(waitForTitleButtons(window));
    EXPECT_EQ(display->windowClass(window), entry.value("StartupWMClass"));
    EXPECT_TRUE(waitFor([&] { return display->iconSize(window) == QSize(64, 64); }));

    display->requestClose(window);
    EXPECT_EQ(exitCode(), 0);
    const QString said = output();
    EXPECT_FALSE(said.contains("ostrel: ")) << said.toStdString();
    EXPECT_TRUE(QFile::exists(PlayerFile::path())) << PlayerFile::path().toStdString();
    EXPECT_TRUE(PlayerFile::path().startsWith(dataHome.path()));
    EXPECT_EQ(filesBelow(destination.path()), before);
    EXPECT_EQ(filesBelow(elsewhere.path()), QStringList());
}
