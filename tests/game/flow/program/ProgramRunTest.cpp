// The real program "ostrel" run as a child process: its window on an X server of the test's own,
// its frames, a close request from the X server, the player file it saves at exit (or says on
// standard error that it could not), a first game played with real clicks and keys from the
// splash screens to the first level, and the start-up failures that end it with -1 (exit
// status 255).
#include "ProgramRunTest.h"

#include "game/content/ContentEnums.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"
#include "support/PackFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

TEST_F(ProgramRunTest, AWindowedPlayerGetsA1024x768WindowThatClosesOnRequestAndSaves)
{
    OptionsStore::create();
    OptionsStore::setFullScreen(false, false, false);
    OptionsStore::setMusicVolume(0.25f, false, false);
    auto* player = new PlayerProfile("Ann");
    player->setCurrentLevelId("level_99_9");
    OptionsStore::addProfile(player);
    OptionsStore::setCurrentProfile("Ann");
    ASSERT_TRUE(OptionsStore::save());
    OptionsStore::destroy();

    const uint32_t window = startWithWindow();
    ASSERT_NE(window, 0u);
    XDisplayClient& client = *display;
    EXPECT_EQ(client.geometry(window), QRect(128, 128, 1024, 768));
    // The icon beside the program, drawn at 64 x 64; it is set once the game is made, which
    // may be after the window shows.
    EXPECT_TRUE(waitFor([&client, window] { return client.iconSize(window) == QSize(64, 64); }))
        << client.iconSize(window).width();
    expectFramesFollowThePointer(client, window);

    client.requestClose(window);
    EXPECT_EQ(exitCode(), 0) << output().toStdString();
    // The file was written again at exit (the one before is kept as the backup), with the
    // player brought up to the content: an unknown current level becomes the first.
    EXPECT_TRUE(QFile::exists(PlayerFile::path() + ".bak"));
    ASSERT_TRUE(readPlayerFile());
    EXPECT_FALSE(OptionsStore::fullScreen());
    EXPECT_FLOAT_EQ(OptionsStore::musicVolume(), 0.25f);
    ASSERT_NE(OptionsStore::currentProfile(), nullptr);
    EXPECT_EQ(OptionsStore::currentProfile()->id(), "Ann");
    EXPECT_EQ(OptionsStore::currentProfile()->currentLevelId(), "level_1_1");
}

TEST_F(ProgramRunTest, WithoutAPlayerFileItStartsFullScreenAtTheDefaultVolumesAndSavesThem)
{
    // Started through a link in another folder: the pack is still found beside the program.
    QTemporaryDir linkFolder;
    ASSERT_TRUE(linkFolder.isValid());
    const QString link = linkFolder.filePath("ostrel");
    ASSERT_TRUE(QFile::link(QFileInfo(builtProgram()).absoluteFilePath(), link));

    const uint32_t window = startWithWindow(link);
    ASSERT_NE(window, 0u);
    XDisplayClient& client = *display;
    EXPECT_TRUE(waitFor([&] { return client.geometry(window) == QRect(0, 0, 1280, 1024); }))
        << "the window covers " << client.geometry(window).width() << "x"
        << client.geometry(window).height();

    client.requestClose(window);
    EXPECT_EQ(exitCode(), 0) << output().toStdString();
    ASSERT_TRUE(readPlayerFile());
    EXPECT_FLOAT_EQ(OptionsStore::soundEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(OptionsStore::musicVolume(), 0.5f);
    EXPECT_TRUE(OptionsStore::fullScreen());
    EXPECT_TRUE(OptionsStore::profileIds().isEmpty());
}

TEST_F(ProgramRunTest, ASaveThatFailsAtTheCloseIsSaidOnStandardErrorThoughTheGameRunsWithoutALog)
{
    // The player file is a folder: the game starts without players and cannot save.
    ASSERT_TRUE(QDir().mkpath(PlayerFile::path() + "/inside"));
    const uint32_t window = startWithWindow();
    ASSERT_NE(window, 0u);

    display->requestClose(window);
    EXPECT_EQ(exitCode(), 0);
    const QString text = output();
    EXPECT_EQ(text.count("ostrel: The player file was not saved: "), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("%1.tmp to %1 failed: %2")
                                  .arg(PlayerFile::path(), QString::fromLocal8Bit(strerror(EISDIR)))))
        << text.toStdString();
    EXPECT_TRUE(QFileInfo(PlayerFile::path() + "/inside").isDir());
}

