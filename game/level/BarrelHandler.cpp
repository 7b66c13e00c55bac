/*
 * Decides which barrels can be smashed and carries out the smash. The constructor restores each
 * barrel from the profile, useItemActivated() arms barrels once their use item becomes active, and
 * barrelPressed() smashes one if the matching item is held. activate() connects the press signal
 * and registers the barrel with the cursor manager and the panels; barrelPressed() undoes all
 * three.
 */
#include "game/level/BarrelHandler.h"

#include "engine/audio/SoundManager.h"
#include "game/content/ContentEnums.h"
#include "game/content/PlayerProfile.h"
#include "game/content/UseItemInfo.h"
#include "game/level/Barrel.h"
#include "game/level/CursorManager.h"

BarrelHandler::BarrelHandler(const QString& levelId, PlayerProfile* profile,
                             const QList<Barrel*>& barrels, CursorManager* cursorManager)
    : levelId(levelId), profile(profile), barrels(barrels), cursorManager(cursorManager)
{
    for (Barrel* barrel : barrels) {
        // A recorded smash outranks the use item's state, so such a barrel is never armed again.
        if (profile->barrelSmashed(levelId, barrel->getId())) {
            barrel->setSmashed(true);
            continue;
        }
        switch (profile->useItemState(barrel->getUseItemId())) {
        case USE_ITEM_NOT_FOUND:
        case USE_ITEM_TAKEN_INACTIVE:
            barrel->setSmashed(false);
            break;
        case USE_ITEM_TAKEN_ACTIVE:
            activate(barrel);
            break;
        default:
            break;
        }
    }
}

void BarrelHandler::activate(Barrel* barrel)
{
    barrel->setSmashed(false);
    // For a barrel that is already armed the unique connection fails, and returning here keeps it
    // from being registered a second time.
    if (!connect(barrel, &Barrel::barrelPressed, this, &BarrelHandler::barrelPressed,
                 Qt::UniqueConnection))
        return;
    cursorManager->addObject(barrel, CursorManager::Gear);
    panels.add(barrel);
}

void BarrelHandler::useItemActivated(QString useItemId)
{
    // One use item can serve several barrels, so the loop goes on after a match; those already
    // smashed are passed over.
    for (Barrel* barrel : barrels)
        if (barrel->getUseItemId() == useItemId && !barrel->isPlaced())
            activate(barrel);
}

void BarrelHandler::barrelPressed(Barrel* barrel)
{
    const UseItemInfo* held = cursorManager->getUseItem();
    // A press with no item or the wrong one changes nothing, and the barrel stays armed.
    if (!held || held->id() != barrel->getUseItemId())
        return;
    disconnect(barrel, &Barrel::barrelPressed, this, &BarrelHandler::barrelPressed);
    barrel->setSmashed(true);
    SoundManager::playSoundEffect(QStringLiteral("barrel_break"), 0);
    profile->markBarrelSmashed(levelId, barrel->getId());
    // Must follow the smash and its record, or this barrel would still count as whole. With two
    // barrels for one item, the first smash leaves the item in hand; the second clears it and
    // marks it placed.
    if (!hasWholeBarrel(barrel->getUseItemId())) {
        cursorManager->clearUseItem();
        profile->setUseItemState(barrel->getUseItemId(), USE_ITEM_PLACED);
    }
    cursorManager->removeObject(barrel, CursorManager::Gear);
    emit barrelSmashed(barrel);
    panels.remove(barrel->getId());
}

// A barrel counts as smashed when the profile records it so or it was smashed in this visit
// (a barrel the profile has no record of cannot be recorded).
bool BarrelHandler::hasWholeBarrel(const QString& useItemId) const
{
    for (const Barrel* other : barrels) {
        if (other->getUseItemId() != useItemId)
            continue;
        if (!profile->barrelSmashed(levelId, other->getId()) && !other->isPlaced())
            return true;
    }
    return false;
}

bool BarrelHandler::allBarrelsSmashed() const
{
    // Goes by the placed flags alone, and a level without barrels counts as all smashed.
    for (const Barrel* barrel : barrels)
        if (!barrel->isPlaced())
            return false;
    return true;
}
