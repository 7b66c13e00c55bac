/*
 * Walks a chain of straight segments by share of total length, so equal steps of t cover equal
 * distances. Each change to the points also updates the cached length, which findSegment divides
 * by to turn segment lengths into shares of t. pointAt and directionAt settle both ends themselves
 * and leave the interior to findSegment.
 */
#include "engine/core/PointPath.h"

#include <cmath>

namespace {

// Parameters and lengths closer than this count as equal.
const float Epsilon = 0.000001f;

// The distance between two points, computed in double and rounded to float.
float distance(const Float2& a, const Float2& b)
{
    // Widening before the subtraction keeps precision and stops the squares of large floats from
    // overflowing.
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    return float(std::sqrt(dx * dx + dy * dy));
}

Float2 difference(const Float2& from, const Float2& to)
{
    return Float2{to.x - from.x, to.y - from.y};
}

} // namespace

PointPath::PointPath(const QString& pathId)
    : Path(pathId)
{
}

int PointPath::getNumPoints() const
{
    return points.size();
}

Float2 PointPath::getPoint(unsigned int i) const
{
    return i < unsigned(points.size()) ? points.at(int(i)) : Float2();
}

float PointPath::getLength() const
{
    return length;
}

void PointPath::addPoint(const Float2& point)
{
    points.append(point);
    if (points.size() >= 2)
        length += distance(points.at(points.size() - 2), point);
}

bool PointPath::insertPoint(int i, const Float2& point)
{
    if (i < 0 || i > points.size())
        return false;
    if (i == points.size()) {
        addPoint(point);
        return true;
    }
    points.insert(i, point);
    recomputeLength();
    return true;
}

bool PointPath::removePoint(unsigned int i)
{
    if (i >= unsigned(points.size()))
        return false;
    points.remove(int(i));
    recomputeLength();
    return true;
}

void PointPath::recomputeLength()
{
    length = 0.0f;
    for (int i = 1; i < points.size(); ++i)
        length += distance(points.at(i - 1), points.at(i));
}

// Finds the segment holding t; index is its end point, walked the share before it and fraction its
// own share. With (0, 0), (10, 0), (10, 30) and t = 0.5, the first segment covers 0.25 of the
// length 40, so the second is chosen with index 2, walked 0.25 and fraction 0.75.
bool PointPath::findSegment(float t, int& index, float& walked, float& fraction) const
{
    walked = 0.0f;
    for (int i = 1; i < points.size(); ++i) {
        const float d = distance(points.at(i - 1), points.at(i));
        // Skipping coincident points also prevents a division by zero, since a path of zero length
        // has no segment that passes this test.
        if (d < Epsilon)
            continue;
        const float f = d / length;
        if (t <= walked + f) {
            index = i;
            fraction = f;
            return true;
        }
        walked += f;
    }
    return false;
}

Float2 PointPath::pointAt(float t) const
{
    if (points.isEmpty())
        return Float2();
    if (points.size() == 1 || std::fabs(t) < Epsilon)
        return points.first();
    if (std::fabs(t - 1.0f) < Epsilon)
        return points.last();
    int i = 0;
    float walked = 0.0f;
    float fraction = 0.0f;
    // Rounding can leave the summed shares just below t, and a path of coincident points has no
    // segment to find.
    if (!findSegment(t, i, walked, fraction))
        return points.last();
    const Float2& from = points.at(i - 1);
    const Float2 step = difference(from, points.at(i));
    // In the example of findSegment, s is 0.25 / 0.75, a third of the way, which gives (10, 10).
    const float s = (t - walked) / fraction;
    return Float2{from.x + step.x * s, from.y + step.y * s};
}

// The result is the whole vector of the segment, not a unit vector. At a corner the segment that
// ends there is taken.
Float2 PointPath::directionAt(float t) const
{
    const int n = points.size();
    if (n <= 1)
        return Float2();
    if (std::fabs(t) < Epsilon)
        return difference(points.at(0), points.at(1));
    int i = 0;
    float walked = 0.0f;
    float fraction = 0.0f;
    if (std::fabs(t - 1.0f) >= Epsilon && findSegment(t, i, walked, fraction))
        return difference(points.at(i - 1), points.at(i));
    return difference(points.at(n - 2), points.at(n - 1));
}
