#include "engine/core/Path.h"

#include <cmath>

Path::Path(const QString& id)
    : m_id(id)
{
}

Path::~Path() = default;

QString Path::getId() const
{
    return m_id;
}

void Path::setId(const QString& id)
{
    m_id = id;
}

bool Path::isFinitePoint(const Float2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}
