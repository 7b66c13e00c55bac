// The pack lint's run of the game's own loaders: the sample game's files read as the game reads
// them, on the real engine, with every sprite cache loaded, every widget tree of the widget files
// built and every scene made, say no content error, so that whatever the game would say of the
// sample at run time (an unknown element, attribute, data name or widget type, a missing image, a
// door that leads nowhere...) fails the checks too. A pack with one such mistake in front of the
// sample shows that the lint hears it.
#include "support/LevelEngineFixture.h"
#include "support/LoggedLines.h"
#include "support/PackFiles.h"

#include "engine/render/SpriteManager.h"
#include "game/content/GameData.h"
#include "game/content/World.h"
#include "game/level/Level.h"

#include <memory>

namespace {

struct Case
{
    const char* name;
    // A file of the sample, the text in it that the mistake replaces, and the mistake.
    const char* file;
    const char* from;
    const char* to;
    // What the loaders say of it.
    QStringList said;
};

const Case cases[] = {
    {"TheSampleAsItIs", "", "", "", {}},
    {"AMisspeltWidgetType", "xml/widgets/menu_screens.xml",
     R"("title_shine" type="ColorPanel")", R"("title_shine" type="ColourPanel")",
     {R"(xml/widgets/menu_screens.xml: widget "title_shine" has the unknown type "ColourPanel"; it is made as a plain Widget)"}},
    {"AMisspeltAttributeOfAnImage", "xml/sprites/menu.xml",
     R"(<image file_name="sprites/backgrounds/title_background.png")",
     R"(<image fille_name="sprites/backgrounds/title_background.png")",
     {R"(xml/sprites/menu.xml:4: unknown attribute "fille_name" of <image>; it is passed over)"}},
    {"ADoorThatLeadsNowhere", "xml/widgets/level_1_1.xml",
     R"(<data name="exit_level_id" value="level_1_2" />)",
     R"(<data name="exit_level_id" value="level_1_3" />)",
     {R"(xml/widgets/level_1_1.xml: door "door_to_level_1_2" leads to "level_1_3", which no level list names; a click on it leads nowhere)"}},
};

// A failure names the case, not its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}


class PackLoadLintTest : public LevelEngineTest, public testing::WithParamInterface<Case>
{
protected:
    // The case's file with its mistake, in front of the sample's.
    void mountTestContent() override
    {
        const Case& c = GetParam();
        if (QString(c.file).isEmpty())
            return;
        QByteArray text = packFile(c.file);
        ASSERT_TRUE(text.contains(c.from)) << c.file;
        text.replace(c.from, c.to);
        mistake = std::make_unique<MountedPack>(QMap<QString, QByteArray>{{c.file, text}},
                                                MountedPack::InFront);
        ASSERT_TRUE(mistake->isMounted());
    }

    // Loads the sprite caches that are not loaded yet, one at a time.
    static void loadEverySpriteCache()
    {
        for (const QString& cache : SpriteManager::getCacheNames()) {
            if (SpriteManager::isCacheLoaded(cache))
                continue;
            SpriteManager::loadCache(cache);
            SpriteManager::unloadCache(cache);
        }
    }

    // Builds the tree of every definition that is no one's child: screens, dialogs, scenes,
    // tool tips and the bases that others inherit from.
    static void buildEveryWidgetTree()
    {
        for (const QString& id : GUIManager::getDefinitionIds())
            if (GUIManager::isTopLevelDefinition(id))
                delete GUIManager::createWidget(id, nullptr, 0);
    }

    static void makeEveryScene()
    {
        for (const QString& worldId : GameData::worldIds())
            for (const QString& levelId : GameData::world(worldId)->levelIds())
                Level scene(GameData::level(levelId));
    }

    // Made before the engine, so that what its start-up says is heard too.
    LoggedLines logged;
    std::unique_ptr<MountedPack> mistake;
};

TEST_P(PackLoadLintTest, TheLoadersSayNoMistakeOfTheSampleButTheOneMade)
{
    loadEverySpriteCache();
    buildEveryWidgetTree();
    makeEveryScene();
    // Each is said once, however often the loaders meet it.
    QStringList said = logged.errorMessages();
    said.removeDuplicates();
    EXPECT_EQ(said, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(ThePack, PackLoadLintTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
