#include "Highlight.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

// How far in from the outline the rim fades into the sheen, in pixels.
const double rimWidth = 10;
// The pale, opaque line right at the outline, and where the rim is at its deepest gold.
const double edgeWidth = 2;
const double goldDepth = 4;

const QColor edgeColour(255, 250, 215);
const QColor goldColour(255, 200, 50, 235);
// The sheen over the inside of the shape: faint, so that the object shows through.
const QColor sheenColour(255, 240, 170, 60);

bool isSolid(const QImage& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height()
        && qAlpha(picture.pixel(x, y)) >= 128;
}

// The distance from the solid pixel (x, y) to the nearest pixel outside the shape (the picture's
// edges count as outside), capped at rimWidth.
double distanceToOutline(const QImage& picture, int x, int y)
{
    const int reach = int(rimWidth);
    double nearest = rimWidth;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (!isSolid(picture, x + dx, y + dy))
                nearest = std::min(nearest, std::hypot(double(dx), double(dy)));
    return nearest;
}

QColor mixed(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// The colour of the highlight at the depth below the outline: pale at the edge, deep gold a few
// pixels in, fading to the sheen at rimWidth.
QColor colourAtDepth(double depth)
{
    if (depth <= edgeWidth)
        return edgeColour;
    if (depth <= goldDepth)
        return mixed(edgeColour, goldColour, (depth - edgeWidth) / (goldDepth - edgeWidth));
    return mixed(goldColour, sheenColour, std::min((depth - goldDepth) / (rimWidth - goldDepth), 1.0));
}

} // namespace

QImage drawHighlight(const QImage& picture)
{
    QImage highlight(picture.size(), QImage::Format_ARGB32);
    highlight.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isSolid(picture, x, y))
                highlight.setPixelColor(x, y, colourAtDepth(distanceToOutline(picture, x, y)));
    return highlight;
}
