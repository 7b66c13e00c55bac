#pragma once

#include "engine/gui/ButtonDialog.h"

class MapLevelVisitor;

// The world map: a button dialog whose tree holds, for each level, a widget for "entered" and
// one for "not entered" (see MapLevelVisitor); each showing makes the one that fits the current
// player active and the other inactive. The in-level interface closes it on button id 1.
class MapDialog : public ButtonDialog
{
    Q_OBJECT

public:
    // Builds the button dialog and files the level widgets of its tree once.
    MapDialog(const QString& widgetId, int layer);
    // Deletes the filed widgets' index; the base deletes the tree.
    ~MapDialog() override;

public slots:
    // Shows the map, then for every level of every world with both widgets activates the
    // entered one when the current player has entered the level and the other one otherwise.
    // Levels with only one of the two are left as they are.
    void show() override;

private:
    MapLevelVisitor* levelButtons = nullptr;
};
