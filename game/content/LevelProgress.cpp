/*
 * Sets the level id alone; the other fields start from their in-class defaults.
 */
#include "game/content/LevelProgress.h"

LevelProgress::LevelProgress(const QString& levelId)
    : levelId(levelId)
{
}
