/*
 * Reads the sprite and size attributes that several loaders share. A sprite must be set on its
 * widget before the size is loaded, or the sprite's own size would replace the attributes.
 */
#include "engine/gui/SpriteAttributes.h"

#include "engine/gui/Widget.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/render/Sprite.h"

QStringList spriteAttributeNames()
{
    return {"sprite", "width", "height"};
}

QStringList buttonAttributeNames()
{
    return spriteAttributeNames() + QStringList{"button_id"};
}

Sprite* createSpriteAttribute(const WidgetDefinition* def)
{
    const QString name = def->attribute(QStringLiteral("sprite"));
    return name.isEmpty() ? nullptr : new Sprite(name);
}

void loadSizeAttributes(Widget* widget, const WidgetDefinition* def)
{
    Float2 size = widget->getSize();
    bool ok = false;
    // Absent or malformed text leaves ok false, so a width of 64 alone turns 32 x 16 into 64 x 16.
    const float width = def->attribute(QStringLiteral("width")).toFloat(&ok);
    if (ok)
        size.x = width;
    const float height = def->attribute(QStringLiteral("height")).toFloat(&ok);
    if (ok)
        size.y = height;
    widget->setSize(size);
}
