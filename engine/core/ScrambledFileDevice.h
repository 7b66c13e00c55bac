#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// An I/O device over a plain file on disk that scrambles what it stores: a one-byte running
// counter, 0 after every open and advanced by one per byte (modulo 256), is added to each byte
// written and subtracted from each byte read. So "abc" is stored as "ace". The stored file has
// exactly the length of the plain one.
//
// A scrambled file is written once from its start and read once from its start, in order:
// the device must not be seeked.
class ScrambledFileDevice : public QIODevice
{
    Q_OBJECT

public:
    // Keeps the path of a plain file; no file is open and the counter is 0.
    explicit ScrambledFileDevice(const QString& path);

    // Closes the file when it is still open.
    ~ScrambledFileDevice() override;

    // True when a plain file of that name exists; the device itself is not touched.
    bool exists() const;

    // Opens the file, ReadOnly or WriteOnly exactly (WriteOnly creates or truncates it), and
    // resets the counter. False for any other mode, for a missing file read, and when the
    // underlying file does not open (no permission, a missing folder).
    bool open(OpenMode mode) override;

    // Closes the underlying file; does nothing when none is open.
    void close() override;

    // The length of the file, scrambled or plain alike; 0 when closed.
    qint64 size() const override;

protected:
    // Reads and unscrambles up to maxSize bytes; 0 at the end of the file, -1 on an error or
    // when closed.
    qint64 readData(char* data, qint64 maxSize) override;

    // Scrambles and writes all size bytes and returns size; -1, with the file's error string,
    // when closed or when the file did not take them all (what it took in part is written
    // again until it takes nothing).
    qint64 writeData(const char* data, qint64 size) override;

private:
    Q_DISABLE_COPY(ScrambledFileDevice)

    QString fileName;
    QFile* file = nullptr;
    quint8 counter = 0;
};
