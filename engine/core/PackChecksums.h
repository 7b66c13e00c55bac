#pragma once

#include <QByteArray>
#include <QString>

// The CRC-32 and size of each entry of a zip archive, as the archive's central directory
// states them (a zip64 size included, which PhysicsFS reads only in an archive that ends in a
// zip64 record).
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
        Found,      // the directory lists the entry; its facts were written
        NotListed,  // the directory does not list the entry
        Unreadable  // the archive is missing or its central directory cannot be read
    };

    // What the directory states of one entry.
    struct Entry
    {
        quint32 crc = 0;
        // The uncompressed size; -1 when the directory states none.
        qint64 size = -1;
        // Whether the entry was marked verified since the table was read.
        bool verified = false;
    };

    // Looks up the entry of that name ("xml/a.xml", bytes as the zip stores the name) in the
    // archive at archivePath, and writes what the directory states of it to entry when found.
    static Lookup lookUp(const QString& archivePath, const QByteArray& entryName, Entry* entry);

    // Marks the entry of a table already read as verified: its content matched the stored CRC.
    static void markVerified(const QString& archivePath, const QByteArray& entryName);
};
