#include "game/level/HintHandler.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "game/content/ContentEnums.h"
#include "game/content/LevelEntry.h"
#include "game/content/PlayerProfile.h"
#include "game/level/Difference.h"
#include "game/level/DifferenceHandler.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/Parallax.h"
#include "game/level/PlaceItem.h"
#include "game/level/PopupItem.h"
#include "game/level/TakeItem.h"

namespace {

const int popupLayer = 10;
// Seconds after the last progress before the nothing-left popup opens by itself.
const float nothingLeftDelay = 10.0f;
// Seconds of play that recharge one hint.
const float rechargeTime = 20.0f;
// A target whose left edge lies outside these screen columns scrolls the level towards it.
const float scrollLeftBelow = 100.0f;
const float scrollRightAbove = 924.0f;

} // namespace

HintHandler::HintHandler(Level* level, PlayerProfile* profile, Parallax* parallax,
                         DifferenceHandler* differenceHandler, ParticleLayer* particleLayer)
    : level(level)
    , profile(profile)
    , parallax(parallax)
    , differenceHandler(differenceHandler)
    , particleLayer(particleLayer)
    , nothingLeftPopup(makePopup(QStringLiteral("nothing_left_popup")))
    , nothingDonePopup(makePopup(QStringLiteral("nothing_done_popup")))
{
}

HintHandler::~HintHandler()
{
    delete nothingLeftPopup;
    delete nothingDonePopup;
}

ButtonDialog* HintHandler::makePopup(const QString& widgetId)
{
    auto* popup = new ButtonDialog(widgetId, popupLayer);
    popup->setClickSound(QStringLiteral("default_menu_click"));
    popup->setHideOnClick(true);
    return popup;
}

bool HintHandler::isOpen(const LevelObject* object) const
{
    return object->isClickable() && object->isEnabled();
}

QList<LevelObject*> HintHandler::collectCandidates() const
{
    QList<LevelObject*> candidates;
    if (!level || !profile)
        return candidates;
    if (differenceHandler && differenceHandler->isPopupActive())
        appendOpenDifferences(candidates);
    else
        appendOpenSceneObjects(candidates);
    return candidates;
}

void HintHandler::appendOpenDifferences(QList<LevelObject*>& candidates) const
{
    const QString levelId = level->getLevelEntry() ? level->getLevelEntry()->id() : QString();
    for (Difference* difference : level->getDifferences())
        if (isOpen(difference) && !profile->differenceFound(levelId, difference->getId()))
            candidates.append(difference);
}

// Hidden items, take items, place items and popup items, each group in the level's order.
void HintHandler::appendOpenSceneObjects(QList<LevelObject*>& candidates) const
{
    const QString levelId = level->getLevelEntry() ? level->getLevelEntry()->id() : QString();
    for (Item* item : level->getItems())
        if (isOpen(item) && !profile->itemFound(levelId, item->getId()))
            candidates.append(item);
    for (TakeItem* takeItem : level->getTakeItems())
        if (isOpen(takeItem) && profile->useItemState(takeItem->getUseItemId()) == USE_ITEM_NOT_FOUND)
            candidates.append(takeItem);
    for (PlaceItem* placeItem : level->getPlaceItems())
        if (isOpen(placeItem) && profile->useItemState(placeItem->getUseItemId()) == USE_ITEM_TAKEN_ACTIVE)
            candidates.append(placeItem);
    for (PopupItem* popupItem : level->getPopupItems())
        if (isOpen(popupItem))
            candidates.append(popupItem);
}

LevelObject* HintHandler::chooseTarget() const
{
    const QList<LevelObject*> candidates = collectCandidates();
    return candidates.isEmpty() ? nullptr : candidates.first();
}

void HintHandler::hintSelected()
{
    if (!profile || profile->hints() == 0 || hint)
        return;
    target = chooseTarget();
    if (!target) {
        if (!puzzleActive)
            showMessagePopup();
        return;
    }
    // Without a layer to run and end it the effect would never finish, and no hint could
    // follow.
    if (!particleLayer) {
        target = nullptr;
        return;
    }
    hint = new ParticleSystem(QStringLiteral("hint"));
    connect(hint, &ParticleSystem::systemDead, this, &HintHandler::hintFinished);
    placeHintOnTarget();
    particleLayer->addParticleSystem(hint);
    profile->setHints(profile->hints() - 1);
    emit hintsChanged();
}

void HintHandler::showMessagePopup()
{
    if (level->isComplete())
        nothingDonePopup->show();
    else
        nothingLeftPopup->show();
}

void HintHandler::hintFinished()
{
    hint = nullptr;
    target = nullptr;
}

void HintHandler::checkNothingLeftNow()
{
    countdownArmed = true;
    countdown = nothingLeftDelay;
}

void HintHandler::update(float deltaTime)
{
    countDownNothingLeft(deltaTime);
    if (hint)
        followTarget();
    recharge(deltaTime);
}

// The countdown fires once per arming, and opens the popup only when nothing else is shown,
// nothing is left to point at and the level is not complete. It rests while a story dialog
// waits for the player: the message would cover the dialog being read, and, made before the
// dialog, it would lie under it and yet take the click meant for the dialog.
void HintHandler::countDownNothingLeft(float deltaTime)
{
    if (!countdownArmed || puzzleActive || isStoryDialogOpen())
        return;
    countdown -= deltaTime;
    if (countdown > 0.0f)
        return;
    countdown = 0.0f;
    countdownArmed = false;
    if (nothingLeftPopup->isVisible() || nothingDonePopup->isVisible())
        return;
    if (!chooseTarget() && level && !level->isComplete())
        nothingLeftPopup->show();
}

bool HintHandler::isStoryDialogOpen() const
{
    return level && level->getPendingDialog();
}

// Renews the scroll request every frame while the target lies near an edge and the level can
// still scroll that way, and keeps the effect on the target.
void HintHandler::followTarget()
{
    const float x = target->getAbsolutePosition().x;
    if (parallax) {
        if (x < scrollLeftBelow) {
            if (parallax->getScrollValue() > 0.0f)
                parallax->setScrollDirection(-1);
        } else if (x > scrollRightAbove) {
            if (parallax->getScrollValue() < 1.0f)
                parallax->setScrollDirection(1);
        }
    }
    placeHintOnTarget();
}

void HintHandler::placeHintOnTarget()
{
    const Float2 position = target->getAbsolutePosition();
    const Float2& size = target->getSize();
    hint->setPosition(Float2{position.x + size.x / 2.0f, position.y + size.y / 2.0f});
}

void HintHandler::recharge(float deltaTime)
{
    if (!profile || profile->hints() != 0)
        return;
    const float increment = deltaTime / rechargeTime;
    if (profile->partialHintPercentage() + increment > 1.0f) {
        profile->setHints(profile->hints() + 1);
        profile->setPartialHintPercentage(0.0f);
    } else {
        profile->setPartialHintPercentage(profile->partialHintPercentage() + increment);
    }
    emit hintsChanged();
}

void HintHandler::setPuzzleActive(bool active)
{
    puzzleActive = active;
}

bool HintHandler::isPuzzleActive() const
{
    return puzzleActive;
}

ParticleSystem* HintHandler::getHint() const
{
    return hint;
}

LevelObject* HintHandler::getTarget() const
{
    return target;
}

ButtonDialog* HintHandler::getNothingLeftPopup() const
{
    return nothingLeftPopup;
}

ButtonDialog* HintHandler::getNothingDonePopup() const
{
    return nothingDonePopup;
}
