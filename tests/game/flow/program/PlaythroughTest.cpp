// The sample game played to its end by the real program "ostrel" on an X server of the test's
// own, with clicks and keys through the X server's test extension as a player gives them: the
// splash screens, a new player, the intro story, the courtyard, the study, a quit through the
// in-game menu and a second start that goes on from the saved player, the battle's story
// screen, the card battle, the end story and the title menu again. Every scene's frame is kept
// in the build folder (playthrough/NN-scene.png); a step that fails says so and keeps the last
// frame as playthrough/failed-at-<step>.png.
#include "ProgramRunTest.h"

#include "game/content/ContentEnums.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"

#include "support/MountedPack.h"
#include "support/PackBuilder.h"
#include "support/PackFiles.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <QPoint>
#include <QRect>
#include <QThread>

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

namespace {

// Where the game puts things, in the window's coordinates (the windowed game's 1024 x 768
// frame): the widget positions of content/xml/widgets plus half the size of the sprites that
// tools/images draws for them, so that each point is the middle of what a player clicks.
namespace at {
// content/xml/widgets/menu_screens.xml and profile_dialogs.xml: the splash panels, the name
// field and the player chooser's play button, the title menu's play button.
const QPoint makerSplash(512, 340);
const QPoint publisherSplash(560, 300);
const QPoint nameField(512, 352);
const QPoint chooserPlay(407, 536);
const QPoint titlePlay(512, 320);
// content/xml/widgets/level_common.xml: a story dialog's board and its OK button, the in-game
// menu button, the use-item strip's first slot (slots lie 72 pixels apart). The board is seen
// at three of its points at once: a dark arch of the courtyard and a shadow of the study each
// have its colour at one of them.
const QPoint dialogBoard[] = {QPoint(330, 300), QPoint(690, 300), QPoint(690, 470)};
const QPoint dialogOk(512, 452);
const QRect dialogText(332, 308, 360, 48);
const QPoint menuButton(96, 640);
// The scroll bar's track runs from 256 to 768 at y 618; its knob covers its first pixel at the
// left end of the scroll and its last at the right end.
const QPoint knobAtLeftEnd(257, 618);
const QPoint knobAtRightEnd(766, 618);
const QPoint firstUseItemSlot(232, 718);
const int useItemSlotStep = 72;
// content/xml/widgets/ingame_dialogs.xml: the in-game menu's quit button and the quit window's
// yes button.
const QPoint menuQuit(512, 500);
const QPoint quitYes(422, 422);
// Points of the menu's plate and of the quit window's plate outside the menu's.
const QPoint menuPlate(370, 204);
const QPoint quitPlate(320, 300);
// content/xml/widgets/story_screens.xml shows the pictures of tools/images: the intro's lit
// window, the red card of the battle's story, a lit window of the end story.
const QPoint introStoryWindow(440, 325);
const QPoint battleStoryCard(432, 500);
const QPoint endStoryWindow(345, 380);
const QPoint storyScreen(512, 200);
// A patch of bare wall in every scene, whatever the scroll.
const QPoint wall(110, 60);
// Bare wall beside the chest's popup.
const QPoint wallBesidePopup(650, 260);
// The sky of the difference popup's left picture.
const QPoint differenceSky(150, 200);

// content/xml/widgets/level_1_1.xml, in the courtyard's own coordinates (it is 1536 wide).
const QPoint hammer(180, 510);
const QPoint chest(464, 528);
const QPoint painting(272, 236);
const QPoint ring(580, 568);
// The blue stone on the ring's band (the ring's middle is open).
const QPoint ringStone(580, 554);
const QPoint barrelLeft(920, 528);
const QPoint barrelRight(1030, 538);
const QPoint gem(1264, 564);
const QPoint doorToStudy(1436, 448);
// A point of the doorway that the door to the study covers until it opens.
const QPoint doorway(1462, 480);
// The inner face of the lid of the chest once it stands open and empty.
const QPoint chestLidInside(480, 500);
// The chest's popup (at 272, 224): its coin.
const QPoint coin(512, 364);
// The difference popup stands at the origin; the marks are 48 x 48.
const QPoint differences[] = {{352, 261}, {173, 231}, {433, 435}};

// content/xml/widgets/level_1_2.xml.
const QPoint gemSocket(732, 232);
const QPoint safe(364, 464);
const QPoint doorToHall(936, 388);
// Inside the safe once it stands open.
const QPoint safeInside(364, 440);
// The lock (popup 192,144 + lock 56,40): wheel i's up arrow at its top, its down arrow 296 below;
// the wheels lie 104 pixels apart.
const QPoint firstWheelUp(296, 204);
const QPoint firstWheelDown(296, 500);
const int wheelStep = 104;

// content/xml/widgets/level_12_1.xml.
const QPoint table(512, 534);
// The battle's popup lies at (112, 84); a card of 96 x 144 on its place at (x, 228) shows its
// middle at (112 + x + 48, 384).
const int cardMiddleY = 384;
int cardMiddleX(int placeX)
{
    return 112 + placeX + 48;
}
} // namespace at

// The battle's rounds as content/xml/final_battle/paths.xml lays them out: card k starts on the
// place of starts[k] and glides to the place of ends[k].
struct BattleRound
{
    QList<int> starts;
    QList<int> ends;
};
const BattleRound battleRounds[] = {
    {{192, 352, 512}, {512, 192, 352}},
    {{192, 352, 512}, {352, 512, 192}},
    {{112, 272, 432, 592}, {592, 432, 112, 272}},
    {{32, 192, 352, 512, 672}, {352, 672, 32, 192, 512}},
};

// The combination on the study's clue, as turns of each wheel from 0: up turns count up.
const int combination[] = {5, 0, 6, 1, 3};

// A lock wheel turns for a fifth of a second and takes no click meanwhile; the wait after a
// click is a little longer.
const int wheelTurnMs = 230;
// The time the picks of a battle round are tried for, a click at a time.
const int pickTimeout = 10000;

bool isNear(QRgb c, int red, int green, int blue, int tolerance)
{
    return qAbs(qRed(c) - red) <= tolerance && qAbs(qGreen(c) - green) <= tolerance
           && qAbs(qBlue(c) - blue) <= tolerance;
}

// The colours a player tells the screens by (tools/images draws them).
bool isMakerDisc(QRgb c) { return qRed(c) > 80 && qGreen(c) < 60; }
bool isPublisherKite(QRgb c) { return qGreen(c) > 100 && qGreen(c) > qRed(c) + 50; }
bool isParchment(QRgb c) { return qRed(c) > 200 && qGreen(c) > 180 && qBlue(c) > 130; }
bool isButtonFace(QRgb c) { return qBlue(c) > 120 && qBlue(c) > qRed(c) + 60; }
bool isLitWindow(QRgb c) { return qRed(c) > 220 && qGreen(c) > 180 && qBlue(c) < 150; }
bool isRedCard(QRgb c) { return isNear(c, 200, 40, 40, 30); }
bool isEndStoryWindow(QRgb c) { return isNear(c, 255, 230, 140, 25); }
bool isDialogBoard(QRgb c) { return isNear(c, 44, 36, 28, 16); }
bool isScrollKnob(QRgb c) { return isNear(c, 200, 200, 215, 20); }
bool isMenuPlate(QRgb c) { return isNear(c, 50, 38, 28, 12); }
// A scene shows at a point of its own when the window has the colour of the scene's picture there
// (as the pack holds it) within the tolerance; a tolerance of 1 tells that its fade-in is over.
// The pictures are read from the pack once.
std::function<bool(QRgb)> showsScene(const char* level, QPoint scenePoint, int tolerance)
{
    static QHash<QString, QImage> pictures;
    const QString file = QStringLiteral("sprites/levels/%1_background.png").arg(level);
    if (!pictures.contains(file))
        pictures.insert(file, gamePackImage(file));
    const QRgb colour = pictures.value(file).pixel(scenePoint);
    return [colour, tolerance](QRgb c) {
        return isNear(c, qRed(colour), qGreen(colour), qBlue(colour), tolerance);
    };
}
// The courtyard opens scrolled to its middle, 256 pixels on; the play scrolls it to its left end.
const QPoint courtyardEntryScroll(256, 0);
const auto isCourtyardWall = [](QRgb c) {
    return showsScene("level_1_1", at::wall + courtyardEntryScroll, 24)(c);
};
const auto isCourtyardWallScrolledLeft = [](QRgb c) {
    return showsScene("level_1_1", at::wall, 24)(c);
};
// The ring's stone is drawn where the courtyard's picture shows something else.
const auto isRingOut = [](QRgb c) { return !showsScene("level_1_1", at::ringStone, 24)(c); };
const auto isStudyWall = [](QRgb c) { return showsScene("level_1_2", at::wall, 24)(c); };
const auto isHallWall = [](QRgb c) { return showsScene("level_12_1", at::wall, 24)(c); };
const auto isCourtyardWallUnfaded = [](QRgb c) {
    return showsScene("level_1_1", at::wall + courtyardEntryScroll, 1)(c);
};
const auto isStudyWallUnfaded = [](QRgb c) { return showsScene("level_1_2", at::wall, 1)(c); };
const auto isHallWallUnfaded = [](QRgb c) { return showsScene("level_12_1", at::wall, 1)(c); };

struct HiddenItem
{
    QString id;
    QPoint middle;
};

// The hidden items that a scene's layer file places, in the file's order, each with its middle
// in the scene's coordinates: its position plus half the size of its picture. The game's pack is
// mounted once for all the reads.
QList<HiddenItem> hiddenItemsOf(const char* level)
{
    QList<HiddenItem> items;
    QString id;
    const MountedPack pack{gamePackPath()};
    QXmlStreamReader xml(packFile(QStringLiteral("xml/widgets/%1_scene.xml").arg(level)));
    bool inItem = false;
    QPoint position;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isEndElement() && xml.name() == QLatin1String("widget") && inItem) {
            inItem = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("widget")) {
            inItem = attributes.value("type") == QLatin1String("Item");
            id = attributes.value("id").toString();
        } else if (inItem && xml.name() == QLatin1String("data")) {
            const QString name = attributes.value("name").toString();
            const QString value = attributes.value("value").toString();
            if (name == QLatin1String("pos_x"))
                position.setX(value.toInt());
            else if (name == QLatin1String("pos_y"))
                position.setY(value.toInt());
            else if (name == QLatin1String("sprite")) {
                const QImage picture = packImage("sprites/scenes/" + value + ".png");
                items.append({id, position + QPoint(picture.width() / 2, picture.height() / 2)});
            }
        }
    }
    return items;
}
bool isChestPopup(QRgb c) { return isNear(c, 150, 100, 50, 12); }
bool isSafeInside(QRgb c) { return isNear(c, 22, 20, 24, 12); }
bool isChestLidInside(QRgb c) { return isNear(c, 60, 36, 14, 12); }
bool isCoin(QRgb c) { return isNear(c, 230, 170, 30, 30); }
bool isDifferenceSky(QRgb c) { return isNear(c, 150, 210, 250, 12); }
bool isOpenDoorway(QRgb c) { return isNear(c, 20, 16, 14, 12); }
bool isHammer(QRgb c) { return isNear(c, 120, 120, 130, 30) || isNear(c, 150, 100, 50, 30); }
bool isGreenGem(QRgb c) { return qGreen(c) > 150 && qGreen(c) > qRed(c) + 80; }
bool isGoldenStar(QRgb c) { return qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 90; }
bool isRedCross(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isCardBack(QRgb c) { return qBlue(c) > 120 && qBlue(c) > qRed(c) + 80; }

} // namespace

