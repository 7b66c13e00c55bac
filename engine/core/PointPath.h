#pragma once

#include "engine/core/Path.h"

#include <QVector>

// A polyline walked in proportion to its length: t = 0.5 is halfway along the line. Segments of
// zero length are skipped.
class PointPath : public Path
{
public:
    // A path without points, of length 0.
    explicit PointPath(const QString& pathId);

    // The number of points.
    int getNumPoints() const;
    // The point i; (0, 0) when there is none.
    Float2 getPoint(unsigned int i) const;
    // The sum of the distances between consecutive points.
    float getLength() const;

    // Appends a point.
    void addPoint(const Float2& point);
    // Inserts a point before point i (appends when i is the number of points); false when i is
    // out of range.
    bool insertPoint(int i, const Float2& point);
    // Removes point i; false when there is none.
    bool removePoint(unsigned int i);

    // (0, 0) without points, P0 with one; otherwise the point at the fraction t of the length.
    // A t below 0 extrapolates along the first segment; a t beyond the end gives the last point.
    Float2 pointAt(float t) const override;
    // The difference vector (not of unit length) of the segment at t; (0, 0) with fewer than
    // two points.
    Float2 directionAt(float t) const override;

private:
    // The first segment of non-zero length whose share of the length reaches t: its end point's
    // index, the fraction of the length walked before it and its own fraction. False when none.
    bool findSegment(float t, int& index, float& walked, float& fraction) const;
    void recomputeLength();

    QVector<Float2> points;
    float length = 0.0f;
};
