// A level's widget file, read as the game reads its scenes (see FuzzLevelScene). Its scene is
// built into a Level for a new current player whose records the content made, its popups shown
// and closed, run for a few frames, and deleted with everything it built. The scene is the first
// top-level definition the input adds that names a level of the content database, with that
// level's entry, else the first top-level definition with an entry of its own.
#include "FuzzLevelScene.h"
#include "FuzzTargetRegistry.h"

#include "engine/gui/GUIManager.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/level/Level.h"

#include <memory>

namespace {

// The input's scene: its first top-level definition that names a level, else its first one.
QString sceneId(const QStringList& topLevelIds)
{
    for (const QString& id : topLevelIds)
        if (GameData::level(id))
            return id;
    return topLevelIds.value(0);
}

void playLevel(const QString& id)
{
    LevelEntry* entry = GameData::level(id);
    std::unique_ptr<LevelEntry> ownEntry;
    if (!entry) {
        ownEntry = std::make_unique<LevelEntry>(id, id);
        entry = ownEntry.get();
    }
    Level level(entry);
    for (const QString& popupId : level.getPopupIds()) {
        level.showPopupBackground(popupId);
        level.closePopupBackground();
    }
    for (int frame = 0; frame < 2; ++frame)
        level.update(0.1f);
    GUIManager::update(0.1f);
}

} // namespace

OSTREL_FUZZ_TARGET(level_file)
{
    FuzzLevelScene scene(data);
    OptionsStore::create();
    auto* profile = new PlayerProfile(QStringLiteral("fuzz"));
    OptionsStore::addProfile(profile);
    OptionsStore::setCurrentProfile(profile->id());
    profile->initLevelProgress();
    const QString id = sceneId(scene.topLevelIds());
    if (!id.isEmpty())
        playLevel(id);
    OptionsStore::destroy();
}
