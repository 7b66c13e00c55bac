#pragma once

// Attributes that every sprite-drawn widget reads from its definition after the common ones:
// the sprite by description name, then width and height that override the sprite's size; and
// the button id of both kinds of button.

#include "engine/gui/WidgetDefinition.h"

class Sprite;
class Widget;

// The names that createSpriteAttribute and loadSizeAttributes read: sprite, width, height.
QStringList spriteAttributeNames();

// Those and button_id, the names that loadButtonAttributes reads.
QStringList buttonAttributeNames();

// A new sprite of the description named by the attribute sprite, for the caller to own; null
// when the attribute is absent or empty.
Sprite* createSpriteAttribute(const WidgetDefinition* def);

// Each of the attributes width and height that is a number replaces that component of the
// widget's size; the others keep theirs. setSize is called in any case.
void loadSizeAttributes(Widget* widget, const WidgetDefinition* def);

// The button's sprite (which gives the button its size), width and height, then its id from
// button_id when present (0 when not an integer). ButtonType has setSprite and setButtonId.
template <typename ButtonType>
void loadButtonAttributes(ButtonType* button, const WidgetDefinition* def)
{
    if (Sprite* sprite = createSpriteAttribute(def))
        button->setSprite(sprite);
    loadSizeAttributes(button, def);
    const QString buttonId = def->attribute(QStringLiteral("button_id"));
    if (!buttonId.isNull())
        button->setButtonId(buttonId.toInt());
}
