/*
 * Forwards a script's text reads and writes to the engine label; without a label, reads give an
 * empty string and writes do nothing.
 */
#include "engine/script/ScriptDynamicLabel.h"

#include "engine/gui/DynamicLabel.h"

ScriptDynamicLabel::ScriptDynamicLabel(QObject* label, Script* owner)
    : ScriptWidget(label, owner)
{
}

DynamicLabel* ScriptDynamicLabel::label() const
{
    return static_cast<DynamicLabel*>(widget());
}

QString ScriptDynamicLabel::getText() const
{
    return label() ? label()->getText() : QString();
}

void ScriptDynamicLabel::setText(const QString& text)
{
    if (label())
        label()->setText(text);
}
