/*
 * Creates a TextField and copies the definition's attributes into it after the common ones;
 * alignment, font and colour go through the shared functions of TextAttributes.
 */
#include "engine/gui/TextFieldLoader.h"

#include "engine/gui/TextAttributes.h"
#include "engine/gui/TextField.h"
#include "engine/gui/WidgetDefinition.h"

TextFieldLoader::TextFieldLoader()
    : WidgetLoader(QStringLiteral("TextField"))
{
}

Widget* TextFieldLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* field = new TextField(def->getId(), layer, parent);
    load(field, def);
    return field;
}

void TextFieldLoader::load(TextField* field, const WidgetDefinition* def)
{
    if (!field || !def)
        return;
    loadCommon(field, def);
    field->setAlign(alignAttribute(def, field->getAlign()));
    field->setAllowedChars(def->attribute(QStringLiteral("allowed_chars")));
    // Without a usable font the field keeps the one it has; a new field has none and draws
    // nothing.
    if (FontInstance* font = fontAttribute(def))
        field->setFont(font);
    field->setColor(colorAttributes(def));
    // toUInt gives 0 for text it cannot convert, such as "ten" or "-1", and 0 means no limit.
    field->setMaxLength(def->attribute(QStringLiteral("max_length")).toUInt());
    field->setCursor(def->attribute(QStringLiteral("cursor")));
    const QString allowOverflow = def->attribute(QStringLiteral("allow_overflow"));
    // Overflow is turned off by that one word, so "no" or "0" leaves it on.
    field->setAllowOverflow(allowOverflow.toLower() != QLatin1String("false"));
}

QStringList TextFieldLoader::dataNames() const
{
    return WidgetLoader::dataNames() + textAttributeNames()
           + QStringList{"allowed_chars", "max_length", "cursor", "allow_overflow"};
}
