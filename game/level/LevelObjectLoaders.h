#pragma once

// Files the loaders of the eight level-object kinds with the GUI manager, in this order:
// "Door", "Item", "TakeItem", "PlaceItem", "PopupItem", "Blank", "Difference", "Barrel". The
// manager keeps the first loader of a name; a loader it does not take (no manager, or the name
// already taken) is deleted here. Called once at start-up, after the GUI manager is made and
// before the widget trees of the scenes are built.
void registerLevelObjectLoaders();
