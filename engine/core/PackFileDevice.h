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
// Each device is used by one thread at a time; PhysicsFS guards its own lists of open files.
class PackFileDevice : public QIODevice
{
    Q_OBJECT

public:
    // Keeps the name of a file inside the pack ("xml/widgets.xml"); the device is not open.
    explicit PackFileDevice(const QString& fileName);

    // Closes the file when it is still open.
    ~PackFileDevice() override;

    // Opens the file for reading. Fails when the mode is anything but exactly ReadOnly, when the
    // name is not in the PhysicsFS search path, or when PhysicsFS cannot open it.
    bool open(OpenMode mode) override;

    // Closes the PhysicsFS file; does nothing when none is open.
    void close() override;

    // The position of the next byte a caller reads; 0 when closed.
    qint64 pos() const override;

    // The length of the file as PhysicsFS reports it (-1 when it cannot tell); 0 when closed.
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

    QString m_fileName;
    PHYSFS_File* m_handle = nullptr;
};
