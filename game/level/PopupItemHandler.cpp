/*
 * Keeps each popup item open or locked: an open one has its press connected and the Magnify
 * cursor, a locked one has MagnifyLocked and no connection. The constructor picks the state from
 * isClickable, and later popupItemOpened and popupItemClosed switch it by id. A press is passed on
 * as a request for the background.
 */
#include "game/level/PopupItemHandler.h"

#include "engine/audio/SoundManager.h"
#include "game/level/CursorManager.h"
#include "game/level/PopupItem.h"

PopupItemHandler::PopupItemHandler(const QString& levelId, PlayerProfile* profile,
                                   const QList<PopupItem*>& popupItems,
                                   CursorManager* cursorManager)
    : levelId(levelId), profile(profile), cursorManager(cursorManager), popupItems(popupItems)
{
    for (PopupItem* item : popupItems) {
        if (item->isClickable()) {
            connectPress(item);
            cursorManager->addObject(item, CursorManager::Magnify);
        } else {
            cursorManager->addObject(item, CursorManager::MagnifyLocked);
        }
    }
}

bool PopupItemHandler::connectPress(PopupItem* popupItem)
{
    return connect(popupItem, &PopupItem::popupItemPressed, this,
                   &PopupItemHandler::popupItemPressed, Qt::UniqueConnection);
}

void PopupItemHandler::popupItemPressed(PopupItem* popupItem)
{
    SoundManager::playSoundEffect(QStringLiteral("click_popup"), 0);
    emit showPopupBackground(popupItem->getBackgroundId());
}

void PopupItemHandler::popupItemOpened(QString id)
{
    for (PopupItem* item : popupItems) {
        // The id is compared first so that other items are not connected by the test. connectPress
        // then fails for an open item, which keeps its cursor entry.
        if (item->getId() != id || !connectPress(item))
            continue;
        cursorManager->removeObject(item, CursorManager::MagnifyLocked);
        cursorManager->addObject(item, CursorManager::Magnify);
    }
}

void PopupItemHandler::popupItemClosed(QString id)
{
    for (PopupItem* item : popupItems) {
        if (item->getId() != id)
            continue;
        cursorManager->removeObject(item, CursorManager::Magnify);
        cursorManager->addObject(item, CursorManager::MagnifyLocked);
        disconnect(item, &PopupItem::popupItemPressed, this, &PopupItemHandler::popupItemPressed);
    }
}

void PopupItemHandler::update(float deltaTime)
{
    // The pulse advances once per update, not once per item, so the items glow in step.
    const float glow = pulse.advance(deltaTime);
    for (PopupItem* item : popupItems)
        item->setGlow(glow);
}
