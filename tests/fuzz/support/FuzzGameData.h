#pragma once

// The content database as the game builds and uses it, for the targets whose input takes the
// place of one of its level lists (see FuzzPackOverlay).
class FuzzGameData
{
public:
    // Builds the database from the mounted pack, walks it as the game's map and profiles do
    // (every world with its number, its levels, each level looked up by id with the world that
    // holds it, as a level change does) and deletes it.
    static void buildWalkAndDestroy();
};
