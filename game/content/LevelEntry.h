#pragma once

#include <QString>

// One playable scene as the level list names it: its id, the string id of its display name
// and the id of the widget definition that forms its scene (always the level id).
class LevelEntry
{
public:
    // An entry whose widget id is its level id.
    LevelEntry(const QString& id, const QString& nameStringId);

    // The level id, e.g. "level_1_1".
    QString id() const;
    // The string-table id of the display name.
    QString nameStringId() const;
    // The id of the scene's root widget definition.
    QString widgetId() const;

private:
    QString levelId;
    QString nameString;
};
