#include "FuzzLevelScene.h"

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/gui/GUIManager.h"
#include "game/content/GameData.h"
#include "game/level/LevelObjectLoaders.h"

#include <cstdlib>

namespace {

// The widget files whose definitions the scenes use besides their own. The in-game menu's
// dialogs are left out: the level builds them the same whatever its file holds.
const char* const sharedWidgetFiles[] = {
    "xml/widgets/common.xml",
    "xml/widgets/controls.xml",
    "xml/widgets/bars.xml",
    "xml/widgets/level_common.xml",
    "xml/widgets/level_split.xml",
};

// Registers the level objects' loaders and loads the shared widget files.
void prepareEngine()
{
    registerLevelObjectLoaders();
    for (const char* file : sharedWidgetFiles)
        GUIManager::loadWidgetFile(QString::fromLatin1(file), true);
}

// The engine kept for the whole process, made on first use.
void keepEngine()
{
    static FuzzEngine* kept = nullptr;
    if (kept)
        return;
    kept = new FuzzEngine();
    prepareEngine();
}

} // namespace

FuzzLevelScene::FuzzLevelScene(const QByteArray& data)
{
    GameData::instance();
    if (FuzzTargetRegistry::targets().size() == 1) {
        keepEngine();
    } else {
        ownEngine = std::make_unique<FuzzEngine>();
        prepareEngine();
    }
    const int known = GUIManager::getDefinitionIds().size();
    GUIManager::loadWidgetFile(FuzzEnvironment::packFile(data), true);
    addedIds = GUIManager::getDefinitionIds().mid(known);
}

FuzzLevelScene::~FuzzLevelScene()
{
    // Runs the deletions the widgets asked for.
    GUIManager::update(0.0f);
    if (!GUIManager::getTopLevelWidgets().isEmpty())
        std::abort();
    for (const QString& id : qAsConst(addedIds))
        GUIManager::removeDefinition(id);
}

QStringList FuzzLevelScene::topLevelIds() const
{
    QStringList ids;
    for (const QString& id : addedIds)
        if (GUIManager::isTopLevelDefinition(id))
            ids << id;
    return ids;
}
