/*
 * Ties a level's doors to the profile, the cursor, the game state and the sounds. The constructor
 * sorts the doors into open and locked ones, and doorOpened later moves a door from the second
 * group to the first. A door's press is connected once, when it is found or made open, and its
 * cursor registration has to match that state. The doors share one pulse, so they glow in step.
 */
#include "game/level/DoorHandler.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/Logger.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetDefinition.h"
#include "game/content/DoorProgress.h"
#include "game/content/GameData.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/Game.h"
#include "game/level/CursorManager.h"
#include "game/level/Door.h"

DoorHandler::DoorHandler(PlayerProfile* profile, const QList<Door*>& doors,
                         CursorManager* cursorManager)
    : profile(profile), cursorManager(cursorManager), doors(doors)
{
    for (Door* door : doors) {
        // An unknown exit is only reported here and the door is set up all the same; hasKnownExit
        // stops the press later.
        if (!GameData::level(door->getExitLevelId()))
            reportUnknownExit(door);
        connect(door, &Door::mouseEnteredDoor, this, &DoorHandler::mouseEnteredDoor);
        connect(door, &Door::mouseExitedDoor, this, &DoorHandler::mouseExitedDoor);
        door->setOpen(recordedOpen(door));
        if (door->isOpen()) {
            connectPress(door);
            cursorManager->addObject(door, CursorManager::Move);
        } else {
            cursorManager->addObject(door, CursorManager::MoveLocked);
        }
    }
}

bool DoorHandler::recordedOpen(const Door* door) const
{
    // Without a profile the lookup is skipped and the door counts as unrecorded, so it is logged
    // and stays locked.
    const DoorProgress* progress = profile ? profile->doorProgress(door->getId()) : nullptr;
    if (progress)
        return progress->open;
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                QStringLiteral("No record of door \"%1\"; it stays locked").arg(door->getId()));
    return false;
}

// A door made from a definition without exit_level_id has the loader's placeholder for an exit.
void DoorHandler::reportUnknownExit(const Door* door)
{
    const WidgetDefinition* definition = GUIManager::getDefinition(door->getId());
    const QString file =
        definition ? definition->getSourceFile() + QStringLiteral(": ") : QString();
    // The attribute is taken from the definition because the door would hold the placeholder, and
    // a left-out exit could then not be told from a wrong one.
    const QString exit = definition ? definition->attribute(QStringLiteral("exit_level_id"))
                                    : door->getExitLevelId();
    const QString problem = exit.isEmpty()
                                ? QStringLiteral("has no exit_level_id")
                                : QStringLiteral("leads to \"%1\", which no level list names")
                                      .arg(exit);
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1door \"%2\" %3; a click on it leads nowhere")
                           .arg(file, door->getId(), problem));
}

void DoorHandler::connectPress(Door* door)
{
    connect(door, &Door::doorPressed, this, &DoorHandler::doorPressed);
}

bool DoorHandler::hasKnownExit(const Door* door)
{
    const QString exit = door->getExitLevelId();
    if (GameData::level(exit))
        return true;
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                QStringLiteral("Door \"%1\" leads to no known level (\"%2\")")
                    .arg(door->getId(), exit));
    return false;
}

void DoorHandler::doorPressed(Door* door)
{
    if (!door || !hasKnownExit(door))
        return;
    Game::setState(Game::LevelState, door->getExitLevelId());
    SoundManager::playSoundEffect(QStringLiteral("walking_through_door"), 0);
}

void DoorHandler::doorOpened(QString id)
{
    for (Door* door : doors) {
        // Skipping open doors keeps a repeated request from connecting the press a second time,
        // which would make Qt call doorPressed twice for one click.
        if (door->getId() != id || door->isOpen())
            continue;
        // The entry is removed under the kind it was added with while the door was locked, so that
        // the door does not stay registered under both kinds.
        cursorManager->removeObject(door, CursorManager::MoveLocked);
        cursorManager->addObject(door, CursorManager::Move);
        door->setOpen(true);
        connectPress(door);
        SoundManager::playSoundEffect(QStringLiteral("door_open"), 0);
    }
}

void DoorHandler::levelDone()
{
    for (Door* door : doors)
        door->setFullGlow();
}

void DoorHandler::update(float deltaTime)
{
    // Advanced once per call, outside the loop; inside it the pulse would run faster with each
    // further door.
    const float glow = pulse.advance(deltaTime);
    for (Door* door : doors)
        door->setGlow(glow);
}

bool DoorHandler::allDoorsOpen() const
{
    // Doors that are no requirement may stay locked: one open required door and one locked
    // optional door give true.
    for (const Door* door : doors)
        if (door->isLevelCompleteRequirement() && !door->isOpen())
            return false;
    return true;
}