class PlaythroughTest : public ProgramRunTest
{
protected:
    // The frames go to the folder of the name in the build folder.
    explicit PlaythroughTest(const char* frameFolderName = "playthrough")
        : frameFolderName(frameFolderName)
    {
    }

    void SetUp() override
    {
        ProgramRunTest::SetUp();
        frameFolder = QCoreApplication::applicationDirPath() + "/../" + frameFolderName;
        QDir(frameFolder).removeRecursively();
        QDir().mkpath(frameFolder);
    }

    // Starts the program (the build's, with its pack) on an X server of its own and waits for
    // its window.
    ::testing::AssertionResult startGame(const QString& program = builtProgram())
    {
        window = startWithWindow(program);
        if (window == 0)
            return ::testing::AssertionFailure() << "no window of the program";
        return ::testing::AssertionSuccess();
    }

    // Waits until the window shows a state; a failure names the step of the game that did not
    // come and keeps the frame shown then.
    ::testing::AssertionResult reachState(const char* step, const std::function<bool()>& state)
    {
        if (waitFor(state))
            return ::testing::AssertionSuccess();
        display->grab(window).save(frameFolder + "/failed-at-" + step + ".png");
        return ::testing::AssertionFailure() << "the game did not reach \"" << step << "\"\n"
                                             << output().toStdString();
    }

