// A use-item file ("xml/use_items.xml"), read as the content database reads it; every use item
// is then looked up by its id with its sprites and tool tip, as the inventory does.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/NamedTable.h"
#include "game/content/UseItemInfo.h"
#include "game/content/UseItemReader.h"

#include <cstdlib>

OSTREL_FUZZ_TARGET(use_items_file)
{
    NamedTable<UseItemInfo> useItems;
    UseItemReader(&useItems).parse(FuzzEnvironment::packFile(data), true, false);
    for (const QString& id : useItems.names()) {
        const UseItemInfo* useItem = useItems.value(id);
        if (!useItem || useItem->id() != id)
            std::abort();
        useItem->notFoundGuiSprite();
        useItem->takenGuiSprite();
        useItem->toolTipString();
        useItem->sprite();
    }
}
