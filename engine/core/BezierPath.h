#pragma once

#include "engine/core/Path.h"

#include <QVector>

class XmlWriter;

// A chain of cubic Bezier segments. Segment j uses the control points P(3j) to P(3j+3), so
// neighbouring segments share an end point and k segments need 3k+1 points; points after the
// last complete segment belong to no segment. The parameter t is spread evenly over the
// segments. Control points must be finite: points with a NaN or infinite coordinate are refused.
class BezierPath : public Path
{
public:
    // A path without control points.
    explicit BezierPath(const QString& pathId);

    // The number of control points.
    unsigned int getNumPoints() const;
    // The control point i; (0, 0) when there is none.
    Float2 getPoint(unsigned int i) const;
    // Appends a control point; nothing when it is not finite.
    void addPoint(const Float2& point);
    // Replaces the control point i; nothing when there is none or the point is not finite.
    void setPoint(unsigned int i, const Float2& point);
    // Removes the control point i; nothing when there is none.
    void removePoint(unsigned int i);

    // The segment of parameter t, as the index of its first control point, and the parameter
    // within that segment. A t outside 0..1 extrapolates the first or the last segment. With
    // three points or fewer: index 0 and local parameter 0.
    void getSegment(float t, unsigned int& firstIndex, float& localT) const;
    // The point of the segment starting at firstIndex at local parameter localT; (0, 0) when the
    // segment's four control points do not all exist.
    Float2 segmentPoint(unsigned int firstIndex, float localT) const;
    // The unit tangent of that segment at localT; (0, 0) when its points do not all exist. Where
    // the tangent vanishes, the direction from the segment's start to its end is taken, and
    // (1, 0) when those coincide too.
    Float2 segmentDirection(unsigned int firstIndex, float localT) const;

    // (0, 0) without points, P0 with one to three points, otherwise the curve's point.
    Float2 pointAt(float t) const override;
    // (1, 0) without points, (0, 0) with one to three, otherwise the unit tangent.
    Float2 directionAt(float t) const override;

    // The curve flattened into points at most 10 units apart within each segment (for segments
    // shorter than about 650000 units; longer ones get 65537 points); each segment contributes
    // its own start and end, so the joint of two segments stands twice. Rebuilt on the first
    // call after the control points changed.
    const QVector<Float2>& getPolyline() const;

    // Writes the path as a "bezier_path" element with one "point" element per control point.
    void write(XmlWriter& writer) const;

private:
    void rebuildPolyline() const;
    void subdivide(unsigned int firstIndex, float ta, const Float2& a, float tb,
                   const Float2& b, int depth) const;

    QVector<Float2> points;
    mutable bool polylineValid = false;
    mutable QVector<Float2> polyline;
};
