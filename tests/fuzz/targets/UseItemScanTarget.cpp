// A level's widget file, read as the game reads its scenes (see FuzzLevelScene), scanned as the
// content database and a new player scan the levels' definitions: the use items of the content
// get the cursor sprites of the place items and barrels that consume them, and a new player's
// records get every door, item, difference, barrel and taken use item of each level. The use
// items and the player are made fresh for each input.
#include "FuzzLevelScene.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/NamedTable.h"
#include "game/content/LevelUseItemScan.h"
#include "game/content/PlayerProfile.h"
#include "game/content/UseItemInfo.h"
#include "game/content/UseItemReader.h"

#include <QHash>

OSTREL_FUZZ_TARGET(use_item_scan)
{
    FuzzLevelScene scene(data);
    NamedTable<UseItemInfo> useItems;
    UseItemReader(&useItems).parse("xml/use_items.xml", true, false);
    QHash<QString, UseItemInfo*> shared;
    for (const QString& id : useItems.names())
        shared.insert(id, useItems.value(id));
    LevelUseItemScan(shared).run();
    useItems.deleteAll();

    PlayerProfile profile(QStringLiteral("fuzz"));
    profile.initLevelProgress();
}
