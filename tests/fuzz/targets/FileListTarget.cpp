// A file list, read by the helper that every list-driven loader uses.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/ListedFiles.h"

#include <QStringList>

OSTREL_FUZZ_TARGET(file_list)
{
    QStringList names;
    loadListedFiles(FuzzEnvironment::packFile(data), true,
                    [&names](const QString& name) { names << name; });
}
