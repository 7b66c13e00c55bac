/*
 * Converts a definition's text attributes into an alignment number, a font instance and a colour,
 * replacing unusable text with a fallback instead of reporting an error.
 */
#include "engine/gui/TextAttributes.h"

#include "engine/gui/WidgetDefinition.h"
#include "engine/render/TextManager.h"

#include <QStringList>

namespace {

// One colour component: n / 255 for an integer n, else 1.
float colorComponent(const WidgetDefinition* def, const QString& name)
{
    bool ok = false;
    const int value = def->attribute(name).toInt(&ok);
    // 51 gives 0.2 and 510 gives 2.0; ok is false for empty text too, so an empty alpha means
    // opaque.
    return ok ? float(value) / 255.0f : 1.0f;
}

} // namespace

QStringList textAttributeNames()
{
    return {"align", "font_id", "font_char_spacing", "font_line_spacing",
            "red", "green", "blue", "alpha"};
}

int alignAttribute(const WidgetDefinition* def, int current)
{
    // The position in this list is the alignment number that TextField::cursorX switches on, so
    // the order must stay; indexOf gives -1 for other text.
    const int index = QStringList{"left", "right", "center"}.indexOf(
        def->attribute(QStringLiteral("align")).toLower());
    return index >= 0 ? index : current;
}

FontInstance* fontAttribute(const WidgetDefinition* def)
{
    const QString fontId = def->attribute(QStringLiteral("font_id"));
    const QString charSpacing = def->attribute(QStringLiteral("font_char_spacing"));
    const QString lineSpacing = def->attribute(QStringLiteral("font_line_spacing"));
    // Tests for presence only: a spacing of "abc" passes here, and toInt turns it into 0.
    if (fontId.isEmpty() || charSpacing.isEmpty() || lineSpacing.isEmpty())
        return nullptr;
    return TextManager::getFont(fontId, charSpacing.toInt(), lineSpacing.toInt());
}

Float4 colorAttributes(const WidgetDefinition* def)
{
    return Float4{colorComponent(def, QStringLiteral("red")),
                  colorComponent(def, QStringLiteral("green")),
                  colorComponent(def, QStringLiteral("blue")),
                  colorComponent(def, QStringLiteral("alpha"))};
}
