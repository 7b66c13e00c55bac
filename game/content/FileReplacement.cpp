#include "game/content/FileReplacement.h"

#include "engine/core/Logger.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Opens the path for reading; retried when a signal interrupts the call.
int openForSync(const QByteArray& path, int flags)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Flushes the file's content to the disk; false, with errno set, when it could not.
bool syncFile(const QByteArray& path)
{
    const int fd = openForSync(path, O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = syncError;
    return synced && closed;
}

} // namespace

FileReplacement::FileReplacement(const QString& targetPath)
    : target(targetPath), temporary(targetPath + QStringLiteral(".tmp")),
      nativeTarget(nativePath(target)), nativeTemporary(nativePath(temporary))
{
}

FileReplacement::~FileReplacement()
{
    if (pending)
        discard();
}

QString FileReplacement::temporaryPath() const { return temporary; }

QString FileReplacement::backupPath(const QString& targetPath)
{
    return targetPath + QStringLiteral(".bak");
}

QString FileReplacement::backupTemporaryPath() const
{
    return backupPath(target) + QStringLiteral(".tmp");
}

QString FileReplacement::failedStep() const { return step; }

QString FileReplacement::failureReason() const { return reason; }

void FileReplacement::setBackupKept(bool kept) { backupKept = kept; }

bool FileReplacement::commit()
{
    if (!syncFile(nativeTemporary))
        return fail(QString("%1 could not be flushed to disk").arg(temporary));
    if (backupKept && ::access(nativeTarget.constData(), F_OK) == 0)
        keepBackup();
    if (std::rename(nativeTemporary.constData(), nativeTarget.constData()) != 0)
        return fail(QString("renaming %1 to %2 failed").arg(temporary, target));
    pending = false;
    syncFolder();
    return true;
}

void FileReplacement::discard()
{
    ::unlink(nativeTemporary.constData());
    ::unlink(nativePath(backupTemporaryPath()).constData());
    pending = false;
}

// The backup is made under a temporary name and renamed over the old backup, so that a
// backup, once there, is always whole too. A hard link costs no space, which matters on a
// full disk; a copy serves where the file system has no links.
//
// A save killed between its two renames leaves the target and the backup as one file. A link
// to it is then a third name of that file, and renaming it over the backup does nothing
// (the two already name the same file), so the temporary name is removed after the rename
// too; the backup keeps the file.
void FileReplacement::keepBackup()
{
    const QString backup = backupPath(target);
    const QString newBackup = backupTemporaryPath();
    const QByteArray to = nativePath(newBackup);
    ::unlink(to.constData());
    const bool made = ::link(nativeTarget.constData(), to.constData()) == 0
                      || (QFile::copy(target, newBackup) && syncFile(to));
    const bool renamed = made && std::rename(to.constData(), nativePath(backup).constData()) == 0;
    ::unlink(to.constData());
    if (!renamed) {
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QString("%1 could not be kept as %2; saving without a backup")
                        .arg(target, backup));
    }
}

// Makes the rename itself durable. The new file is in place whatever happens here, so a
// failure is only logged.
void FileReplacement::syncFolder()
{
    const QString folder = QFileInfo(target).absolutePath();
    const int fd = openForSync(nativePath(folder), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) {
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QString("the folder %1 could not be flushed to disk: %2")
                        .arg(folder, systemError()));
    }
    if (fd >= 0)
        ::close(fd);
}

bool FileReplacement::fail(const QString& failedStep)
{
    reason = systemError();
    step = failedStep;
    Logger::log(Logger::LEVEL_ERROR, __FILE__, __LINE__, step + QStringLiteral(": ") + reason);
    discard();
    return false;
}
