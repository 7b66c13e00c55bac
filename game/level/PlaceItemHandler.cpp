/*
 * Takes place items from waiting through active to placed. An active item has three things that
 * come and go together: the press connection, the gear cursor entry and the panel. The constructor
 * restores this from the profile, useItemActivated brings later items in, and a press with the
 * matching use item held ends it.
 */
#include "game/level/PlaceItemHandler.h"

#include "engine/audio/SoundManager.h"
#include "engine/particles/ParticleLayer.h"
#include "game/content/ContentEnums.h"
#include "game/content/PlayerProfile.h"
#include "game/content/UseItemInfo.h"
#include "game/level/CursorManager.h"
#include "game/level/ObjectEffect.h"
#include "game/level/PlaceItem.h"

PlaceItemHandler::PlaceItemHandler(const QString& levelId, PlayerProfile* profile,
                                   const QList<PlaceItem*>& placeItems,
                                   CursorManager* cursorManager, ParticleLayer* particleLayer)
    : levelId(levelId), profile(profile), placeItems(placeItems), cursorManager(cursorManager),
      particleLayer(particleLayer)
{
    for (PlaceItem* placeItem : placeItems) {
        switch (profile->useItemState(placeItem->getUseItemId())) {
        case USE_ITEM_NOT_FOUND:
        case USE_ITEM_TAKEN_INACTIVE:
            placeItem->setPlaced(false);
            break;
        case USE_ITEM_TAKEN_ACTIVE:
            activate(placeItem);
            break;
        // No connection is made in this case, so a placed item's press never reaches the handler.
        default:
            placeItem->setPlaced(true);
            break;
        }
    }
}

void PlaceItemHandler::activate(PlaceItem* placeItem)
{
    placeItem->setPlaced(false);
    // With Qt::UniqueConnection a repeated connect fails, so activating twice returns here before
    // a second cursor entry and panel are made.
    if (!connect(placeItem, &PlaceItem::placeItemPressed, this,
                 &PlaceItemHandler::placeItemPressed, Qt::UniqueConnection))
        return;
    cursorManager->addObject(placeItem, CursorManager::Gear);
    panels.add(placeItem);
}

void PlaceItemHandler::useItemActivated(QString useItemId)
{
    for (PlaceItem* placeItem : placeItems) {
        if (placeItem->getUseItemId() == useItemId) {
            activate(placeItem);
            return;
        }
    }
}

void PlaceItemHandler::placeItemPressed(PlaceItem* placeItem)
{
    const UseItemInfo* held = cursorManager->getUseItem();
    if (!held || held->id() != placeItem->getUseItemId())
        return;
    // Takes back the connection made in activate, which would otherwise regard the item as active
    // still.
    disconnect(placeItem, &PlaceItem::placeItemPressed, this,
               &PlaceItemHandler::placeItemPressed);
    placeItem->setPlaced(true);
    // Recorded before itemPlaced goes out, so a directly connected slot that calls allItemsPlaced
    // already counts this item.
    profile->setUseItemState(placeItem->getUseItemId(), USE_ITEM_PLACED);
    SoundManager::playSoundEffect(QStringLiteral("object_placed"), 0);
    cursorManager->removeObject(placeItem, CursorManager::Gear);
    cursorManager->clearUseItem();
    emit itemPlaced(placeItem);
    panels.remove(placeItem->getId());
    startObjectEffect(particleLayer, QStringLiteral("place_item"), placeItem);
}

bool PlaceItemHandler::allItemsPlaced() const
{
    // Asks the profile, not the objects' placed flags, and stops at the first use item in another
    // state.
    for (const PlaceItem* placeItem : placeItems)
        if (profile->useItemState(placeItem->getUseItemId()) != USE_ITEM_PLACED)
            return false;
    return true;
}
