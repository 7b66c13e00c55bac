/*
 * Keeps a curve's id and tests points for finiteness; changing the id does not rekey any table.
 */
#include "engine/core/Path.h"

#include <cmath>

Path::Path(const QString& pathId)
    : id(pathId)
{
}

Path::~Path() = default;

QString Path::getId() const
{
    return id;
}

void Path::setId(const QString& newId)
{
    id = newId;
}

bool Path::isFinitePoint(const Float2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}