    // The same for a colour at a point for which the test holds; a failure also names the
    // colour shown there last.
    ::testing::AssertionResult reach(const char* step, QPoint point,
                                     const std::function<bool(QRgb)>& test)
    {
        QRgb last = 0;
        auto reached = reachState(
            step, [&] { return test(last = display->pixel(window, point.x(), point.y())); });
        if (!reached)
            reached << "at " << point.x() << "," << point.y() << " it shows " << std::hex << last;
        return reached;
    }

    // Every kept frame is written before the test ends.
    void TearDown() override
    {
        for (auto& [file, saved] : savedFrames)
            EXPECT_TRUE(saved.get()) << file.toStdString();
        ProgramRunTest::TearDown();
    }

    // Keeps the frame the window shows as playthrough/NN-name.png. The file is written on
    // another thread while the game goes on.
    void keepFrame(const QString& name)
    {
        const QString file = QStringLiteral("%1/%2-%3.png")
                                 .arg(frameFolder)
                                 .arg(++frameCount, 2, 10, QLatin1Char('0'))
                                 .arg(name);
        const QImage frame = display->grab(window);
        savedFrames.emplace_back(file, std::async(std::launch::async,
                                                  [frame, file] { return frame.save(file); }));
    }

    // Clicks the point and waits for the frames the game draws after it handled the click,
    // in which the game's answers of the next frame have been given as well.
    void click(QPoint point)
    {
        display->click(window, point.x(), point.y());
        EXPECT_TRUE(settle(window));
    }

