#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

// The colour grade of a scene: what makes clip art drawn in its own bright colours look lit by
// the room it is put in. A picture is graded in three steps, each pixel on its own:
// - each colour keeps the saturation's share of its distance from its grey (1 keeps the colour,
//   0.4 keeps 40 % of it, 0 leaves grey);
// - they are multiplied by the room's light colour, so white becomes the light;
// - toward the bottom they are multiplied more and more by the room's shadow colour, up to
//   the shadow's share at the bottom row, as if the floor's shade rose over it.
// Alpha is kept as it is, so the picture's outline (and what it covers) does not change.
class SceneGrade
{
public:
    // A grade that changes nothing.
    SceneGrade() = default;
    SceneGrade(double saturation, const QColor& light, const QColor& shadow, double shadowShare);

    // Reads "<saturation> <light> <shadow> <shadow share>", e.g. "0.6 f0dcb4 3c2c20 0.4";
    // saturation and share lie in [0, 1], colours are six hexadecimal digits "rrggbb" (no '#',
    // which starts a comment in a layout list). Returns false, with the reason in error, when a
    // word is missing, extra or out of range.
    bool parse(const QStringList& words, QString& error);

    // The picture graded; a null picture gives a null picture.
    QImage apply(const QImage& picture) const;

private:
    double saturation = 1.0;
    QColor light = Qt::white;
    QColor shadow = Qt::white;
    double shadowShare = 0.0;
};
