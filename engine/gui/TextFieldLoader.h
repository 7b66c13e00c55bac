#pragma once

#include "engine/gui/WidgetLoader.h"

class TextField;

// Makes text fields of type "TextField"; the attributes are listed at load. A field starts
// empty: there is no text attribute.
class TextFieldLoader : public WidgetLoader
{
public:
    TextFieldLoader();

    // A new text field of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then align, allowed_chars, the font (font_id, font_char_spacing,
    // font_line_spacing), the colour (red, green, blue, alpha from 0 to 255), max_length,
    // cursor and allow_overflow ("false" in any case turns the width limit on); nothing for
    // null arguments.
    virtual void load(TextField* field, const WidgetDefinition* def);
};
