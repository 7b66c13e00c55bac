#pragma once

#include "XDisplayClient.h"
#include "XvfbServer.h"

#include "game/content/OptionsStore.h"
#include "game/content/PlayerFile.h"
#include "game/content/PlayerProfile.h"
#include "support/PackBuilder.h"
#include "support/ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <memory>

// The fixture of the tests that run the real program "ostrel" as a child process: a per-user
// data folder of its own, the start with the Qt platform and display given or on an X server of
// the test's own, bounded waits while the program runs, its exit code and output, and the player
// file it leaves read back through the game's own reader.

// Start-up of a sanitized build on a busy machine takes seconds; these bound the waits only.
const int startTimeout = 60000;
const int exitTimeout = 30000;

// The fill colour of the default cursor's arrow and the colour of its outline.
const QRgb arrowFill = qRgb(250, 250, 240);
const QRgb arrowOutline = qRgb(20, 20, 30);

inline bool isNear(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 4 && qAbs(qGreen(a) - qGreen(b)) <= 4
           && qAbs(qBlue(a) - qBlue(b)) <= 4;
}

// The files of a pack, as stored entries by name.
using PackEntries = std::map<QString, ZipWriter::Entry>;

// Every file of the sample game's pack, as stored entries by name.
inline PackEntries samplePackEntries()
{
    QTemporaryDir folder;
    QProcess tar;
    tar.setWorkingDirectory(folder.path());
    tar.start(QStandardPaths::findExecutable("cmake"), {"-E", "tar", "xf", gamePackPath()});
    tar.waitForFinished(60000);
    PackEntries entries;
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        file.open(QIODevice::ReadOnly);
        const QString name = QDir(folder.path()).relativeFilePath(file.fileName());
        entries[name] = ZipWriter::stored(name, file.readAll());
    }
    return entries;
}

// The text of the entry with the first `from` replaced by `to`; a failure when it has none.
inline void replaceText(PackEntries* entries, const QString& name, const QString& from,
                        const QString& to)
{
    QByteArray text = entries->at(name).data;
    const int at = text.indexOf(from.toUtf8());
    ASSERT_GE(at, 0) << name.toStdString() << " has no " << from.toStdString();
    text.replace(at, from.toUtf8().size(), to.toUtf8());
    (*entries)[name] = ZipWriter::stored(name, text);
}

class ProgramRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        game.setProcessChannelMode(QProcess::MergedChannels);
    }

    void TearDown() override
    {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished(exitTimeout);
        }
        OptionsStore::destroy();
        qputenv("XDG_DATA_HOME", previousDataHome);
    }

    static QString builtProgram()
    {
        return QCoreApplication::applicationDirPath() + "/../ostrel";
    }

    // The program in a folder of its own beside the build's, with a pack of the entries as its
    // "done.yay": a hard link where the file system allows it, else a copy.
    QString programWithPack(const PackEntries& entries)
    {
        EXPECT_TRUE(programFolder.isValid());
        const QString program = programFolder.filePath("ostrel");
        if (::link(QFile::encodeName(builtProgram()).constData(),
                   QFile::encodeName(program).constData()) != 0)
            EXPECT_TRUE(QFile::copy(builtProgram(), program));
        ZipWriter pack;
        for (const auto& [name, entry] : entries)
            pack.add(entry);
        EXPECT_TRUE(pack.write(programFolder.filePath("done.yay")));
        return program;
    }

    // Starts the program with the Qt platform and X display given (an empty value is unset)
    // and the arguments.
    void start(const QString& program, const QString& platform, const QString& display,
               const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ALSOFT_DRIVERS", "null");
        // The program runs as a player starts it: paced, whatever the test mains chose.
        environment.remove("OSTREL_UNPACED");
        // The game makes the script library's lasting tables itself, unlike the test mains; their
        // suppression names a frame inside that library, which only the slow unwinder reaches.
        if (environment.contains("LSAN_OPTIONS"))
            environment.insert("LSAN_OPTIONS",
                               environment.value("LSAN_OPTIONS") + ":fast_unwind_on_malloc=0");
        for (const auto& [name, value] : {std::pair<QString, QString>{"QT_QPA_PLATFORM", platform},
                                          std::pair<QString, QString>{"DISPLAY", display}}) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        game.setProcessEnvironment(environment);
        game.start(program, arguments);
        ASSERT_TRUE(game.waitForStarted(startTimeout)) << program.toStdString();
    }

    // Waits until the condition holds, looking every poll milliseconds while the program
    // runs; false after the timeout or when the program ended first.
    bool waitFor(const std::function<bool()>& condition, int timeout = startTimeout, int poll = 5)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeout) {
            if (condition())
                return true;
            if (game.waitForFinished(poll))
                return condition();
        }
        return false;
    }

    // Waits for the program to end; its exit code, or -1000 when it did not end normally.
    int exitCode()
    {
        if (!game.waitForFinished(exitTimeout) || game.exitStatus() != QProcess::NormalExit)
            return -1000;
        return game.exitCode();
    }

    QString output() { return QString::fromLocal8Bit(game.readAll()); }

    // Starts the program with the arguments on an X server of the test's own with a
    // 1280x1024x24 screen (the one of an earlier start, else a new one); false, with a failure
    // reported, when the server did not start.
    bool startOnServer(const QString& program, const QStringList& arguments = {})
    {
        if (!server) {
            server = std::make_unique<XvfbServer>(1280, 1024, 24);
            display = std::make_unique<XDisplayClient>(server->display());
        }
        if (server->display().isEmpty()) {
            ADD_FAILURE() << "Xvfb did not start";
            return false;
        }
        start(program, "xcb", server->display(), arguments);
        return true;
    }

    // Starts the program as startOnServer does and waits for its window, titled with the
    // game's caption; the window, or 0 with a failure reported.
    uint32_t startWithWindow(const QString& program = builtProgram(),
                             const QStringList& arguments = {})
    {
        if (!startOnServer(program, arguments))
            return 0;
        uint32_t window = 0;
        // Finding the window asks the server much, so the start-up is looked at less often.
        if (!waitFor([&] { return (window = display->findWindow("Ostrel")) != 0; }, startTimeout,
                     25))
            ADD_FAILURE() << "no window: " << output().toStdString();
        return window;
    }

    // Writes a player file that opens the game in a window, so that the window shows the frame
    // unscaled, with one player of the name as the current one (none when it is empty).
    static ::testing::AssertionResult saveWindowedPlayerFile(const QString& player = QString())
    {
        OptionsStore::create();
        OptionsStore::setFullScreen(false, false, false);
        if (!player.isEmpty()) {
            OptionsStore::addProfile(new PlayerProfile(player));
            OptionsStore::setCurrentProfile(player);
        }
        const bool saved = OptionsStore::save();
        OptionsStore::destroy();
        if (!saved)
            return ::testing::AssertionFailure() << "the player file was not saved";
        return ::testing::AssertionSuccess();
    }

    // Reads the player file the program left into a new options store.
    ::testing::AssertionResult readPlayerFile()
    {
        OptionsStore::destroy();
        OptionsStore::create();
        if (!PlayerFile::read(PlayerFile::path()))
            return ::testing::AssertionFailure() << "no player file read whole";
        return ::testing::AssertionSuccess();
    }

    // Shows the window at two pointer positions: the game draws its arrow cursor at each,
    // which only live frames do.
    void expectFramesFollowThePointer(XDisplayClient& client, uint32_t window)
    {
        for (const QPoint& at : {QPoint(300, 200), QPoint(700, 500)}) {
            client.movePointer(window, at.x(), at.y());
            EXPECT_TRUE(waitFor([&] { return isNear(client.pixel(window, at.x() + 4, at.y() + 12),
                                                    arrowFill); }))
                << "no arrow at " << at.x() << "," << at.y() << ": "
                << std::hex << client.pixel(window, at.x() + 4, at.y() + 12);
        }
    }

    // Whether the window shows the game's arrow cursor with its tip at the point.
    bool showsArrowAt(uint32_t window, QPoint tip)
    {
        return isNear(display->pixel(window, tip.x() + 4, tip.y() + 12), arrowFill)
               && isNear(display->pixel(window, tip.x() + 1, tip.y() + 1), arrowOutline);
    }

    // Waits until the game has drawn the number of frames after all input sent so far. For
    // each it moves the pointer to the other of two resting points, clear of every scene's
    // objects and scrolling edges, and waits for the arrow there: the game handles input in
    // the order sent and draws its cursor where the last motion it handled put it.
    ::testing::AssertionResult settle(uint32_t window, int frames = 2)
    {
        static const QPoint restingPoints[] = {QPoint(200, 30), QPoint(240, 30)};
        for (int frame = 0; frame < frames; ++frame) {
            restingPoint = 1 - restingPoint;
            const QPoint at = restingPoints[restingPoint];
            display->movePointer(window, at.x(), at.y());
            if (!waitFor([&] { return showsArrowAt(window, at); }))
                return ::testing::AssertionFailure()
                       << "no frame with the arrow at " << at.x() << "," << at.y() << ": "
                       << output().toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    // Waits until the title menu's buttons have slid into their places: the quit button,
    // which starts last, shows its left border at its place and its face beside it.
    ::testing::AssertionResult waitForTitleButtons(uint32_t window)
    {
        const auto border = [](QRgb c) { return isNear(c, qRgb(225, 215, 185)); };
        const auto face = [](QRgb c) { return qBlue(c) > 120 && qBlue(c) > qRed(c) + 60; };
        if (waitFor([&] { return border(display->pixel(window, 432, 560))
                                 && face(display->pixel(window, 436, 560)); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the title menu's buttons stayed off their places";
    }

    // Waits until the window shows a pixel at (x, y) for which the colour test holds.
    ::testing::AssertionResult waitForPixel(uint32_t window, int x, int y,
                                            const std::function<bool(QRgb)>& test,
                                            const char* what)
    {
        QRgb last = 0;
        if (waitFor([&] { return test(last = display->pixel(window, x, y)); }))
            return ::testing::AssertionSuccess();
        // What the window showed and what the game said, for a failure seen only on a busy
        // machine.
        const QString frame =
            QCoreApplication::applicationDirPath() + "/../failed-at-" + what + ".png";
        display->grab(window).save(frame);
        return ::testing::AssertionFailure()
               << "no " << what << " at " << x << "," << y << ": " << std::hex << last << " (frame "
               << frame.toStdString() << ")\n" << output().toStdString();
    }

    QTemporaryDir dataHome;
    QTemporaryDir programFolder{QCoreApplication::applicationDirPath() + "/../program-XXXXXX"};
    QByteArray previousDataHome;
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XDisplayClient> display;
    QProcess game;
    int restingPoint = 0;
};
