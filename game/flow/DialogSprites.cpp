/*
 * Names the dialogs' sprite cache and lets it be loaded inside an initializer, passing the widget
 * id through by reference.
 */
#include "game/flow/DialogSprites.h"

#include "engine/render/SpriteManager.h"

const QString& dialogSpriteCache()
{
    static const QString cache = QStringLiteral("sample_controls");
    return cache;
}

const QString& withDialogSprites(const QString& widgetId)
{
    SpriteManager::loadCache(dialogSpriteCache());
    return widgetId;
}
