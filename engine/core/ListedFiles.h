#pragma once

#include <QString>

#include <functional>

// Reads the file list (see FileListHandler; from the pack when fromPack, never scrambled) and
// hands every name it gives to loadOne, in list order. A list that cannot be read, in whole or
// in part, still hands on the names read before the fault. A name of the pack's list that is not
// in the pack is not handed on: it is reported as a content error naming the list, its line
// and the file. The result is whether the list was
// read to its end; loaders that do not report on their list ignore it.
bool loadListedFiles(const QString& listFile, bool fromPack,
                     const std::function<void(const QString& file)>& loadOne);
