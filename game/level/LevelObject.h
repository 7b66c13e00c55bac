#pragma once

#include "engine/gui/Panel.h"

// The common base of a scene's clickable things: a panel that draws one sprite, knows whether
// a press on it counts, and has a priority among overlapping objects for the cursor. Objects
// hold only their own state; the level's handlers react to their pressed signals.
class LevelObject : public Panel
{
    Q_OBJECT

public:
    // A clickable object at cursor layer 0; like every widget it swallows events.
    LevelObject(const QString& id, int layer, Widget* parent);

    // Whether a press on the object counts.
    bool isClickable() const;
    // Stores the flag, makes the widget swallow events exactly when clickable (so an
    // unclickable object lets presses through to the widgets below) and emits
    // clickabilityChanged(), on every call.
    void setClickable(bool clickable);

    // The priority among overlapping level objects when the cursor is chosen; not the
    // widget's drawing layer.
    int getLayer() const;
    void setLayer(int layer);

signals:
    // The clickable flag was set, changed or not.
    void clickabilityChanged();

private:
    bool clickable = true;
    qint32 layer = 0;
};
