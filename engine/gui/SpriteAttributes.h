#pragma once

// Attributes that every sprite-drawn widget reads from its definition after the common ones:
// the sprite by description name, then width and height that override the sprite's size.

class Sprite;
class Widget;
class WidgetDefinition;

// A new sprite of the description named by the attribute sprite, for the caller to own; null
// when the attribute is absent or empty.
Sprite* createSpriteAttribute(const WidgetDefinition* def);

// Each of the attributes width and height that is a number replaces that component of the
// widget's size; the others keep theirs. setSize is called in any case.
void loadSizeAttributes(Widget* widget, const WidgetDefinition* def);
