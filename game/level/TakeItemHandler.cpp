/*
 * Sets up a level's take items from the player's profile and turns a press on an open one into a
 * taken use item. The profile holds the deciding state: the constructor derives each item's found
 * flag from it, and allItemsTaken asks it again instead of reading those flags.
 */
#include "game/level/TakeItemHandler.h"

#include "engine/audio/SoundManager.h"
#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/PlayerProfile.h"
#include "game/level/IngameGUI.h"
#include "game/level/ObjectEffect.h"
#include "game/level/TakeItem.h"

TakeItemHandler::TakeItemHandler(const QString& levelId, PlayerProfile* profile,
                                 const QList<TakeItem*>& takeItems, IngameGUI* gui,
                                 ParticleLayer* particleLayer)
    : levelId(levelId), profile(profile), takeItems(takeItems), gui(gui),
      particleLayer(particleLayer)
{
    for (TakeItem* item : takeItems) {
        const bool open = profile->useItemState(item->getUseItemId()) == USE_ITEM_NOT_FOUND;
        item->setFound(!open);
        if (open)
            connect(item, &TakeItem::takeItemPressed, this, &TakeItemHandler::takeItemPressed);
        // With one open and one taken item in a category, the calls add 1 and 0, so its count
        // grows by 1.
        if (gui)
            gui->addCategoryCount(GameData::category(item->getCategoryId()), open ? 1 : 0);
    }
}

bool TakeItemHandler::allItemsTaken() const
{
    for (const TakeItem* item : takeItems)
        if (profile->useItemState(item->getUseItemId()) == USE_ITEM_NOT_FOUND)
            return false;
    return true;
}

void TakeItemHandler::takeItemPressed(TakeItem* item)
{
    disconnect(item, &TakeItem::takeItemPressed, this, &TakeItemHandler::takeItemPressed);
    item->setFound(true);
    // Stored before itemTaken is emitted, so that a directly connected slot calling allItemsTaken
    // no longer finds this item open.
    profile->setUseItemState(item->getUseItemId(), USE_ITEM_TAKEN_INACTIVE);
    SoundManager::playSoundEffect(QStringLiteral("object_found"), 0);
    if (gui) {
        gui->decreaseCategoryCount(GameData::category(item->getCategoryId()));
        gui->updateCategoryLabels();
        gui->updateUseItems();
    }
    emit itemTaken(item);
    startObjectEffect(particleLayer, QStringLiteral("list_item"), item);
}
