/*
 * Keeps three records of a find in step: the item's own flag, the player's profile and the
 * interface's category count. The constructor derives flags and counts from the profile, and
 * itemPressed later updates all three before it emits itemFound.
 */
#include "game/level/ItemHandler.h"

#include "engine/audio/SoundManager.h"
#include "game/content/GameData.h"
#include "game/content/PlayerProfile.h"
#include "game/level/IngameGUI.h"
#include "game/level/Item.h"
#include "game/level/ObjectEffect.h"

ItemHandler::ItemHandler(const QString& levelId, PlayerProfile* profile,
                         const QList<Item*>& items, IngameGUI* gui,
                         ParticleLayer* particleLayer)
    : levelId(levelId), profile(profile), items(items), gui(gui), particleLayer(particleLayer)
{
    for (Item* item : items) {
        const bool found = profile->itemFound(levelId, item->getId());
        item->setFound(found);
        if (!found)
            connect(item, &Item::itemPressed, this, &ItemHandler::itemPressed);
        // Adding 0 still creates the category's entry, so a category whose items are all found
        // stays listed.
        if (gui)
            gui->addCategoryCount(GameData::category(item->getCategoryId()), found ? 0 : 1);
    }
}

bool ItemHandler::allItemsFound() const
{
    for (const Item* item : items)
        if (!item->isFound())
            return false;
    return true;
}

void ItemHandler::itemPressed(Item* item)
{
    disconnect(item, &Item::itemPressed, this, &ItemHandler::itemPressed);
    // Set before the signal, so that a receiver calling allItemsFound already sees this item as
    // found.
    item->setFound(true);
    profile->markItemFound(levelId, item->getId());
    SoundManager::playSoundEffect(QStringLiteral("object_found"), 0);
    if (gui) {
        gui->decreaseCategoryCount(GameData::category(item->getCategoryId()));
        gui->updateCategoryLabels();
    }
    emit itemFound(item);
    startObjectEffect(particleLayer, QStringLiteral("find_item"), item);
}
