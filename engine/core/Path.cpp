#include "engine/core/Path.h"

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
