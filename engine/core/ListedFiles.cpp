/*
 * Parses a list completely, then passes its names one by one to a callback, with isThere()
 * filtering out those the pack lacks. The handler is local to the call, so a callback may itself
 * load another list.
 */
#include "engine/core/ListedFiles.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/FileListHandler.h"
#include "engine/core/PackFileDevice.h"

namespace {

// Whether the listed file can be read; a file of the pack that is not there is reported.
bool isThere(const QString& listFile, const FileListHandler& list, const QString& file,
             bool fromPack)
{
    // Names from a list on disk pass unchecked, so loadOne must cope with a file that does not
    // exist.
    if (!fromPack || PackFileDevice::exists(file))
        return true;
    reportContentError(QStringLiteral(__FILE__), __LINE__,
                       QStringLiteral("%1:%2: the file \"%3\" is not in the pack; it is passed "
                                      "over")
                           .arg(listFile, QString::number(list.lineOf(file)), file));
    return false;
}

} // namespace

bool loadListedFiles(const QString& listFile, bool fromPack,
                     const std::function<void(const QString& file)>& loadOne)
{
    FileListHandler list;
    const bool read = list.parse(listFile, fromPack, false);
    for (const QString& file : list.files())
        if (isThere(listFile, list, file, fromPack))
            loadOne(file);
    return read;
}
