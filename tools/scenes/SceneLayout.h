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
//   surface <name> <left> <right> <top> [<bottom>]
//                                         what pieces may stand on: a board at height <top>
//                                         (a shelf, a sill, a table top) or a band of floor
//                                         from <top> down to <bottom>, from <left> to <right>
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

    // A surface that pieces stand on: their feet lie from top to bottom (top alone for a board),
    // their middles from left to right.
    struct Surface
    {
        QString name;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    // Reads the list of the file; the level id is the file's base name ("level_1_1.txt").
    // Returns false, with the reason in error(), when the file cannot be read or a line is
    // malformed.
    bool read(const QString& fileName);

    // The level id that the layout belongs to.
    const QString& levelId() const { return level; }
    // The entries from back to front, clutter numbered by the writer in this order.
    const QList<Entry>& entries() const { return list; }
    // The surfaces that the scene's pieces stand on, in the list's order.
    const QList<Surface>& surfaces() const { return surfaceList; }
    // The colour grade of the scene's clip art.
    const SceneGrade& grade() const { return colourGrade; }
    // Why the last read failed.
    const QString& error() const { return failure; }

private:
    bool parseLine(const QString& line);
    bool parseSurface(const QStringList& words);
    // Reads a grade line's words; commentCut: the line held a '#', which cut it short.
    bool parseGrade(const QStringList& words, bool commentCut);

    QString level;
    QList<Entry> list;
    QList<Surface> surfaceList;
    SceneGrade colourGrade;
    QString failure;
};
