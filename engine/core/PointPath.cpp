#include "engine/core/PointPath.h"

#include <cmath>

namespace {

// Parameters and lengths closer than this count as equal.
const float Epsilon = 0.000001f;

// The distance between two points, computed in double and rounded to float.
float distance(const Float2& a, const Float2& b)
{
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    return float(std::sqrt(dx * dx + dy * dy));
}

Float2 difference(const Float2& from, const Float2& to)
{
    return Float2{to.x - from.x, to.y - from.y};
}

} // namespace

PointPath::PointPath(const QString& id)
    : Path(id)
{
}

int PointPath::getNumPoints() const
{
    return m_points.size();
}

Float2 PointPath::getPoint(unsigned int i) const
{
    return i < unsigned(m_points.size()) ? m_points.at(int(i)) : Float2();
}

float PointPath::getLength() const
{
    return m_length;
}

void PointPath::addPoint(const Float2& point)
{
    m_points.append(point);
    if (m_points.size() >= 2)
        m_length += distance(m_points.at(m_points.size() - 2), point);
}

bool PointPath::insertPoint(int i, const Float2& point)
{
    if (i < 0 || i > m_points.size())
        return false;
    if (i == m_points.size()) {
        addPoint(point);
        return true;
    }
    m_points.insert(i, point);
    recomputeLength();
    return true;
}

bool PointPath::removePoint(unsigned int i)
{
    if (i >= unsigned(m_points.size()))
        return false;
    m_points.remove(int(i));
    recomputeLength();
    return true;
}

void PointPath::recomputeLength()
{
    m_length = 0.0f;
    for (int i = 1; i < m_points.size(); ++i)
        m_length += distance(m_points.at(i - 1), m_points.at(i));
}

bool PointPath::findSegment(float t, int& index, float& walked, float& fraction) const
{
    walked = 0.0f;
    for (int i = 1; i < m_points.size(); ++i) {
        const float d = distance(m_points.at(i - 1), m_points.at(i));
        if (d < Epsilon)
            continue;
        const float f = d / m_length;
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
    if (m_points.isEmpty())
        return Float2();
    if (m_points.size() == 1 || std::fabs(t) < Epsilon)
        return m_points.first();
    if (std::fabs(t - 1.0f) < Epsilon)
        return m_points.last();
    int i = 0;
    float walked = 0.0f;
    float fraction = 0.0f;
    if (!findSegment(t, i, walked, fraction))
        return m_points.last();
    const Float2& from = m_points.at(i - 1);
    const Float2 step = difference(from, m_points.at(i));
    const float s = (t - walked) / fraction;
    return Float2{from.x + step.x * s, from.y + step.y * s};
}

Float2 PointPath::directionAt(float t) const
{
    const int n = m_points.size();
    if (n <= 1)
        return Float2();
    if (std::fabs(t) < Epsilon)
        return difference(m_points.at(0), m_points.at(1));
    int i = 0;
    float walked = 0.0f;
    float fraction = 0.0f;
    if (std::fabs(t - 1.0f) >= Epsilon && findSegment(t, i, walked, fraction))
        return difference(m_points.at(i - 1), m_points.at(i));
    return difference(m_points.at(n - 2), m_points.at(n - 1));
}
