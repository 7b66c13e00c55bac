#pragma once

#include "engine/script/ScriptWidget.h"

class StaticLabel;

// A static label as scripts see it: its string id and its alpha override (0-255).
class ScriptStaticLabel : public ScriptWidget
{
    Q_OBJECT
    Q_PROPERTY(QString string READ getString WRITE setString)
    Q_PROPERTY(bool alphaOverrideEnabled READ isAlphaOverrideEnabled WRITE setAlphaOverrideEnabled)
    Q_PROPERTY(uint alphaOverride READ getAlphaOverride WRITE setAlphaOverride)

public:
    // A wrapper of label (a StaticLabel) owned by owner.
    ScriptStaticLabel(QObject* label, Script* owner);

    QString getString() const;
    void setString(const QString& stringId);
    bool isAlphaOverrideEnabled() const;
    void setAlphaOverrideEnabled(bool enabled);
    // The alpha override as 0-255; a written value is divided by 255 and the label clamps it.
    uint getAlphaOverride() const;
    void setAlphaOverride(uint alpha);

private:
    StaticLabel* label() const;
};

using ScriptStaticLabelFactory = ScriptWrapperFactoryOf<ScriptStaticLabel, ScriptWidgetFactory>;
