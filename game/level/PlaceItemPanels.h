#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class LevelObject;
class Widget;

// The glowing "place_item_particle_panel" beside each active place item or barrel, which shows
// the player where the held use item can be used. Each panel is a child of its object's parent
// widget, which owns it; this set only refers to the panels, by the object's id.
class PlaceItemPanels
{
public:
    // The widget id of the panels.
    static const QString PanelId;

    // Makes a panel under the object's parent, enabled, at the object's position plus half its
    // size, and visible exactly when the parent is visible now. It replaces any earlier entry
    // for the object's id. Returns the panel, null when none could be made.
    Widget* add(LevelObject* object);
    // Deletes the panel kept for the object id and forgets it; nothing when there is none.
    void remove(const QString& objectId);
    // The panel kept for the object id, null when none (or when its parent deleted it).
    Widget* find(const QString& objectId) const;

private:
    QHash<QString, QPointer<Widget>> panels;
};
