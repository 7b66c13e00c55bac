#pragma once

// Files the script-wrapper factories of the level objects with the wrapper registry, in this
// order: "LevelObject", "Blank", "Difference" and "Door" (plain level-object wrappers), "Item"
// (an item wrapper, with found), then "TakeItem", "PlaceItem", "PopupItem" and "Barrel" (plain
// level-object wrappers). The registry keeps the first factory of a name; a factory it does not
// take (no registry, or the name already taken) is deleted here. Called once at start-up, after
// the engine made the registry.
void registerLevelObjectWrappers();
