/*
 * Pairs each placed difference with a generated twin and keeps halves, profile and overlay counter
 * in agreement. Construction makes the overlay, then twins the differences, restores their state
 * and counts the open pairs. A press on either half reaches differencePressed, which records the
 * find, closes both halves and lets the scripts be checked again. The list of differences holds
 * just the placed halves, so a pair counts once.
 */
#include "game/level/DifferenceHandler.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/gui/Button.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"
#include "game/content/PlayerProfile.h"
#include "game/level/Difference.h"
#include "game/level/ObjectEffect.h"

#include <QStringList>

namespace {

// The distance between the two copies of a difference picture.
constexpr int twinOffset = 399;
// The pointer's x from which the mirror lies in the left copy.
constexpr int screenMiddle = 512;
// The double cursor's image is centred on its mirrored point.
constexpr float doubleCursorHalfSize = 51.0f;

const QString overlayId = QStringLiteral("gui_split");
const QString exitButtonId = QStringLiteral("gui_button_exit");
const QString counterId = QStringLiteral("difference_counter");

} // namespace

DifferenceHandler::DifferenceHandler(const QString& levelId, Widget* rootWidget,
                                     PlayerProfile* profile,
                                     const QList<Difference*>& differences,
                                     ParticleLayer* particleLayer)
    : levelId(levelId), profile(profile), differences(differences),
      particleLayer(particleLayer)
{
    if (rootWidget)
        doubleCursor = rootWidget->findWidget(QStringLiteral("double_cursor"));
    createOverlay();
    for (Difference* difference : differences) {
        // The twin must exist before the pair is restored, because restorePair reaches it through
        // getTwin to set its flag and connect it.
        makeTwin(difference);
        restorePair(difference);
    }
    updateCounter();
}

DifferenceHandler::~DifferenceHandler()
{
    // The QPointer reads null if the overlay was already destroyed elsewhere, and deleting null
    // does nothing.
    delete overlay.data();
}

void DifferenceHandler::createOverlay()
{
    overlay = GUIManager::createWidget(overlayId, nullptr, 5);
    // The names of absent widgets are collected so that a single warning covers them together.
    // Without the overlay its children are not looked up.
    QStringList missing;
    if (!overlay) {
        missing << overlayId;
    } else {
        auto* exitButton = qobject_cast<Button*>(overlay->findWidget(exitButtonId));
        if (exitButton)
            connect(exitButton, &Button::clicked, this, &DifferenceHandler::closeInternal);
        else
            missing << exitButtonId;
        if (!counter())
            missing << counterId;
    }
    if (!missing.isEmpty())
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    "The difference overlay lacks " + missing.join(", "));
}

void DifferenceHandler::makeTwin(Difference* difference)
{
    // The twin belongs to the left half's parent; a difference without one (the scene's root
    // itself) gets no twin, which no tree would own.
    if (!difference->getParent()) {
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QStringLiteral("The difference \"%1\" has no parent for its twin")
                        .arg(difference->getId()));
        return;
    }
    // The twin shares the left half's id, so a press on either one leads to the same profile
    // record. A left half at x 100 gets its twin at x 499.
    auto* twin = new Difference(difference->getId(), 0, difference->getParent());
    twin->setX(difference->getX() + twinOffset);
    twin->setY(difference->getY());
    if (Sprite* sprite = difference->getSprite())
        twin->setSprite(new Sprite(sprite->getName()));
    difference->setTwin(twin);
    twin->setTwin(difference);
}

void DifferenceHandler::restorePair(Difference* difference)
{
    const bool found = profile->differenceFound(levelId, difference->getId());
    for (Difference* half : {difference, difference->getTwin()}) {
        // A difference without a parent has no twin and works as a single half.
        if (!half)
            continue;
        half->setFound(found);
        // Found pairs are left unconnected, so a press on them cannot record the find again.
        if (!found)
            connect(half, &Difference::differencePressed, this,
                    &DifferenceHandler::differencePressed);
    }
}

void DifferenceHandler::update()
{
    if (!doubleCursor)
        return;
    const Float2 pointer = GUIManager::getMousePosition();
    const int x = static_cast<int>(pointer.x);
    // A pointer at x 200 mirrors to 599 and the cursor is placed at 548; at x 512 it mirrors to
    // 113 and is placed at 62.
    const int mirroredX = x < screenMiddle ? x + twinOffset : x - twinOffset;
    doubleCursor->setPosition(mirroredX - doubleCursorHalfSize,
                              pointer.y - doubleCursorHalfSize);
}

bool DifferenceHandler::isPopupActive() const
{
    return overlay && overlay->isActive();
}

void DifferenceHandler::hidePopup()
{
    if (overlay)
        overlay->setActive(false);
}

int DifferenceHandler::updateCounter()
{
    int left = 0;
    // The count comes from the profile rather than the halves' flags, so a find must be recorded
    // there before this runs. Without an overlay the number is still returned.
    for (const Difference* difference : differences)
        if (!profile->differenceFound(levelId, difference->getId()))
            ++left;
    if (DynamicLabel* label = counter())
        label->setText(QString::number(left));
    return left;
}

bool DifferenceHandler::allDifferencesFound() const
{
    // Looking at the placed halves is enough, because restorePair and differencePressed set both
    // halves of a pair alike.
    for (const Difference* difference : differences)
        if (!difference->isFound())
            return false;
    return true;
}

void DifferenceHandler::showPopupBackground(QString backgroundId)
{
    if (overlay)
        overlay->setActive(backgroundId.startsWith(levelId + "_background_difference_"));
}

void DifferenceHandler::differencePressed(Difference* difference)
{
    SoundManager::playSoundEffect(QStringLiteral("object_found"), 0);
    // Recorded before updateCounter, which reads the profile and would otherwise still count this
    // pair as open.
    profile->markDifferenceFound(levelId, difference->getId());
    for (Difference* half : {difference, difference->getTwin()}) {
        if (!half)
            continue;
        // Both halves are disconnected, so neither can report the pair to this handler again.
        disconnect(half, &Difference::differencePressed, this,
                   &DifferenceHandler::differencePressed);
        half->setFound(true);
    }
    updateCounter();
    startObjectEffect(particleLayer, QStringLiteral("find_difference"), difference);
    // Emitted last, so scripts checked in response see the pair recorded and marked as found.
    emit scriptsNeedChecking();
}

void DifferenceHandler::closeInternal()
{
    // Hidden before the signal, so a slot that asks isPopupActive gets false.
    hidePopup();
    emit closePopupBackground();
}

DynamicLabel* DifferenceHandler::counter() const
{
    // Looked up afresh on each call, so no pointer to the label can outlive the overlay; null also
    // covers a widget of that id that is no DynamicLabel.
    return overlay ? qobject_cast<DynamicLabel*>(overlay->findWidget(counterId)) : nullptr;
}
