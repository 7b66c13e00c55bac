#pragma once

#include "engine/gui/WidgetVisitor.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Widget;

// Files the widgets of a world map by the level they stand for: a widget whose definition sets
// `level_id` goes to the entered widgets when its `entered` is true, else to the not-entered
// ones. The widgets are not owned.
class MapLevelVisitor : public WidgetVisitor
{
public:
    // The names the visitor reads from the definitions of the map's widgets, whatever their
    // type: "level_id" and "entered".
    static QStringList dataNames();

    // Files the widget when its definition names a level; a later widget of the same level
    // and kind replaces an earlier one.
    void visit(Widget* widget, int depth) override;
    // Does nothing.
    void visitConst(const Widget* widget, int depth) override;

    // The widget shown for a level the player has entered, and for one not entered; null when
    // the map has none.
    Widget* enteredWidget(const QString& levelId) const;
    Widget* notEnteredWidget(const QString& levelId) const;

private:
    QHash<QString, Widget*> enteredButtons;
    QHash<QString, Widget*> notEnteredButtons;
};
