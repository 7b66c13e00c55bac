#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file so that it always exists and is always whole: the new content is written
// to temporaryPath() beside it, and commit() makes it durable, keeps the old file as a backup
// and renames the new one over the target in one step. A crash, a kill or a full disk at any
// moment leaves the target as either the old or the new file, never a part of one.
//
// Use: write and close temporaryPath() (checking every write), then call commit(), or
// discard() when writing failed.
class FileReplacement
{
public:
    // A replacement of the file at targetPath (which need not exist yet).
    explicit FileReplacement(const QString& targetPath);

    // Removes a temporary file that was neither committed nor discarded.
    ~FileReplacement();

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where to write the new content: the target's name followed by ".tmp", in its folder.
    QString temporaryPath() const;

    // The backup of the old file: the target's name followed by ".bak".
    static QString backupPath(const QString& targetPath);

    // Whether commit() keeps the old target as the backup; true at first. A caller that knows
    // the old target to be damaged turns it off, so that the backup, which may then be the
    // only good copy, stays as it is.
    void setBackupKept(bool kept);

    // Flushes the temporary file to the disk, keeps the old target (when there is one and
    // the backup is kept) as its backup (a hard link, else a copy; a failed backup is logged
    // and does not stop the save), renames the temporary file over the target and flushes the
    // folder. True when the target now holds the new content; false, with the reason logged,
    // the temporary file removed and the target untouched, when it does not.
    bool commit();

    // Removes the temporary file, and the backup's temporary file that a save killed while
    // it kept the backup may have left.
    void discard();

    // The step that failed last, naming its paths ("renaming a to b failed"), and why, in the
    // system's words ("Is a directory"); both empty when nothing failed.
    QString failedStep() const;
    QString failureReason() const;

private:
    // Where the backup is made before it is renamed into place.
    QString backupTemporaryPath() const;
    void keepBackup();
    void syncFolder();
    // Records the step that failed with the system's reason, logs both and discards the
    // temporary file; false.
    bool fail(const QString& failedStep);

    QString target;
    QString temporary;
    // The two paths in the file system's encoding, for the calls that take them.
    QByteArray nativeTarget;
    QByteArray nativeTemporary;
    QString step;
    QString reason;
    bool pending = true;
    bool backupKept = true;
};