    // A point of a wide scene, scrolled by the offset, in the window.
    void clickScene(QPoint scenePoint, int offset) { click(scenePoint - QPoint(offset, 0)); }

    // Holds the scroll key until the scroll bar's knob reaches that end of its track, the
    // pointer resting in the middle of the window away from the scrolling edges.
    ::testing::AssertionResult scrollTo(QChar key, const char* step)
    {
        display->movePointer(window, 512, 300);
        display->pressKey(key);
        const QPoint knobEnd = key == QLatin1Char('a') ? at::knobAtLeftEnd : at::knobAtRightEnd;
        auto reached = reach(step, knobEnd, isScrollKnob);
        // On against the end for a frame begun a while later, so that the scroll is whole.
        QThread::msleep(50);
        EXPECT_TRUE(settle(window, 1));
        display->releaseKey(key);
        EXPECT_TRUE(settle(window, 1));
        return reached;
    }

    // Ten seconds of play after the coin, the hint handler looks for something to point at
    // and, finding nothing while the painting stands open with every difference found, says
    // that nothing needs attention. A quick player never sees that; on a busy machine the game
    // can spend ten seconds there. Dismisses the message if it shows.
    ::testing::AssertionResult dismissNothingLeftMessage()
    {
        if (!showsDialogBoard())
            return ::testing::AssertionSuccess();
        keepFrame("nothing-left-message");
        display->click(window, at::dialogOk.x(), at::dialogOk.y());
        return reachState("nothing-left message dismissed", [&] { return !showsDialogBoard(); });
    }

    // Waits for the story dialog, keeps its frame and dismisses it with its OK button.
    ::testing::AssertionResult dismissDialog(const char* step)
    {
        if (auto shown = reachState(step, [&] { return showsDialogBoard(); }); !shown)
            return shown;
        keepFrame(step);
        const QImage text = dialogText();
        display->click(window, at::dialogOk.x(), at::dialogOk.y());
        // The board goes, or the next dialog of a script takes its place with another text.
        return reachState(step, [&] { return !showsDialogBoard() || dialogText() != text; });
    }

    bool showsDialogBoard()
    {
        return std::all_of(std::begin(at::dialogBoard), std::end(at::dialogBoard), [&](QPoint p) {
            return isDialogBoard(display->pixel(window, p.x(), p.y()));
        });
    }

    QImage dialogText() { return display->grab(window, at::dialogText); }

    // Takes the held use item of the colour from the use-item strip, once the window shows it
    // there: a single look can come before the frame that does.
    ::testing::AssertionResult pickUseItem(const char* step, const std::function<bool(QRgb)>& test)
    {
        QPoint found;
        const auto shown = [&] {
            for (int slot = 0; slot < 6; ++slot) {
                found = at::firstUseItemSlot + QPoint(slot * at::useItemSlotStep, 0);
                if (test(display->pixel(window, found.x(), found.y())))
                    return true;
            }
            return false;
        };
        if (auto reached = reachState(step, shown); !reached)
            return reached << "no use item for \"" << step << "\" in the strip";
        // The cursor holds the item from the frame after the click on.
        click(found);
        return ::testing::AssertionSuccess();
    }

    // Splashes skipped by a click each, then the title menu's play button once it slid in.
    void passSplashesToTitle()
    {
        ASSERT_TRUE(reach("maker's splash", at::makerSplash, isMakerDisc));
        keepFrame("maker-splash");
        display->click(window, at::makerSplash.x(), at::makerSplash.y());
        ASSERT_TRUE(reach("publisher's splash", at::publisherSplash, isPublisherKite));
        keepFrame("publisher-splash");
        display->click(window, at::publisherSplash.x(), at::publisherSplash.y());
    }

