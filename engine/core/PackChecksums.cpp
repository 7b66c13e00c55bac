#include "engine/core/PackChecksums.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <zip.h>

#include <limits>

namespace {

// One archive's directory: each entry's CRC-32 and size by name, and what the file on disk
// looked like when it was read.
struct Directory
{
    bool readable = false;
    qint64 fileSize = -1;
    QDateTime modified;
    QHash<QByteArray, PackChecksums::Entry> entries;
};

QMutex tableLock;
QHash<QString, Directory> directories;

bool isCurrent(const Directory& directory, const QFileInfo& file)
{
    return directory.fileSize == file.size() && directory.modified == file.lastModified();
}

// Entry names as PhysicsFS sees them: in UTF-8 when the entry's UTF-8 flag is set, otherwise
// converted from code page 437 (ZIP_FL_ENC_STRICT follows the same rule). PhysicsFS refuses to
// mount a zip that lists a name twice, so each name has one CRC.
void readEntries(zip_t* archive, Directory* directory)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_STRICT, &stat) != 0
            || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_CRC))
            continue;
        const QByteArray name(stat.name);
        if (name.endsWith('/'))
            continue;
        PackChecksums::Entry entry;
        entry.crc = stat.crc;
        const zip_uint64_t largest = zip_uint64_t(std::numeric_limits<qint64>::max());
        if (stat.valid & ZIP_STAT_SIZE)
            entry.size = qint64(qMin(stat.size, largest));
        directory->entries.insert(name, entry);
    }
}

Directory readDirectory(const QString& archivePath, const QFileInfo& file)
{
    Directory directory;
    directory.fileSize = file.size();
    directory.modified = file.lastModified();
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return directory;
    readEntries(archive, &directory);
    zip_discard(archive);
    directory.readable = true;
    return directory;
}

} // namespace

PackChecksums::Lookup PackChecksums::lookUp(const QString& archivePath,
                                            const QByteArray& entryName, Entry* entry)
{
    const QFileInfo file(archivePath);
    if (!file.isFile())
        return Lookup::Unreadable;
    QMutexLocker locker(&tableLock);
    auto found = directories.find(archivePath);
    if (found == directories.end() || !isCurrent(*found, file))
        found = directories.insert(archivePath, readDirectory(archivePath, file));
    if (!found->readable)
        return Lookup::Unreadable;
    const auto listed = found->entries.constFind(entryName);
    if (listed == found->entries.constEnd())
        return Lookup::NotListed;
    *entry = *listed;
    return Lookup::Found;
}

void PackChecksums::markVerified(const QString& archivePath, const QByteArray& entryName)
{
    QMutexLocker locker(&tableLock);
    const auto found = directories.find(archivePath);
    if (found == directories.end())
        return;
    const auto listed = found->entries.find(entryName);
    if (listed != found->entries.end())
        listed->verified = true;
}
