#pragma once

#include <QString>

// The sprite cache that holds the sprites of the dialogs' controls (buttons, toggles, dialog
// boxes, text insets). Widgets take their size from their sprite when they are made, so the
// cache must be loaded before a dialog's tree is built, and it stays loaded while the dialog
// shows.
const QString& dialogSpriteCache();

// Loads the dialogs' sprite cache (nothing when it is loaded already) and returns widgetId,
// so that a dialog's base can be built from it after the load.
const QString& withDialogSprites(const QString& widgetId);
