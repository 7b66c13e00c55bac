#pragma once

#include <QIODevice>
#include <QString>

struct PHYSFS_File;

// A read-only I/O device over one file inside the mounted pack, read through PhysicsFS.
//
// The device accepts exactly QIODevice::ReadOnly. Reads may go through QIODevice's own buffer,
// so QIODevice keeps the caller's position while PhysicsFS may already stand further on; pos()
// reports the caller's position and seek() moves PhysicsFS with it, so that piecewise reads,
// peek, readAll, QTextStream and QXmlInputSource all see every byte once and in order. Reading
// past the end of the file gives -1.
//
// Opening checks the whole entry before the first byte is handed out, so that no reader ever
// sees the bytes of a damaged pack: an entry larger than maxEntrySize is refused, and an entry
// of a zip archive is read once to its end and its CRC-32 compared with the one that the
// archive's central directory stores (PhysicsFS checks neither, and for a corrupt deflate
// stream it may report bytes it never wrote). An entry that ends early, fails to read or does
// not match is refused, reported as a content error (see ContentErrors.h), and open() fails; so
// is every entry of an archive whose directory libzip cannot read as a zip's (the other archive
// formats PhysicsFS knows included).
// An entry that matched once is not read again on later opens (see PackChecksums).
// Files of plain folders mounted into PhysicsFS have no stored CRC and are only held to the size
// limit.
//
// Each device is used by one thread at a time; PhysicsFS guards its own lists of open files.
class PackFileDevice : public QIODevice
{
    Q_OBJECT

public:
    // The largest entry the device opens: 64 MiB, far above any file the game packs (its
    // biggest are images of a few megabytes), and small enough that a loader may hold a whole
    // entry in memory. Also the most that a hostile zip can make a loader allocate.
    static constexpr qint64 maxEntrySize = 64 * 1024 * 1024;

    // Keeps the name of a file inside the pack ("xml/widgets.xml"); the device is not open.
    explicit PackFileDevice(const QString& fileName);

    // Closes the file when it is still open.
    ~PackFileDevice() override;

    // Whether the name is a file, not a folder, in the PhysicsFS search path.
    static bool exists(const QString& fileName);

    // Opens the file for reading. Fails when the mode is anything but exactly ReadOnly, when the
    // name is not in the PhysicsFS search path, when PhysicsFS cannot open it, and when the
    // entry is refused by the checks above (reported).
    bool open(OpenMode mode) override;

    // Closes the PhysicsFS file; does nothing when none is open.
    void close() override;

    // The position of the next byte a caller reads; 0 when closed.
    qint64 pos() const override;

    // The length of the file; once open, every byte of it has been read and checked. 0 when
    // closed.
    qint64 size() const override;

    // Moves the read position, PhysicsFS's included. False when closed or out of range.
    bool seek(qint64 pos) override;

protected:
    // Reads up to maxSize bytes; -1 when closed, at the end of the file or on a read error.
    qint64 readData(char* data, qint64 maxSize) override;

    // The pack is read-only: writes nothing and returns 0.
    qint64 writeData(const char* data, qint64 size) override;

private:
    Q_DISABLE_COPY(PackFileDevice)

    // Applies the size limit and, for an entry of an archive, the CRC-32 check; leaves the
    // PhysicsFS file at its start. False, reported, when the entry is refused.
    bool checkEntry(const QByteArray& name);

    // Refuses an entry past maxEntrySize, saying its size. False, reported, when it is past.
    bool checkSize(qint64 size) const;

    // Applies the size limit to an entry of a zip archive, the size its directory states
    // counting with the one PhysicsFS reports, then reads the open entry to its end and compares
    // its CRC-32 with the one the directory stores for entryName. False, reported, when the
    // entry is too large, cannot be read or they differ.
    bool checkArchiveEntry(const QString& archive, const QByteArray& entryName, qint64 length);

    // Reads the open entry from where it stands to its end and gives the CRC-32 of its bytes.
    // False when it ends before length bytes or a read fails.
    bool readChecksum(qint64 length, quint32* crc);

    // Reports why the entry is refused and returns false.
    bool refuse(const QString& reason) const;

    QString fileName;
    PHYSFS_File* handle = nullptr;
};
