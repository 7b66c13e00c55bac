#pragma once

#include "FuzzEngine.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// One input read as a level's widget file, on the engine set up as the game's scenes need it:
// the engine's services (FuzzEngine) with the loaders of the level objects, the widget files
// that the scenes build on (the panel, the popup and dialog bases, the difference overlay) and
// the content database.
//
// A fuzz program that holds this target alone sets the engine up once and keeps it; each input
// only adds its definitions and removes them again, and must leave no widget behind. The corpus
// replay, whose program holds every target, sets the engine up for each input, so that the
// targets share no engine state. The content database is read when none exists (once per
// process, unless another target of the program deleted it).
class FuzzLevelScene
{
public:
    // Sets the engine up (or takes the kept one) and loads the input as a widget file.
    explicit FuzzLevelScene(const QByteArray& data);
    // Removes the input's definitions; a widget still alive then is a fault and aborts.
    ~FuzzLevelScene();

    FuzzLevelScene(const FuzzLevelScene&) = delete;
    FuzzLevelScene& operator=(const FuzzLevelScene&) = delete;

    // The top-level definitions that the input added, in file order.
    QStringList topLevelIds() const;

private:
    std::unique_ptr<FuzzEngine> ownEngine;
    QStringList addedIds;
};
