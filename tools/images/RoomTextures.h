#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

class QPainter;

// Procedural surfaces for the scenes' rooms: stone, wood, plaster and cloth with their own grain,
// light that falls off from a source, and shelves that cast a shadow. The same call always draws
// the same pixels, so the pack is the same on every build.

// Masonry of the colour over the area: courses of the height, each block a little lighter or
// darker than its neighbours, with mortar joints and a shadow under every course.
void drawStoneWall(QPainter& painter, const QRect& area, const QColor& colour, int courseHeight);

// Boards of the colour and width, running across the area (horizontal) or up it, each with its
// own shade, grain lines and dark joints.
void drawPlanks(QPainter& painter, const QRect& area, const QColor& colour, int boardWidth,
                bool horizontal);

// Cloth of the colour in the rectangle: vertical folds of light and shade and a darker hem.
void drawCloth(QPainter& painter, const QRectF& rect, const QColor& colour);

// A shelf board (the rectangle is its top face) of wood of the colour, with a front edge and the
// shadow it casts on the wall below.
void drawShelf(QPainter& painter, const QRectF& rect, const QColor& colour);

// Darkens the area more and more with distance from the light's centre: nothing within the
// radius' first third, the given darkness (0 to 255) at the radius and beyond.
void drawLightFalloff(QPainter& painter, const QRect& area, const QPointF& centre, qreal radius,
                      int darkness);

// Adds fine noise of the amplitude (in colour steps) to every pixel of the area: the grain of
// plaster, stone and wood.
void addGrain(QImage& image, const QRect& area, int amplitude);
