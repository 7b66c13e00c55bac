#include "engine/core/ListedFiles.h"

#include "engine/core/FileListHandler.h"

bool loadListedFiles(const QString& listFile, bool fromPack,
                     const std::function<void(const QString& file)>& loadOne)
{
    FileListHandler list;
    const bool read = list.parse(listFile, fromPack, false);
    for (const QString& file : list.files())
        loadOne(file);
    return read;
}
