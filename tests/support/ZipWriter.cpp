/*
 * Builds zip archives in which each entry's stated size and CRC-32 are taken as given, not checked
 * against its data. An entry made from raw bytes or from a repeated chunk is queued, and writing
 * then goes over the queue once, putting each local header and its data into the file while the
 * matching directory records gather in memory. The directory and the end record follow last, since
 * they hold offsets known only by then. Both kinds of header share one helper, so they cannot
 * disagree.
 */
#include "support/ZipWriter.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace {

const quint16 deflated = 8;
// 1980-01-01, the earliest date a zip states.
const quint16 dosDate = (1 << 5) | 1;

void put16(QByteArray* out, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    out->append(reinterpret_cast<const char*>(&little), 2);
}

void put32(QByteArray* out, quint32 value)
{
    // Zip numbers are little-endian on every host: 0x04034b50 goes out as 50 4b 03 04.
    const quint32 little = qToLittleEndian(value);
    out->append(reinterpret_cast<const char*>(&little), 4);
}

void put64(QByteArray* out, quint64 value)
{
    const quint64 little = qToLittleEndian(value);
    out->append(reinterpret_cast<const char*>(&little), 8);
}

// The zip64 extended information field: the uncompressed, then the compressed size.
QByteArray zip64Field(const ZipWriter::Entry& entry)
{
    QByteArray field;
    if (!entry.zip64)
        return field;
    put16(&field, 0x0001);
    // Counts only the two 8-byte sizes; with this id and length the whole field takes 20 bytes.
    put16(&field, 16);
    put64(&field, entry.size);
    put64(&field, quint64(entry.data.size()));
    return field;
}

// What the local header and the directory record say alike: from the version needed to the
// lengths of the name and extra field.
void putCommonFields(QByteArray* out, const ZipWriter::Entry& entry, const QByteArray& name)
{
    const quint32 inZip64 = 0xffffffff;
    // Version 4.5 is the first to know zip64, 2.0 the first to know deflate.
    put16(out, entry.zip64 ? 45 : 20);
    put16(out, 0);
    put16(out, entry.method);
    put16(out, 0);
    put16(out, dosDate);
    put32(out, entry.crc);
    put32(out, entry.zip64 ? inZip64 : quint32(entry.data.size()));
    put32(out, entry.zip64 ? inZip64 : quint32(entry.size));
    put16(out, quint16(name.size()));
    put16(out, quint16(zip64Field(entry).size()));
}

// The raw deflate stream of the chunk ended by a full flush: the compressor starts afresh after
// it, so the same bytes follow for each repeat.
QByteArray flushedChunk(z_stream* stream, const QByteArray& chunk)
{
    // The output must fit in one deflate call; the 64 bytes leave room for the flush marker.
    QByteArray out(int(deflateBound(stream, uLong(chunk.size()))) + 64, '\0');
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
    stream->avail_in = uInt(chunk.size());
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = uInt(out.size());
    // An empty chunk closes the stream. A full flush ends on a byte boundary and forgets earlier
    // data, so the piece can be appended again and again.
    deflate(stream, chunk.isEmpty() ? Z_FINISH : Z_FULL_FLUSH);
    out.truncate(out.size() - int(stream->avail_out));
    return out;
}

} // namespace

ZipWriter::Entry ZipWriter::stored(const QString& name, const QByteArray& bytes)
{
    return Entry{name, bytes, 0,
                 quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()),
                               uInt(bytes.size()))),
                 quint64(bytes.size())};
}

ZipWriter::Entry ZipWriter::repeated(const QString& name, const QByteArray& chunk, int times)
{
    z_stream stream{};
    // Negative window bits give raw deflate, without the zlib header and trailer, as zip entries
    // need.
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    const QByteArray piece = flushedChunk(&stream, chunk);
    const QByteArray end = flushedChunk(&stream, QByteArray());
    deflateEnd(&stream);
    const uLong chunkCrc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
    uLong crc = crc32(0, Z_NULL, 0);
    QByteArray data;
    data.reserve(piece.size() * times + end.size());
    for (int i = 0; i < times; ++i) {
        data.append(piece);
        // Joins the checksums from the chunk's length alone, without reading its bytes again.
        crc = crc32_combine(crc, chunkCrc, chunk.size());
    }
    data.append(end);
    // Multiplied in 64 bits: 1048576 bytes 3072 times make 3221225472, more than an int holds.
    return Entry{name, data, deflated, quint32(crc), quint64(chunk.size()) * quint64(times)};
}

void ZipWriter::add(const Entry& entry)
{
    entries.append(entry);
}

bool ZipWriter::write(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray directory;
    for (const Entry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        // Taken before the local header is written, because the directory points at that header.
        const quint32 offset = quint32(file.pos());
        QByteArray local;
        put32(&local, 0x04034b50);
        putCommonFields(&local, entry, name);
        local.append(name);
        local.append(zip64Field(entry));
        if (file.write(local) != local.size() || file.write(entry.data) != entry.data.size())
            return false;
        put32(&directory, 0x02014b50);
        put16(&directory, 20);
        putCommonFields(&directory, entry, name);
        put16(&directory, 0);
        put16(&directory, 0);
        put16(&directory, 0);
        put32(&directory, 0);
        put32(&directory, offset);
        directory.append(name);
        directory.append(zip64Field(entry));
    }
    QByteArray end;
    put32(&end, 0x06054b50);
    put16(&end, 0);
    put16(&end, 0);
    put16(&end, quint16(entries.size()));
    put16(&end, quint16(entries.size()));
    put32(&end, quint32(directory.size()));
    // The directory is not written yet, so the position is still where it will start.
    put32(&end, quint32(file.pos()));
    put16(&end, 0);
    return file.write(directory) == directory.size() && file.write(end) == end.size();
}
