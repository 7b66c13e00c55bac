/*
 * Fills a door record with the id and state it is given.
 */
#include "game/content/DoorProgress.h"

DoorProgress::DoorProgress(const QString& doorId, bool open)
    : doorId(doorId), open(open)
{
}
