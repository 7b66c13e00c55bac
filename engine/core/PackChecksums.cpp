#include "engine/core/PackChecksums.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <zip.h>

namespace {

// One archive's directory: each entry's CRC-32 by name, and what the file on disk looked like
// when it was read.
struct Directory
{
    bool readable = false;
    qint64 fileSize = -1;
    QDateTime modified;
    QHash<QByteArray, quint32> crcs;
    // Entries whose content matched their CRC-32 since this table was read.
    QSet<QByteArray> verified;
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
        directory->crcs.insert(name, stat.crc);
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

PackChecksums::Lookup PackChecksums::storedCrc(const QString& archivePath,
                                               const QByteArray& entryName, quint32* crc,
                                               bool* verified)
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
    const auto entry = found->crcs.constFind(entryName);
    if (entry == found->crcs.constEnd())
        return Lookup::NotListed;
    *crc = *entry;
    if (verified)
        *verified = found->verified.contains(entryName);
    return Lookup::Found;
}

void PackChecksums::markVerified(const QString& archivePath, const QByteArray& entryName)
{
    QMutexLocker locker(&tableLock);
    const auto found = directories.find(archivePath);
    if (found != directories.end() && found->crcs.contains(entryName))
        found->verified.insert(entryName);
}