    // A new player's way from the title menu's first showing into the courtyard: the name
    // entry, the player chooser, Play and the intro story.
    void enterTheCourtyardAsANewPlayer()
    {
        ASSERT_TRUE(reach("name entry", QPoint(330, 470), isParchment));
        keepFrame("name-entry");
        click(at::nameField);
        ASSERT_TRUE(display->typeLine("Wren"));
        ASSERT_TRUE(reach("player chooser", QPoint(250, 160), isParchment));
        click(at::chooserPlay);
        ASSERT_NO_FATAL_FAILURE(pressPlay());
        ASSERT_TRUE(reach("intro story screen", at::introStoryWindow, isLitWindow));
        keepFrame("intro-story");
        click(at::storyScreen);
        ASSERT_TRUE(reach("the courtyard", at::wall, isCourtyardWall));
        ASSERT_TRUE(reach("the courtyard faded in", at::wall, isCourtyardWallUnfaded));
        keepFrame("courtyard");
    }

    void pressPlay()
    {
        ASSERT_TRUE(reach("title menu", at::titlePlay, isButtonFace));
        ASSERT_TRUE(waitForTitleButtons(window));
        keepFrame("title-menu");
        click(at::titlePlay);
    }

    // Quits through the in-game menu's quit window; the program ends with 0.
    void quitThroughTheMenu()
    {
        // The scene fades in before it takes clicks.
        ASSERT_TRUE(reach("the study faded in", at::wall, isStudyWallUnfaded));
        ASSERT_TRUE(settle(window));
        click(at::menuButton);
        ASSERT_TRUE(reach("in-game menu", at::menuPlate, isMenuPlate));
        keepFrame("ingame-menu");
        click(at::menuQuit);
        ASSERT_TRUE(reach("quit window", at::quitPlate, isMenuPlate));
        keepFrame("quit-window");
        display->click(window, at::quitYes.x(), at::quitYes.y());
        ASSERT_TRUE(game.waitForFinished(exitTimeout)) << "the quit window's yes did not quit";
        EXPECT_EQ(game.exitCode(), 0) << output().toStdString();
    }

    // The bytes of the file; empty when it cannot be read.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The sample's content is sound: nothing the game met on the way was said on standard
    // error as a mistake of the pack.
    void expectNoContentErrorSaid()
    {
        const QString said = output();
        EXPECT_FALSE(said.contains("ostrel: ")) << said.toStdString();
    }

    // The current player of the player file the program left; null when none was read.
    const PlayerProfile* savedPlayer()
    {
        return readPlayerFile() ? OptionsStore::currentProfile() : nullptr;
    }

    // Turns a wheel of the study's lock by a click on its arrow and waits until it has
    // turned: the frame drawn after the click, the wheel's turning time, then a frame begun
    // after it.
    void turnWheel(QPoint arrow)
    {
        display->click(window, arrow.x(), arrow.y());
        EXPECT_TRUE(settle(window, 1));
        QThread::msleep(wheelTurnMs);
        EXPECT_TRUE(settle(window, 1));
    }

    void playTheCourtyard();
    void playTheStudy();
    void playTheBattle();

    QString frameFolderName;
    QString frameFolder;
    int frameCount = 0;
    std::vector<std::pair<QString, std::future<bool>>> savedFrames;
    uint32_t window = 0;
};

