/*
 * Lets a script read and write a label's string id and alpha override, on top of what ScriptWidget
 * offers. Without a label, reads give an empty string, false or 0 and writes are dropped.
 */
#include "engine/script/ScriptStaticLabel.h"

#include "engine/gui/StaticLabel.h"
#include "engine/script/ScriptColor.h"

ScriptStaticLabel::ScriptStaticLabel(QObject* label, Script* owner)
    : ScriptWidget(label, owner)
{
}

StaticLabel* ScriptStaticLabel::label() const
{
    // Unchecked, so the wrapped object must be a StaticLabel.
    return static_cast<StaticLabel*>(widget());
}

QString ScriptStaticLabel::getString() const
{
    return label() ? label()->getString() : QString();
}

void ScriptStaticLabel::setString(const QString& stringId)
{
    if (label())
        label()->setString(stringId);
}

bool ScriptStaticLabel::isAlphaOverrideEnabled() const
{
    return label() && label()->isAlphaOverrideEnabled();
}

void ScriptStaticLabel::setAlphaOverrideEnabled(bool enabled)
{
    if (label())
        label()->setAlphaOverrideEnabled(enabled);
}

uint ScriptStaticLabel::getAlphaOverride() const
{
    return label() ? toScriptColor(label()->getAlphaOverride()) : 0u;
}

void ScriptStaticLabel::setAlphaOverride(uint alpha)
{
    // A script's 51 reaches the label as 51 / 255 = 0.2.
    if (label())
        label()->setAlphaOverride(fromScriptColor(alpha));
}
