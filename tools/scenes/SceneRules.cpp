/*
 * Checks layouts against the placement rules and collects every broken one instead of stopping at
 * the first. Feet are checked layout by layout, while the use of drawings is checked over all
 * layouts together, because an item's drawing may turn up in another scene. Both passes add lines
 * to one failure text, and its being empty is the verdict. Drawings are loaded on demand and kept
 * for later checks and measurements.
 */
#include "SceneRules.h"

#include <QSet>

namespace {

// The lowest row of the picture that holds a pixel at least half opaque; -1 when none does.
int lowestOpaqueRow(const QImage& picture)
{
    // Scanning from the bottom makes the first hit the answer. A null picture has no rows and
    // gives -1.
    for (int y = picture.height() - 1; y >= 0; --y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) >= 128)
                return y;
    return -1;
}

QString describe(const SceneLayout::Entry& entry)
{
    // Clutter has no id in the list, so its drawing names it in messages.
    const QString what = entry.kind == SceneLayout::Entry::Item ? entry.id : entry.art;
    return QStringLiteral("%1 at %2 %3").arg(what).arg(entry.x).arg(entry.y);
}

} // namespace

SceneRules::SceneRules(const QString& artFolder)
    : folder(artFolder)
{
}

bool SceneRules::check(const QList<SceneLayout>& layouts)
{
    failure.clear();
    for (const SceneLayout& layout : layouts)
        checkFeet(layout);
    checkDrawings(layouts);
    return failure.isEmpty();
}

void SceneRules::checkFeet(const SceneLayout& layout)
{
    for (const SceneLayout::Entry& entry : layout.entries()) {
        if (entry.kind == SceneLayout::Entry::Object)
            continue;
        // The reference points into the hash, so use it only until the next call of picture(),
        // which may insert.
        const QImage& drawing = picture(entry.art);
        if (drawing.isNull()) {
            refuse(layout.levelId(), QStringLiteral("the drawing %1 cannot be read").arg(entry.art));
            continue;
        }
        // At y 100 with lowest row 39 the foot is 139, which a board at 142 accepts, since 142 - 4
        // = 138. The middle uses integer division: a width of 51 adds 25.
        const int foot = entry.y + lowestOpaqueRow(drawing);
        const int middle = entry.x + drawing.width() / 2;
        bool standing = false;
        for (const SceneLayout::Surface& surface : layout.surfaces()) {
            // One matching surface is enough, and its edges count as part of it.
            standing = standing
                       || (middle >= surface.left && middle <= surface.right
                           && foot >= surface.top - footTolerance
                           && foot <= surface.bottom + footTolerance);
        }
        if (!standing) {
            refuse(layout.levelId(), QStringLiteral("%1 stands on no surface (its foot at %2, "
                                                    "its middle at %3)")
                                         .arg(describe(entry)).arg(foot).arg(middle));
        }
    }
}

void SceneRules::checkDrawings(const QList<SceneLayout>& layouts)
{
    // Where each drawing is shown: by drawing, the levels and kinds of its entries.
    QHash<QString, int> shown;
    // The counts must be complete before any item is judged, since its drawing may be repeated in
    // a later layout.
    for (const SceneLayout& layout : layouts)
        for (const SceneLayout::Entry& entry : layout.entries())
            if (!entry.art.isEmpty())
                ++shown[entry.art];
    for (const SceneLayout& layout : layouts) {
        QHash<QString, int> clutter;
        for (const SceneLayout::Entry& entry : layout.entries()) {
            // Testing for exactly 3 reports a drawing once per layout, however many more times it
            // follows.
            if (entry.kind == SceneLayout::Entry::Clutter && ++clutter[entry.art] == 3) {
                refuse(layout.levelId(),
                       QStringLiteral("the drawing %1 is clutter more than twice").arg(entry.art));
            }
            // The count includes the item itself, so 1 means it is alone. Two items sharing a
            // drawing are both reported.
            if (entry.kind == SceneLayout::Entry::Item && shown.value(entry.art) > 1) {
                refuse(layout.levelId(), QStringLiteral("the drawing %1 of %2 is shown elsewhere "
                                                        "too")
                                             .arg(entry.art, entry.id));
            }
        }
    }
}

void SceneRules::refuse(const QString& level, const QString& reason)
{
    failure += level + QStringLiteral(": ") + reason + QLatin1Char('\n');
}

// The foot and middle are relative to the drawing: with the foot at row 39, a board at 200 is met
// exactly by y = 161. The program's --measure mode recognises failures by the ending ": cannot be
// read", so both texts must change together.
QString SceneRules::measure(const QString& art)
{
    const QImage& drawing = picture(art);
    if (drawing.isNull())
        return QStringLiteral("%1: cannot be read").arg(art);
    return QStringLiteral("%1: %2 x %3, foot at row %4, middle at column %5")
        .arg(art)
        .arg(drawing.width())
        .arg(drawing.height())
        .arg(lowestOpaqueRow(drawing))
        .arg(drawing.width() / 2);
}

const QImage& SceneRules::picture(const QString& art)
{
    auto found = pictures.find(art);
    // A failed load is stored as a null picture too, so a missing file is tried only once.
    if (found == pictures.end())
        found = pictures.insert(art, QImage(QStringLiteral("%1/sprites/art/%2.png").arg(folder, art)));
    return *found;
}
