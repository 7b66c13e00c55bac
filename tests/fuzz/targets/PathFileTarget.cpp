// A path file; every path read is then walked from end to end.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/Path.h"
#include "engine/core/PathXmlHandler.h"

#include <QHash>

OSTREL_FUZZ_TARGET(path_file)
{
    QHash<QString, Path*> paths;
    PathXmlHandler reader(&paths);
    reader.parse(FuzzEnvironment::packFile(data), true, false);
    for (const Path* path : qAsConst(paths)) {
        for (float t = -0.5f; t <= 1.5f; t += 0.125f) {
            path->pointAt(t);
            path->directionAt(t);
        }
    }
    qDeleteAll(paths);
}
