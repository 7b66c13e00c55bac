// A category file ("xml/categories.xml"), read as the content database reads it; every
// category is then looked up by its id with its labels, as the in-level interface does.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/NamedTable.h"
#include "game/content/CategoryReader.h"
#include "game/content/ItemCategory.h"

#include <cstdlib>

OSTREL_FUZZ_TARGET(categories_file)
{
    NamedTable<ItemCategory> categories;
    CategoryReader(&categories).parse(FuzzEnvironment::packFile(data), true, false);
    for (const QString& id : categories.names()) {
        const ItemCategory* category = categories.value(id);
        if (!category || category->id() != id)
            std::abort();
        category->zeroCount();
        category->oneCountActive();
        category->moreCountActive();
        category->oneCountInactive();
        category->moreCountInactive();
    }
}