TEST_F(ProgramRunTest, WithoutItsPackTheProgramSaysWhereItLookedAndEndsWithMinusOne)
{
    // A copy of the program alone in a folder: the pack is looked for beside the program, then
    // in the installed data folder relative to it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath("ostrel");
    ASSERT_TRUE(QFile::copy(builtProgram(), program));
    start(program, "offscreen", QString());

    EXPECT_EQ(exitCode(), 255);
    const QString text = output();
    EXPECT_TRUE(text.contains(QString("ostrel: the game cannot start: its pack \"done.yay\" is in "
                                      "none of the folders looked at: \"%1\", \"%2\"\n")
                                  .arg(QDir::cleanPath(folder.path()),
                                       QDir::cleanPath(folder.path() + "/../share/games/ostrel"))))
        << text.toStdString();
    EXPECT_FALSE(QFile::exists(PlayerFile::path()));
}

TEST_F(ProgramRunTest, APackThatCannotBeMountedIsSaidAndTheProgramEndsWithMinusOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath("ostrel");
    ASSERT_TRUE(QFile::copy(builtProgram(), program));
    QFile pack(folder.filePath("done.yay"));
    ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    pack.write("not a zip archive");
    pack.close();
    start(program, "offscreen", QString());

    EXPECT_EQ(exitCode(), 255);
    const QString text = output();
    EXPECT_TRUE(text.contains("Could not add 'done.yay' to list of pack files.  error: "))
        << text.toStdString();
    EXPECT_FALSE(QFile::exists(PlayerFile::path()));
}

TEST_F(ProgramRunTest, WithoutADisplayTheProgramSaysSoAndEndsWithMinusOne)
{
    struct Case
    {
        const char* display;
        const char* message;
    } cases[] = {{"", "no X display is set"},
                 {":4093", "cannot open the X display \":4093\""}};
    for (const Case& c : cases) {
        start(builtProgram(), QString(), c.display);
        EXPECT_EQ(exitCode(), 255) << c.display;
        const QString text = output();
        EXPECT_TRUE(text.contains(c.message)) << text.toStdString();
    }
}

