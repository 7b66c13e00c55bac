#include "engine/core/ScrambledFileDevice.h"

#include <QFile>

ScrambledFileDevice::ScrambledFileDevice(const QString& path)
    : fileName(path)
{
}

ScrambledFileDevice::~ScrambledFileDevice()
{
    close();
}

bool ScrambledFileDevice::exists() const
{
    return QFile::exists(fileName);
}

bool ScrambledFileDevice::open(OpenMode mode)
{
    if ((mode != ReadOnly && mode != WriteOnly) || file)
        return false;
    if (mode == ReadOnly && !exists())
        return false;
    // Unbuffered, so that a write the disk refuses is reported by writeData itself rather than
    // lost in a later flush; QIODevice still buffers the reads.
    file = new QFile(fileName);
    if (!file->open(mode | Unbuffered)) {
        setErrorString(file->errorString());
        delete file;
        file = nullptr;
        return false;
    }
    counter = 0;
    return QIODevice::open(mode);
}

void ScrambledFileDevice::close()
{
    if (!file)
        return;
    QIODevice::close();
    file->close();
    delete file;
    file = nullptr;
}

qint64 ScrambledFileDevice::size() const
{
    return file ? file->size() : 0;
}

qint64 ScrambledFileDevice::readData(char* data, qint64 maxSize)
{
    if (!file)
        return -1;
    const qint64 count = file->read(data, maxSize);
    for (qint64 i = 0; i < count; ++i)
        data[i] = char(quint8(data[i]) - counter++);
    return count;
}

qint64 ScrambledFileDevice::writeData(const char* data, qint64 size)
{
    if (!file)
        return -1;
    // Scrambled a chunk at a time through a fixed buffer; the counter follows the bytes that
    // reached the file. The file may take part of a chunk (a disk that fills up takes what
    // fits); the rest is written again, so that a write that takes nothing tells the
    // reason, and that write fails the whole.
    char buffer[4096];
    for (qint64 done = 0; done < size;) {
        const qint64 chunk = qMin<qint64>(size - done, qint64(sizeof buffer));
        quint8 chunkCounter = counter;
        for (qint64 i = 0; i < chunk; ++i)
            buffer[i] = char(quint8(data[done + i]) + chunkCounter++);
        for (qint64 taken = 0; taken < chunk;) {
            const qint64 written = file->write(buffer + taken, chunk - taken);
            if (written <= 0) {
                setErrorString(file->errorString());
                return -1;
            }
            counter = quint8(counter + written);
            taken += written;
        }
        done += chunk;
    }
    return size;
}
