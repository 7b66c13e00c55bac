#include "engine/core/BezierPath.h"

#include "engine/core/XmlWriter.h"

#include <cmath>

namespace {

// Within a segment, neighbouring polyline points are at most this far apart, squared.
const float MaxSquaredStep = 100.0f;
// Halving stops at this depth, so a segment gives at most 2^16 + 1 points however long it is:
// the 10-unit spacing holds for segments of up to about 650000 units.
const int MaxDepth = 16;

// The vector scaled to unit length; (0, 0) when it has no usable length.
Float2 normalised(const Float2& v)
{
    const float length = std::hypot(v.x, v.y);
    if (!(length > 0.0f) || !std::isfinite(length))
        return Float2();
    return Float2{v.x / length, v.y / length};
}

// The sum of four points weighted per point, per coordinate.
Float2 weightedSum(const Float2* p, float w0, float w1, float w2, float w3)
{
    return Float2{w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
                  w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y};
}

} // namespace

BezierPath::BezierPath(const QString& pathId)
    : Path(pathId)
{
}

unsigned int BezierPath::getNumPoints() const
{
    return static_cast<unsigned int>(points.size());
}

Float2 BezierPath::getPoint(unsigned int i) const
{
    return i < getNumPoints() ? points.at(int(i)) : Float2();
}

void BezierPath::addPoint(const Float2& point)
{
    if (!isFinitePoint(point))
        return;
    points.append(point);
    polylineValid = false;
}

void BezierPath::setPoint(unsigned int i, const Float2& point)
{
    if (i >= getNumPoints() || !isFinitePoint(point))
        return;
    points[int(i)] = point;
    polylineValid = false;
}

void BezierPath::removePoint(unsigned int i)
{
    if (i >= getNumPoints())
        return;
    points.remove(int(i));
    polylineValid = false;
}

void BezierPath::getSegment(float t, unsigned int& firstIndex, float& localT) const
{
    const int n = points.size();
    if (n <= 3) {
        firstIndex = 0;
        localT = 0.0f;
        return;
    }
    const int segments = (n - 1) / 3;
    // The segment number is clamped while still a float, so that a negative, huge or NaN
    // parameter cannot name a segment beyond the points.
    const float scaled = t * float(segments);
    int segment = 0;
    if (scaled >= float(segments))
        segment = segments - 1;
    else if (scaled > 0.0f)
        segment = int(scaled);
    firstIndex = unsigned(3 * segment);
    localT = float(segments) * (t - float(segment) * (1.0f / float(segments)));
}

Float2 BezierPath::segmentPoint(unsigned int firstIndex, float localT) const
{
    if (quint64(firstIndex) + 3 >= quint64(points.size()))
        return Float2();
    // The cubic Bernstein form.
    const float u = localT;
    const float v = 1.0f - u;
    return weightedSum(points.constData() + firstIndex, v * v * v, 3.0f * v * v * u,
                       3.0f * v * u * u, u * u * u);
}

Float2 BezierPath::segmentDirection(unsigned int firstIndex, float localT) const
{
    if (quint64(firstIndex) + 3 >= quint64(points.size()))
        return Float2();
    const Float2* p = points.constData() + firstIndex;
    const float u = localT;
    const float v = 1.0f - u;
    const Float2 derivative = weightedSum(p, -3.0f * v * v, 3.0f * v * (1.0f - 3.0f * u),
                                          3.0f * u * (2.0f - 3.0f * u), 3.0f * u * u);
    Float2 direction = normalised(derivative);
    if (direction == Float2())
        direction = normalised(Float2{p[3].x - p[0].x, p[3].y - p[0].y});
    if (direction == Float2())
        direction = Float2{1.0f, 0.0f};
    return direction;
}

Float2 BezierPath::pointAt(float t) const
{
    if (points.isEmpty())
        return Float2();
    if (points.size() <= 3)
        return points.first();
    unsigned int firstIndex = 0;
    float localT = 0.0f;
    getSegment(t, firstIndex, localT);
    return segmentPoint(firstIndex, localT);
}

Float2 BezierPath::directionAt(float t) const
{
    if (points.isEmpty())
        return Float2{1.0f, 0.0f};
    unsigned int firstIndex = 0;
    float localT = 0.0f;
    getSegment(t, firstIndex, localT);
    return segmentDirection(firstIndex, localT);
}

const QVector<Float2>& BezierPath::getPolyline() const
{
    if (!polylineValid) {
        rebuildPolyline();
        polylineValid = true;
    }
    return polyline;
}

void BezierPath::rebuildPolyline() const
{
    polyline.clear();
    for (int first = 0; first + 3 < points.size(); first += 3) {
        const Float2& start = points.at(first);
        const Float2& end = points.at(first + 3);
        polyline.append(start);
        subdivide(unsigned(first), 0.0f, start, 1.0f, end, 0);
        polyline.append(end);
    }
}

// Appends, in ascending t, the points strictly between a (at ta) and b (at tb) that halving
// the interval gives until neighbours are at most 10 units apart, or the interval has been
// halved MaxDepth times.
void BezierPath::subdivide(unsigned int firstIndex, float ta, const Float2& a, float tb,
                           const Float2& b, int depth) const
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    if (dx * dx + dy * dy <= MaxSquaredStep || depth >= MaxDepth)
        return;
    const float tm = (ta + tb) * 0.5f;
    const Float2 m = segmentPoint(firstIndex, tm);
    subdivide(firstIndex, ta, a, tm, m, depth + 1);
    polyline.append(m);
    subdivide(firstIndex, tm, m, tb, b, depth + 1);
}

void BezierPath::write(XmlWriter& writer) const
{
    writer.startElement("bezier_path");
    writer.writeAttribute("id", getId());
    for (const Float2& point : points) {
        writer.startElement("point");
        XmlWriter::writePointAttribute(writer, "pos", point);
        writer.endElement();
    }
    writer.endElement();
}
