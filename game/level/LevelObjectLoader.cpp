/*
 * Reads the attributes shared by the level object kinds on top of the panel's, in an order where
 * later steps rely on earlier ones.
 */
#include "game/level/LevelObjectLoader.h"

#include "engine/core/Helpers.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelObject.h"

LevelObjectLoader::LevelObjectLoader(const QString& typeName)
    : PanelLoader(typeName)
{
}

Widget* LevelObjectLoader::create(const WidgetDefinition*, int, Widget*)
{
    return nullptr;
}

void LevelObjectLoader::loadLevelObject(LevelObject* object, const WidgetDefinition* def)
{
    if (!object || !def)
        return;
    PanelLoader::load(object, def);
    // Must follow the panel's loading: setClickable also sets event swallowing, so run earlier it
    // would be overwritten by swallow_events.
    object->setClickable(def->getBool(QStringLiteral("clickable"), false, false));
    object->setLayer(def->getInt(QStringLiteral("layer"), false, 0));

    Sprite* sprite = object->getSprite();
    if (!sprite)
        return;
    const Int4 bytes = def->getInt4(QStringLiteral("colour"), false, Int4{255, 255, 255, 255});
    const int rgba[4] = {bytes.x, bytes.y, bytes.z, bytes.w};
    // For example, "(255, 51, 0, 255)" tints the sprite with 1, 0.2, 0, 1.
    sprite->setColor(colorFromBytes(rgba));
}

QStringList LevelObjectLoader::dataNames() const
{
    return PanelLoader::dataNames() + QStringList{"clickable", "layer", "colour"};
}
