#pragma once

#include "engine/script/ScriptWidget.h"

class DynamicLabel;

// A dynamic label as scripts see it: its text.
class ScriptDynamicLabel : public ScriptWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText)

public:
    // A wrapper of label (a DynamicLabel) owned by owner.
    ScriptDynamicLabel(QObject* label, Script* owner);

    QString getText() const;
    // Sets the text, which the label lays out again.
    void setText(const QString& text);

private:
    DynamicLabel* label() const;
};

using ScriptDynamicLabelFactory = ScriptWrapperFactoryOf<ScriptDynamicLabel, ScriptWidgetFactory>;
