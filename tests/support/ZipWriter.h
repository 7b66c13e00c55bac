#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a zip archive entry by entry, as PhysicsFS mounts it: entries stored as they are, and
// entries deflated from a chunk repeated many times, which stand for a file of gigabytes in a few
// megabytes (zeros deflate about 1000 to 1). The sizes and CRC-32 that the directory states are
// the entry's own unless the test gives others, as a hostile archive would. An entry may state
// its sizes in a zip64 field, as an archiver does for an entry past 2 or 4 GiB, while the
// archive ends in the plain end record (only as many entries and bytes as that record holds).
class ZipWriter
{
public:
    // One entry: its name in the archive, its data as stored (raw deflate for method 8) and what
    // the directory states about it.
    struct Entry
    {
        QString name;
        QByteArray data;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 size = 0;
        // The headers state 0xffffffff for both sizes, and a zip64 extra field the true ones.
        bool zip64 = false;
    };

    // An entry of the bytes, stored uncompressed.
    static Entry stored(const QString& name, const QByteArray& bytes);
    // An entry deflated from the chunk repeated times over; the chunk is compressed once and its
    // stream repeated, so that making a 3 GiB entry costs a millisecond. A size of 4 GiB or more
    // needs zip64 set.
    static Entry repeated(const QString& name, const QByteArray& chunk, int times);

    void add(const Entry& entry);

    // Writes the archive: local headers and data, the central directory and its end record.
    // False when the file cannot be written.
    bool write(const QString& path) const;

private:
    QList<Entry> entries;
};
