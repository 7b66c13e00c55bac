#pragma once

#include <QString>

// The twelve worlds "world_1" to "world_12" and their numbers 0 to 11.

// The number of a world id (exact, case-sensitive); -1 for any other text.
int worldIndex(const QString& worldId);

// The world id of a number 0..11; an empty string for any other number.
QString worldId(int index);

// The id of the journal's summary of a world number 0..11 ("summary_world_1" for 0); an empty
// string for any other number.
QString worldSummaryId(int index);
