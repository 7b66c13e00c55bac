#pragma once

#include "SceneLayout.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

// The rules that every scene's layout keeps, so that its pieces look placed in its room and its
// items stay things to look for:
// - every piece (clutter or item) stands on a surface of its layout: the lowest row of its
//   picture that is at least half opaque lies within 4 pixels of the surface, and the piece's
//   middle lies over it. Only the layout's surfaces count, so nothing stands on an object that
//   can go away (a barrel), which the layout never names as a surface;
// - no drawing is clutter more than twice in a scene;
// - an item's drawing is shown nowhere else: not as clutter, not as another item, in no scene.
// The drawings are read from the art folder ("sprites/art/<art>.png"), as the writer reads them.
class SceneRules
{
public:
    explicit SceneRules(const QString& artFolder);

    // True if the layouts keep the rules; otherwise false, with each broken rule on a line of
    // error().
    bool check(const QList<SceneLayout>& layouts);
    // The rules that the last check found broken, one a line.
    const QString& error() const { return failure; }

    // How far, in pixels, a piece's foot may lie from its surface.
    static constexpr int footTolerance = 4;

    // What the rules read of the drawing, in one line for a maker placing it:
    // "<art>: <width> x <height>, foot at row <foot>, middle at column <width / 2>", the foot
    // being the lowest row at least half opaque (-1 when none is); "<art>: cannot be read" when
    // the art folder has no such drawing.
    QString measure(const QString& art);

private:
    void checkFeet(const SceneLayout& layout);
    void checkDrawings(const QList<SceneLayout>& layouts);
    void refuse(const QString& level, const QString& reason);
    // The drawing, read once; a null picture when it is missing.
    const QImage& picture(const QString& art);

    QString folder;
    QHash<QString, QImage> pictures;
    QString failure;
};