// The courtyard starts scrolled to its middle; the test keeps a frame of each end, plays what
// lies at the left end, then scrolls to the right end (512 pixels on) for the rest.
void PlaythroughTest::playTheCourtyard()
{
    ASSERT_TRUE(dismissDialog("welcome-dialog"));
    // Both ends as a new player first sees them, before anything is found.
    ASSERT_TRUE(scrollTo('s', "courtyard scrolled to the right at the start"));
    keepFrame("courtyard-right-end");
    ASSERT_TRUE(scrollTo('a', "courtyard scrolled to the left"));
    keepFrame("courtyard-left");
    clickScene(at::hammer, 0);
    ASSERT_TRUE(dismissDialog("hammer-taken-dialog"));
    // The key's script makes the chest clickable in the frame after the key is found.
    const QList<HiddenItem> items = hiddenItemsOf("level_1_1");
    ASSERT_GE(items.size(), 12);
    const auto key = std::find_if(items.begin(), items.end(),
                                  [](const HiddenItem& item) { return item.id == "item_key"; });
    ASSERT_NE(key, items.end());
    clickScene(key->middle, 0);
    clickScene(at::chest, 0);
    ASSERT_TRUE(reach("chest popup", at::wallBesidePopup, isChestPopup));
    keepFrame("chest-popup");
    click(at::coin);
    ASSERT_TRUE(reach("coin taken", at::coin, [](QRgb c) { return !isCoin(c); }));
    // The emptied chest closes its popup by itself a moment later.
    ASSERT_TRUE(reach("chest popup closed", at::wallBesidePopup,
                      showsScene("level_1_1", at::wallBesidePopup, 24)));
    ASSERT_TRUE(reach("the chest open and empty", at::chestLidInside, isChestLidInside));
    keepFrame("chest-emptied");
    clickScene(at::painting, 0);
    ASSERT_TRUE(reach("difference popup", at::differenceSky, isDifferenceSky));
    keepFrame("difference-popup");
    for (const QPoint& difference : at::differences)
        click(difference);
    // A dialog over the painting tells that the last difference is found; once it is read, a
    // script closes the popup and lets the ring out, clickable in the frame after.
    ASSERT_TRUE(dismissDialog("differences-done-dialog"));
    ASSERT_TRUE(reach("differences done", at::wall, isCourtyardWallScrolledLeft));
    ASSERT_TRUE(settle(window));
    ASSERT_TRUE(dismissNothingLeftMessage());
    ASSERT_TRUE(reach("the ring let out", at::ringStone, isRingOut));
    clickScene(at::ring, 0);
    // The hidden items in full view at the left end, then the rest at the right end.
    const auto inLeftView = [](const HiddenItem& item) { return item.middle.x() < 1000; };
    for (const HiddenItem& item : items)
        if (inLeftView(item) && item.id != key->id)
            clickScene(item.middle, 0);
    // The hammer becomes usable once every item of the courtyard is found and taken.
    ASSERT_TRUE(scrollTo('s', "courtyard scrolled to the right"));
    for (const HiddenItem& item : items)
        if (!inLeftView(item))
            clickScene(item.middle, 512);
    clickScene(at::gem, 512);
    // With the last of them taken the hammer is usable, and a dialog leads to the barrels.
    ASSERT_TRUE(dismissDialog("hammer-ready-dialog"));
    keepFrame("courtyard-right");
    // The hammer stays in hand until no whole barrel is left.
    ASSERT_TRUE(pickUseItem("the hammer", isHammer));
    for (const QPoint& barrel : {at::barrelLeft, at::barrelRight})
        clickScene(barrel, 512);
    // The barrels' script waits half a second, then the door opens.
    ASSERT_TRUE(reach("door to the study open", at::doorway - QPoint(512, 0), isOpenDoorway));
    keepFrame("barrels-smashed");
    clickScene(at::doorToStudy, 512);
    ASSERT_TRUE(reach("the study", at::wall, isStudyWall));
}

void PlaythroughTest::playTheStudy()
{
    ASSERT_TRUE(reach("the study faded in", at::wall, isStudyWallUnfaded));
    ASSERT_TRUE(settle(window));
    keepFrame("study");
    const QList<HiddenItem> items = hiddenItemsOf("level_1_2");
    ASSERT_GE(items.size(), 12);
    for (const HiddenItem& item : items)
        click(item.middle);
    ASSERT_TRUE(pickUseItem("gem for its socket", isGreenGem));
    click(at::gemSocket);
    click(at::safe);
    ASSERT_TRUE(dismissDialog("lock-shown-dialog"));
    for (int wheel = 0; wheel < 5; ++wheel) {
        const int turns = combination[wheel];
        // Six or more is shorter downwards, past 0 to 9.
        const bool down = turns > 5;
        const QPoint arrow = (down ? at::firstWheelDown : at::firstWheelUp)
                             + QPoint(wheel * at::wheelStep, 0);
        for (int turn = 0; turn < (down ? 10 - turns : turns); ++turn)
            turnWheel(arrow);
    }
    keepFrame("lock-solved");
    // The lock's dialog shows over it; once it is read the popup closes by itself and the safe
    // stands open.
    ASSERT_TRUE(dismissDialog("lock-opened-dialog"));
    ASSERT_TRUE(dismissDialog("way-open-dialog"));
    ASSERT_TRUE(dismissDialog("farewell-dialog"));
    ASSERT_TRUE(reach("the safe open", at::safeInside, isSafeInside));
    keepFrame("study-done");
}

