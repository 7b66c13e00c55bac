#include "engine/core/ScrambledFileDevice.h"

#include <QFile>

ScrambledFileDevice::ScrambledFileDevice(const QString& fileName)
    : m_fileName(fileName)
{
}

ScrambledFileDevice::~ScrambledFileDevice()
{
    close();
}

bool ScrambledFileDevice::exists() const
{
    return QFile::exists(m_fileName);
}

bool ScrambledFileDevice::open(OpenMode mode)
{
    if ((mode != ReadOnly && mode != WriteOnly) || m_file)
        return false;
    if (mode == ReadOnly && !exists())
        return false;
    // Unbuffered, so that a write the disk refuses is reported by writeData itself rather than
    // lost in a later flush; QIODevice still buffers the reads.
    m_file = new QFile(m_fileName);
    if (!m_file->open(mode | Unbuffered)) {
        setErrorString(m_file->errorString());
        delete m_file;
        m_file = nullptr;
        return false;
    }
    m_counter = 0;
    return QIODevice::open(mode);
}

void ScrambledFileDevice::close()
{
    if (!m_file)
        return;
    QIODevice::close();
    m_file->close();
    delete m_file;
    m_file = nullptr;
}

qint64 ScrambledFileDevice::size() const
{
    return m_file ? m_file->size() : 0;
}

qint64 ScrambledFileDevice::readData(char* data, qint64 maxSize)
{
    if (!m_file)
        return -1;
    const qint64 count = m_file->read(data, maxSize);
    for (qint64 i = 0; i < count; ++i)
        data[i] = char(quint8(data[i]) - m_counter++);
    return count;
}

qint64 ScrambledFileDevice::writeData(const char* data, qint64 size)
{
    if (!m_file)
        return -1;
    // Scrambled a chunk at a time through a fixed buffer; the counter follows the bytes that
    // reached the file, and fewer than all of them is a failed write.
    char buffer[4096];
    for (qint64 done = 0; done < size;) {
        const qint64 chunk = qMin<qint64>(size - done, qint64(sizeof buffer));
        quint8 counter = m_counter;
        for (qint64 i = 0; i < chunk; ++i)
            buffer[i] = char(quint8(data[done + i]) + counter++);
        const qint64 written = m_file->write(buffer, chunk);
        if (written > 0)
            m_counter = quint8(m_counter + written);
        if (written != chunk) {
            setErrorString(m_file->errorString());
            return -1;
        }
        done += chunk;
    }
    return size;
}
