/*
 * Converts between world numbers counted from 0 and ids counted from 1. worldIndex compares
 * against the ids that worldId builds, so "world_3" gives 2, while "world_03" gives -1.
 */
#include "game/content/WorldIds.h"

namespace {

constexpr int WorldCount = 12;

} // namespace

int worldIndex(const QString& id)
{
    for (int index = 0; index < WorldCount; ++index)
        if (id == worldId(index))
            return index;
    return -1;
}

QString worldId(int index)
{
    if (index < 0 || index >= WorldCount)
        return QString();
    return QStringLiteral("world_") + QString::number(index + 1);
}

QString worldSummaryId(int index)
{
    const QString id = worldId(index);
    return id.isEmpty() ? QString() : QStringLiteral("summary_") + id;
}
