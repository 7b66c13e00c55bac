#pragma once

#include "SceneGrade.h"

#include <QList>
#include <QString>

// The layout of one scene's background layer, read from a layout list: what the layer shows,
// from back to front. A list line is one of
//   clutter <art> <x> <y>                 a clip-art picture that is not to be found
//   item <id> <art> <x> <y> <category>    a hidden item of the category
//   object <id>                           a widget that the scene's own widget file defines
//   grade <saturation> <light> <shadow> <shadow share>
//                                         the colour grade of the scene's clip art (SceneGrade)
// where <art> names a drawing of tools/art/drawings.txt. '#' starts a comment. Without a grade
// line the clip art keeps its own colours.
class SceneLayout
{
public:
    struct Entry
    {
        enum Kind { Clutter, Item, Object };
        Kind kind = Clutter;
        QString id;
        QString art;
        int x = 0;
        int y = 0;
        QString category;
    };

    // Reads the list of the file; the level id is the file's base name ("level_1_1.txt").
    // Returns false, with the reason in error(), when the file cannot be read or a line is
    // malformed.
    bool read(const QString& fileName);

    // The level id that the layout belongs to.
    const QString& levelId() const { return level; }
    // The entries from back to front, clutter numbered by the writer in this order.
    const QList<Entry>& entries() const { return list; }
    // The colour grade of the scene's clip art.
    const SceneGrade& grade() const { return colourGrade; }
    // Why the last read failed.
    const QString& error() const { return failure; }

private:
    bool parseLine(const QString& line);

    QString level;
    QList<Entry> list;
    SceneGrade colourGrade;
    QString failure;
};