// Each round the right card is shown face up on its place; the test sees where, follows that
// place's path to its end and picks the card there. A wrong pick repeats the round, so a few
// tries are allowed.
void PlaythroughTest::playTheBattle()
{
    ASSERT_TRUE(reach("the hall faded in", at::wall, isHallWallUnfaded));
    ASSERT_TRUE(settle(window));
    keepFrame("hall");
    const QList<HiddenItem> items = hiddenItemsOf("level_12_1");
    ASSERT_GE(items.size(), 12);
    for (const HiddenItem& item : items)
        click(item.middle);
    click(at::table);
    keepFrame("battle-intro");
    int round = 0;
    for (int attempt = 0; round < 4 && attempt < 8; ++attempt) {
        const BattleRound& layout = battleRounds[round];
        int rightCard = -1;
        ASSERT_TRUE(waitFor([&] {
            for (int k = 0; k < layout.starts.size(); ++k)
                if (isGoldenStar(display->pixel(window, at::cardMiddleX(layout.starts[k]),
                                                at::cardMiddleY)))
                    rightCard = k;
            return rightCard >= 0;
        })) << "the battle's round " << round + 1 << " showed no right card\n" << output().toStdString();
        keepFrame(QStringLiteral("battle-round-%1-shown").arg(round + 1));
        // The cards leave their places as they glide and stand on them again when it ends.
        const auto allOnTheirPlaces = [&] {
            for (int place : layout.ends)
                if (!isCardBack(display->pixel(window, at::cardMiddleX(place), at::cardMiddleY)))
                    return false;
            return true;
        };
        // Turned face down, the cards glide away from their places and come to rest on them.
        ASSERT_TRUE(waitFor(allOnTheirPlaces))
            << "the right card of round " << round + 1 << " was not turned down";
        ASSERT_TRUE(waitFor([&] { return !allOnTheirPlaces(); }))
            << "the cards of round " << round + 1 << " did not glide";
        ASSERT_TRUE(waitFor(allOnTheirPlaces))
            << "the cards of round " << round + 1 << " did not come to rest";
        // A click before the glide's last frame is not a pick, nor is one while the picked
        // card turns: click again until it turns.
        const QPoint pick(at::cardMiddleX(layout.ends[rightCard]), at::cardMiddleY);
        QRgb face = 0;
        const auto turned = [&] {
            face = display->pixel(window, pick.x(), pick.y());
            return isGoldenStar(face) || isRedCross(face);
        };
        QElapsedTimer picking;
        picking.start();
        while (!turned() && picking.elapsed() < pickTimeout) {
            display->click(window, pick.x(), pick.y());
            waitFor(turned, 100);
        }
        ASSERT_TRUE(turned()) << "the card picked in round " << round + 1 << " did not turn";
        keepFrame(QStringLiteral("battle-round-%1-picked").arg(round + 1));
        // The pointer leaves the cards, so that the arrow covers none of them.
        ASSERT_TRUE(settle(window, 1));
        if (isGoldenStar(face))
            ++round;
        // The message stays three seconds, then the card turns down again.
        ASSERT_TRUE(waitFor([&] { return !turned(); }))
            << "the card picked in round " << round << " stayed face up";
    }
    ASSERT_EQ(round, 4) << "the battle was not won";
}

TEST_F(PlaythroughTest, TheSampleGameIsPlayedFromTheSplashesToTheEndStoryAcrossAQuitAndARestart)
{
    // A windowed game without players, so that the window shows the frame unscaled.
    ASSERT_TRUE(saveWindowedPlayerFile());

    ASSERT_TRUE(startGame());
    ASSERT_NO_FATAL_FAILURE(passSplashesToTitle());
    ASSERT_NO_FATAL_FAILURE(enterTheCourtyardAsANewPlayer());
    // The ring is held back, and not drawn, until the painting's differences are found.
    const QPoint ringOnEntry = at::ringStone - courtyardEntryScroll;
    EXPECT_FALSE(isRingOut(display->pixel(window, ringOnEntry.x(), ringOnEntry.y())));
    ASSERT_NO_FATAL_FAILURE(playTheCourtyard());

    // Midway: quit through the in-game menu; the player file holds the game so far, and its
    // backup the file as it was before the quit, saved when the courtyard was left.
    const QByteArray fileBeforeQuit = fileBytes(PlayerFile::path());
    ASSERT_NO_FATAL_FAILURE(quitThroughTheMenu());
    EXPECT_TRUE(fileBytes(PlayerFile::path()) != fileBeforeQuit) << "the quit saved nothing";
    EXPECT_TRUE(fileBytes(PlayerFile::path() + ".bak") == fileBeforeQuit)
        << "the backup is not the file as it was before the quit";
    expectNoContentErrorSaid();
    const PlayerProfile* player = savedPlayer();
    ASSERT_NE(player, nullptr) << "no player file read whole";
    EXPECT_EQ(player->id(), "wren");
    EXPECT_EQ(player->currentLevelId(), "level_1_2");
    EXPECT_TRUE(player->levelEntered("level_1_2"));
    EXPECT_FALSE(player->levelEntered("level_12_1"));
    EXPECT_FALSE(player->gameDone());
    OptionsStore::destroy();

    // Started again, the game goes on in the study.
    ASSERT_TRUE(startGame());
    ASSERT_NO_FATAL_FAILURE(passSplashesToTitle());
    ASSERT_NO_FATAL_FAILURE(pressPlay());
    ASSERT_TRUE(reach("the study again", at::wall, isStudyWall));
    ASSERT_NO_FATAL_FAILURE(playTheStudy());
    click(at::doorToHall);
    ASSERT_TRUE(reach("battle story screen", at::battleStoryCard, isRedCard));
    keepFrame("battle-story");
    click(at::storyScreen);
    ASSERT_TRUE(reach("the hall", at::wall, isHallWall));
    ASSERT_NO_FATAL_FAILURE(playTheBattle());
    ASSERT_TRUE(reach("end story screen", at::endStoryWindow, isEndStoryWindow));
    keepFrame("end-story");
    click(at::storyScreen);
    ASSERT_TRUE(reach("title menu at the end", at::titlePlay, isButtonFace));
    ASSERT_TRUE(waitForTitleButtons(window));
    keepFrame("title-again");

    display->requestClose(window);
    ASSERT_TRUE(game.waitForFinished(exitTimeout));
    expectNoContentErrorSaid();
    player = savedPlayer();
    ASSERT_NE(player, nullptr) << "no player file read whole";
    EXPECT_TRUE(player->gameDone());
    EXPECT_TRUE(player->hasCompletedStoryElement(
        StoryElement(STORY_STORY, "end_story_screen", STORY_INVALID, QString())));
}

