#include "engine/gui/DynamicLabelLoader.h"

#include "engine/gui/DynamicLabel.h"
#include "engine/gui/TextAttributes.h"
#include "engine/gui/WidgetDefinition.h"

DynamicLabelLoader::DynamicLabelLoader()
    : WidgetLoader(QStringLiteral("DynamicLabel"))
{
}

Widget* DynamicLabelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* label = new DynamicLabel(def->getId(), layer, parent);
    load(label, def);
    return label;
}

void DynamicLabelLoader::load(DynamicLabel* label, const WidgetDefinition* def)
{
    if (!label || !def)
        return;
    loadCommon(label, def);
    label->setAlign(alignAttribute(def, label->getAlign()));
    if (FontInstance* font = fontAttribute(def))
        label->setFont(font);
    label->setColor(colorAttributes(def));
    label->setOverflowText(def->attribute(QStringLiteral("overflow_text")));
    // The display text is computed with the font, overflow text and size already in place.
    label->setText(def->getString(QStringLiteral("text"), false, QString()));
    // Labels let events through unless their definition says otherwise.
    label->setSwallowEvents(def->getBool(QStringLiteral("swallow_events"), false, false));
}

QStringList DynamicLabelLoader::dataNames() const
{
    return WidgetLoader::dataNames() + textAttributeNames() + QStringList{"overflow_text", "text"};
}
