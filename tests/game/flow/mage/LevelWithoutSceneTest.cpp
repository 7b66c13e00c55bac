// A level whose scene cannot be built, because its widget file lost the scene's root or is not
// XML at all: the game brings the player back to the title menu instead of leaving the screen
// black, with nothing of the level left behind and nothing recorded for the player.
#include "game/flow/mage/IngameDialogFixture.h"

#include "engine/core/PackFileDevice.h"
#include "game/flow/MenuManager.h"
#include "game/flow/StoryScreen.h"
#include "game/flow/TitleMenu.h"
#include "support/MountedPack.h"

#include <functional>

namespace {

const char* const sceneFile = "xml/widgets/level_1_1.xml";

// The sample scene's widget file as the mounted packs hold it; empty when it cannot be read.
QByteArray sampleSceneFile()
{
    PackFileDevice file(sceneFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample scene's file whose root and fountain lost their ids, and whose painting and chest
// name sprites that do not exist.
QByteArray sceneWithoutRoot()
{
    QByteArray xml = sampleSceneFile();
    const std::pair<const char*, const char*> edits[] = {
        {R"(<widget id="level_1_1" )", "<widget "},
        {R"(<widget id="fountain" )", "<widget "},
        {R"(name="sprite" value="painting")", R"(name="sprite" value="no_such_painting")"},
        {R"(name="sprite" value="chest")", R"(name="sprite" value="no_such_chest")"},
    };
    for (const auto& [from, to] : edits) {
        if (xml.count(from) != 1)
            return QByteArray(); // the sample changed: the pack would not be the broken scene
        xml.replace(from, to);
    }
    return xml;
}

QByteArray sceneNotXml()
{
    return "level_1_1: a root, a background and a fountain\n\x01\x02 <widget <<\n";
}

struct BrokenScene
{
    const char* name;
    std::function<QByteArray()> contents;
};

void PrintTo(const BrokenScene& scene, std::ostream* out)
{
    *out << scene.name;
}

const BrokenScene brokenScenes[] = {
    {"IdsRemoved", sceneWithoutRoot},
    {"NotXml", sceneNotXml},
};

} // namespace

class LevelWithoutSceneTest : public IngameDialogTest, public testing::WithParamInterface<BrokenScene>
{
protected:
    // The broken widget file of level_1_1 in front of done.yay, read when the game loads its
    // widget files.
    void mountTestContent() override
    {
        const QByteArray contents = GetParam().contents();
        ASSERT_FALSE(contents.isEmpty());
        scenePack = std::make_unique<MountedPack>(QMap<QString, QByteArray>{{sceneFile, contents}},
                                                  MountedPack::InFront);
        ASSERT_TRUE(scenePack->isMounted());
    }

    void TearDown() override
    {
        IngameDialogTest::TearDown();
        scenePack.reset();
    }

    // Shows the title menu as the splash screens do.
    static TitleMenu* showTitle()
    {
        EXPECT_TRUE(Game::setState(Game::MenuState, "title"));
        tickAfter(20);
        return titleMenu();
    }

    static TitleMenu* titleMenu()
    {
        MenuManager* manager = Game::getMenuManager();
        return manager ? qobject_cast<TitleMenu*>(manager->getScreen("title")) : nullptr;
    }

    // Runs frames of a quarter second, for five seconds at most, until the title menu's play
    // button shows on the presented frame: its blue face left of its label, on a screen that
    // is not black.
    static ::testing::AssertionResult titleComesOnScreen()
    {
        QRgb face = 0;
        int lit = 0;
        for (int i = 0; i < 20; ++i) {
            tickAfter(250);
            TitleMenu* title = titleMenu();
            Widget* play = title ? title->getWidget()->findWidget("title_button_play") : nullptr;
            if (!play)
                continue;
            const QRectF button = play->getAbsoluteRect();
            const QImage shown = presentedFrame();
            face = shown.pixel(int(button.left()) + 8, int(button.center().y()));
            lit = litPixels(shown);
            if (qBlue(face) > 120 && qBlue(face) > qRed(face) + 60 && lit > shown.width() * shown.height() / 2)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "no title menu on screen: play button face " << std::hex << face << std::dec
               << ", " << lit << " pixels not black";
    }

    // The pixels of the image that are not black.
    static int litPixels(const QImage& image)
    {
        int lit = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                lit += (image.pixel(x, y) & 0xffffff) != 0;
        return lit * 16;
    }

    std::unique_ptr<MountedPack> scenePack;
};

TEST_P(LevelWithoutSceneTest, PlayAfterTheStoryScreenBringsThePlayerBackToTheTitleMenu)
{
    TitleMenu* title = showTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(titleComesOnScreen());
    const QString currentLevel = profile->currentLevelId();

    // The first Play shows the intro story screen, whose click requests level_1_1; every later
    // Play requests the level at once.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        ASSERT_NE(titleMenu(), nullptr);
        click(titleMenu()->getWidget(), "title_button_play");
        if (StoryScreen* story = Game::getStoryScreen())
            click(story->getWidget());
        ASSERT_TRUE(titleComesOnScreen());
        screenshot("title-after-a-level-without-scene");
        EXPECT_EQ(Game::currentState(), Game::MenuState);
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        EXPECT_EQ(Game::getLevel(), nullptr);
        EXPECT_EQ(Game::getStoryScreen(), nullptr);
        ASSERT_NE(Game::getMenuManager(), nullptr);
        EXPECT_EQ(Game::getMenuManager()->getCurrentName(), "title");
        EXPECT_FALSE(Game::getScreenFade()->isActive());
        EXPECT_EQ(Game::currentMusicName(), "menu_music");
        EXPECT_FALSE(SpriteManager::isCacheLoaded("level_1_1"));
    }
    // The story steps before the level were taken; the level itself left no trace.
    EXPECT_TRUE(completed(STORY_STORY, "intro_story_screen"));
    EXPECT_FALSE(profile->levelEntered("level_1_1"));
    EXPECT_EQ(profile->currentLevelId(), currentLevel);
    EXPECT_FALSE(profile->completeParticlePlayed("level_1_1"));
}

INSTANTIATE_TEST_SUITE_P(BrokenScenes, LevelWithoutSceneTest, testing::ValuesIn(brokenScenes),
                         [](const testing::TestParamInfo<BrokenScene>& info) {
                             return std::string(info.param.name);
                         });