TEST_F(ProgramRunTest, AFirstGameRunsFromTheSplashesThroughANewPlayerAndTheIntroToTheFirstLevel)
{
    // A windowed game without players, so that the window shows the frame unscaled.
    ASSERT_TRUE(saveWindowedPlayerFile());

    const uint32_t window = startWithWindow();
    ASSERT_NE(window, 0u);
    XDisplayClient& client = *display;
    // The colours of the screens on the way, read at points that show them.
    const auto makerDisc = [](QRgb c) { return qRed(c) > 80 && qGreen(c) < 60; };
    const auto publisherKite = [](QRgb c) { return qGreen(c) > 100 && qGreen(c) > qRed(c) + 50; };
    const auto parchment = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 180 && qBlue(c) > 130; };
    const auto buttonFace = [](QRgb c) { return qBlue(c) > 120 && qBlue(c) > qRed(c) + 60; };
    const auto litWindow = [](QRgb c) { return qRed(c) > 220 && qGreen(c) > 180 && qBlue(c) < 150; };

    // A click on each splash panel skips it.
    ASSERT_TRUE(waitForPixel(window, 512, 340, makerDisc, "maker's splash"));
    client.click(window, 512, 340);
    ASSERT_TRUE(waitForPixel(window, 560, 300, publisherKite, "publisher's splash"));
    client.click(window, 560, 300);

    // The title menu finds no player and opens the name entry over the player chooser.
    ASSERT_TRUE(waitForPixel(window, 330, 470, parchment, "name entry"));
    client.click(window, 512, 352); // the name field
    ASSERT_TRUE(client.typeLine("Wren"));
    ASSERT_TRUE(waitForPixel(window, 250, 160, parchment, "player chooser"));
    client.click(window, 407, 536); // its play button closes it

    // Play: the story flow shows the intro story screen; a click on it leads into level_1_1.
    ASSERT_TRUE(waitForPixel(window, 512, 320, buttonFace, "play button"));
    ASSERT_TRUE(waitForTitleButtons(window));
    client.click(window, 512, 320);
    ASSERT_TRUE(waitForPixel(window, 440, 325, litWindow, "intro story screen"));
    client.click(window, 512, 200);
    ASSERT_TRUE(waitForPixel(window, 440, 325, [&](QRgb c) { return !litWindow(c); },
                             "level after the story"));
    // The level is built and has faded in: its wall shows as the courtyard's picture has it (the
    // courtyard opens scrolled 256 pixels on, to its middle).
    const QRgb wall = gamePackImage("sprites/levels/level_1_1_background.png").pixel(110 + 256, 60);
    const auto courtyardWall = [wall](QRgb c) { return isNear(c, wall); };
    ASSERT_TRUE(waitForPixel(window, 110, 60, courtyardWall, "courtyard faded in"));

    client.requestClose(window);
    EXPECT_EQ(exitCode(), 0) << output().toStdString();
    ASSERT_TRUE(readPlayerFile());
    const PlayerProfile* player = OptionsStore::currentProfile();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->id(), "wren");
    EXPECT_TRUE(player->hasCompletedStoryElement(
        StoryElement(STORY_MENU, "SCREEN_TITLE", STORY_INVALID, QString())));
    EXPECT_TRUE(player->hasCompletedStoryElement(
        StoryElement(STORY_STORY, "intro_story_screen", STORY_INVALID, QString())));
    EXPECT_TRUE(player->levelEntered("level_1_1"));
    EXPECT_FALSE(player->levelEntered("level_1_2"));
}

namespace {

QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A game maker's "--level <level id>" opens that level at once, past the splashes and the title,
// though the player file's only player has not reached it; the run takes the file's options (a
// window) and writes nothing to it. Without a level id, or with one the pack lacks, the program
// says so and ends with -1.
TEST_F(ProgramRunTest, AMakersLevelOptionOpensTheLevelAtOnceAndLeavesThePlayerFileAlone)
{
    ASSERT_TRUE(saveWindowedPlayerFile("Ann"));
    const QByteArray playerFile = fileBytes(PlayerFile::path());
    ASSERT_FALSE(playerFile.isEmpty());

    const uint32_t window = startWithWindow(builtProgram(), {"--level", "level_1_2"});
    ASSERT_NE(window, 0u);
    EXPECT_EQ(display->geometry(window), QRect(128, 128, 1024, 768));
    // The study's wall, as its picture has it, once the level has faded in.
    const QRgb wall = gamePackImage("sprites/levels/level_1_2_background.png").pixel(700, 60);
    ASSERT_TRUE(waitForPixel(window, 700, 60, [wall](QRgb c) { return isNear(c, wall); },
                             "study faded in"));
    display->requestClose(window);
    EXPECT_EQ(exitCode(), 0) << output().toStdString();
    EXPECT_EQ(fileBytes(PlayerFile::path()), playerFile);
    EXPECT_FALSE(QFile::exists(PlayerFile::path() + ".bak"));

    struct Case
    {
        QStringList arguments;
        const char* message;
    } cases[] = {{{"--level", "level_9_9"}, "ostrel: --level: the pack has no level \"level_9_9\""},
                 {{"--level"}, "ostrel: --level needs the id of the level to start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ASSERT_TRUE(startOnServer(builtProgram(), c.arguments));
        EXPECT_EQ(exitCode(), 255);
        const QString text = output();
        EXPECT_TRUE(text.contains(c.message)) << text.toStdString();
    }
    EXPECT_EQ(fileBytes(PlayerFile::path()), playerFile);
}
