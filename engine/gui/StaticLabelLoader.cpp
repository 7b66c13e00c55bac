/*
 * Builds a label from a definition. load runs loadCommon before the label's own attributes, and
 * swallow_events comes last so that its default of false replaces whatever loadCommon left.
 */
#include "engine/gui/StaticLabelLoader.h"

#include "engine/gui/StaticLabel.h"
#include "engine/gui/WidgetDefinition.h"

StaticLabelLoader::StaticLabelLoader()
    : WidgetLoader(QStringLiteral("StaticLabel"))
{
}

Widget* StaticLabelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* label = new StaticLabel(def->getId(), layer, parent);
    load(label, def);
    return label;
}

void StaticLabelLoader::load(StaticLabel* label, const WidgetDefinition* def)
{
    if (!label || !def)
        return;
    loadCommon(label, def);
    // The setters run even for absent attributes, so loading into a label already in use resets
    // its string, override flag and alpha to the defaults given here.
    label->setString(def->getString(QStringLiteral("string"), false, QString()));
    label->setAlphaOverrideEnabled(
        def->getBool(QStringLiteral("alpha_override_enabled"), false, false));
    label->setAlphaOverride(def->getFloat(QStringLiteral("alpha_override"), false, 1.0f));
    // Labels let events through unless their definition says otherwise.
    label->setSwallowEvents(def->getBool(QStringLiteral("swallow_events"), false, false));
}

QStringList StaticLabelLoader::dataNames() const
{
    return WidgetLoader::dataNames()
           + QStringList{"string", "alpha_override_enabled", "alpha_override"};
}
