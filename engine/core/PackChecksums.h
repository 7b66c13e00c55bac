#pragma once

#include <QByteArray>
#include <QString>

// The CRC-32 of each entry of a zip archive, as the archive's central directory stores it.
//
// The directory is read with libzip the first time an archive is asked about and kept, keyed by
// the archive's path, so that opening many files of one pack reads its directory once. The kept
// table is read again when the file on disk changes its size or modification time; a file
// rewritten in place within the file system's timestamp granularity, at the same size, keeps
// the old table, so a program that rewrites a pack should write it under a new name.
// An entry whose whole content once matched its stored CRC-32 is remembered as verified with
// the table, so that opening it again (a looping piece of music, a reload) need not inflate it
// twice; the mark goes when the table is read again.
// Safe to call from several threads.
class PackChecksums
{
public:
    // What a lookup found.
    enum class Lookup
    {
        Found,      // the directory lists the entry; its CRC-32 was written
        NotListed,  // the directory does not list the entry
        Unreadable  // the archive is missing or its central directory cannot be read
    };

    // Looks up the CRC-32 stored for the entry of that name ("xml/a.xml", bytes as the zip
    // stores the name) in the archive at archivePath, and writes it to crc when found; verified,
    // when given, tells whether the entry was marked verified since the table was read.
    static Lookup storedCrc(const QString& archivePath, const QByteArray& entryName, quint32* crc,
                            bool* verified = nullptr);

    // Marks the entry of a table already read as verified: its content matched the stored CRC.
    static void markVerified(const QString& archivePath, const QByteArray& entryName);
};
