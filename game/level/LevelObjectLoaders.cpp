/*
 * Creates one loader for each level object kind and hands them all over in a single call, so that
 * scene definitions can be turned into objects.
 */
#include "game/level/LevelObjectLoaders.h"

#include "engine/gui/LoaderRegistration.h"
#include "game/level/BarrelLoader.h"
#include "game/level/BlankLoader.h"
#include "game/level/DifferenceLoader.h"
#include "game/level/DoorLoader.h"
#include "game/level/ItemLoader.h"
#include "game/level/PlaceItemLoader.h"
#include "game/level/PopupItemLoader.h"
#include "game/level/TakeItemLoader.h"

void registerLevelObjectLoaders()
{
    // The loaders are handed over as bare pointers and not kept here, so nothing in this function
    // may use or delete them afterwards.
    registerNewLoaders({
        new DoorLoader(QStringLiteral("Door")),
        new ItemLoader(QStringLiteral("Item")),
        new TakeItemLoader(QStringLiteral("TakeItem")),
        new PlaceItemLoader(QStringLiteral("PlaceItem")),
        new PopupItemLoader(QStringLiteral("PopupItem")),
        new BlankLoader(QStringLiteral("Blank")),
        new DifferenceLoader(QStringLiteral("Difference")),
        new BarrelLoader(QStringLiteral("Barrel")),
    });
}