// A pack whose first two story dialogs lost their button, as a game maker may leave them: each is
// said on standard error when it shows, and the player gets out of it, of the welcome dialog by
// Escape (which then does not open the in-game menu) and of the hammer's by a click on its board.
class DialogWithoutButtonTest : public PlaythroughTest
{
protected:
    DialogWithoutButtonTest() : PlaythroughTest("dialogs-without-button") {}

    // Everything the program said so far.
    QString said()
    {
        text += output();
        return text;
    }

    QString text;
};

TEST_F(DialogWithoutButtonTest, IsSaidAndEscapeOrAClickOnItClosesIt)
{
    ASSERT_TRUE(saveWindowedPlayerFile());
    PackEntries entries = samplePackEntries();
    const QStringList dialogs = {"dialog_welcome", "dialog_hammer_taken"};
    for (const QString& dialog : dialogs) {
        ASSERT_NO_FATAL_FAILURE(replaceText(
            &entries, "xml/widgets/level_common.xml",
            "<child id=\"" + dialog + "_label\" />\n    <child id=\"level_dialog_ok_button\" />",
            "<child id=\"" + dialog + "_label\" />"));
    }
    const auto line = [](const QString& dialog) {
        return "ostrel: xml/widgets/level_common.xml: story dialog \"" + dialog
               + "\" has no Button; a click on it or Escape closes it\n";
    };

    ASSERT_TRUE(startGame(programWithPack(entries)));
    ASSERT_NO_FATAL_FAILURE(passSplashesToTitle());
    ASSERT_NO_FATAL_FAILURE(enterTheCourtyardAsANewPlayer());
    ASSERT_TRUE(reachState("welcome dialog", [&] { return showsDialogBoard(); }));
    keepFrame("welcome-dialog");
    EXPECT_TRUE(waitFor([&] { return said().contains(line(dialogs[0])); })) << said().toStdString();
    display->pressKeySymbol(XDisplayClient::escapeSymbol);
    EXPECT_TRUE(settle(window, 1));
    display->releaseKeySymbol(XDisplayClient::escapeSymbol);
    ASSERT_TRUE(reachState("welcome dialog closed by Escape", [&] { return !showsDialogBoard(); }));
    ASSERT_TRUE(settle(window));
    EXPECT_FALSE(isMenuPlate(display->pixel(window, at::menuPlate.x(), at::menuPlate.y())))
        << "the in-game menu opened";

    ASSERT_TRUE(scrollTo('a', "courtyard scrolled to the left"));
    clickScene(at::hammer, 0);
    ASSERT_TRUE(reachState("hammer-taken dialog", [&] { return showsDialogBoard(); }));
    keepFrame("hammer-taken-dialog");
    display->click(window, at::dialogBoard[0].x(), at::dialogBoard[0].y());
    ASSERT_TRUE(reachState("hammer-taken dialog closed by a click", [&] {
        return !showsDialogBoard();
    }));

    display->requestClose(window);
    EXPECT_EQ(exitCode(), 0) << said().toStdString();
    EXPECT_EQ(said().count("ostrel: "), 2) << said().toStdString();
    for (const QString& dialog : dialogs)
        EXPECT_EQ(said().count(line(dialog)), 1) << said().toStdString();
}
