// Hostile packs and images: entries that declare more than they hold, damaged deflate streams,
// wrong stored checksums and image headers of enormous sizes. Each is refused with a log line,
// costs little memory, and a valid file loads after it.
#include "engine/core/Helpers.h"
#include "engine/core/Logger.h"
#include "engine/core/PackFileDevice.h"

#include "CoreTestFiles.h"
#include "support/ImageBytes.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>
#include <physfs.h>
#include <zlib.h>

#include <sys/resource.h>

#include <memory>

namespace {

// Peak memory may grow by at most this much while hostile files are read: far below what any
// of them declares.
const qint64 memoryAllowance = 32 * 1024 * 1024;

qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

QImage sampleImage()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    image.setPixel(1, 2, qRgba(250, 5, 90, 128));
    return image;
}

// A real PNG whose header states another size; its pixel data does not match that size, so
// only a decoder that believes the header allocates for it.
QByteArray pngStating(int width, int height)
{
    QByteArray png = encodedImage(QImage(1, 1, QImage::Format_ARGB32));
    // Signature (8), IHDR length (4) and type (4), then width and height; the chunk's CRC
    // covers type and data (17 bytes) and follows them.
    qToBigEndian(quint32(width), png.data() + 16);
    qToBigEndian(quint32(height), png.data() + 20);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.constData() + 12), 17);
    qToBigEndian(quint32(crc), png.data() + 29);
    return png;
}

const QByteArray xmlText = "<root><item name=\"first\"/><item name=\"second\"/></root>\n";

// A zip archive's bytes with the means to damage one entry as a hostile file would. Offsets
// follow the zip format's local and central headers.
class ZipBytes
{
public:
    explicit ZipBytes(const QByteArray& bytes)
        : bytes(bytes)
    {
    }

    // Declares another uncompressed size, in the local and the central header alike.
    void declareSize(const QByteArray& name, quint32 size)
    {
        const int central = centralHeader(name);
        qToLittleEndian(size, bytes.data() + central + 24);
        qToLittleEndian(size, bytes.data() + localHeader(central) + 22);
    }

    // Stores another CRC-32 in the central directory.
    void storeCrc(const QByteArray& name, quint32 crc)
    {
        qToLittleEndian(crc, bytes.data() + centralHeader(name) + 16);
    }

    // The CRC-32 the central directory stores.
    quint32 storedCrc(const QByteArray& name) const
    {
        return qFromLittleEndian<quint32>(bytes.constData() + centralHeader(name) + 16);
    }

    // Inverts the bits of one byte of the entry's compressed data, at a fraction (0..1) of it.
    void damageData(const QByteArray& name, double where)
    {
        const int central = centralHeader(name);
        const int local = localHeader(central);
        const int start = local + 30 + field16(local + 26) + field16(local + 28);
        const int length = int(qFromLittleEndian<quint32>(bytes.constData() + central + 20));
        const int at = start + qMin(length - 1, int(where * length));
        bytes[at] = char(~bytes[at]);
    }

    QByteArray bytes;

private:
    int field16(int at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }

    int centralHeader(const QByteArray& name) const
    {
        const char* signature = "PK\x01\x02";
        for (int at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            if (bytes.mid(at + 46, field16(at + 28)) == name)
                return at;
        }
        ADD_FAILURE() << "no central header for " << name.constData();
        return 0;
    }

    int localHeader(int central) const
    {
        return int(qFromLittleEndian<quint32>(bytes.constData() + central + 42));
    }
};

class PackHardeningTest : public TemporaryFolderTest
{
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ASSERT_TRUE(Logger::open(QString(), false));
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { logged << line; });
        builder.addFile("images/a.png", encodedImage(sampleImage()));
        builder.addFile("xml/list.xml", xmlText);
        validPath = builder.build();
        ASSERT_FALSE(validPath.isEmpty());
        memoryBefore = peakMemory();
    }

    void TearDown() override { Logger::close(); }

    // The valid pack's bytes, for a test to damage.
    ZipBytes validZip() const { return ZipBytes(storedBytes(validPath)); }

    // Writes a damaged pack beside the valid one, under a name of its own, and returns its path.
    QString write(const ZipBytes& zip)
    {
        QFile file(path(QString("hostile%1.zip").arg(++written)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(zip.bytes);
        return file.fileName();
    }

    // True when the pack file opens; it is then read whole.
    static bool opens(const QString& name)
    {
        PackFileDevice device(name);
        if (!device.open(QIODevice::ReadOnly))
            return false;
        device.readAll();
        return true;
    }

    // The logged lines that mention the text.
    QStringList linesAbout(const QString& text) const { return logged.filter(text); }

    void expectBoundedMemory() const
    {
        EXPECT_LT(peakMemory() - memoryBefore, memoryAllowance);
    }

    // The valid pack, mounted after the hostile one, gives its image and its text.
    void expectValidPackStillLoads()
    {
        MountedPack mount(validPath);
        ASSERT_TRUE(mount.isMounted());
        std::unique_ptr<QImage> image(loadImage("images/a.png", true));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->convertToFormat(QImage::Format_ARGB32), sampleImage());
        PackFileDevice device("xml/list.xml");
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        EXPECT_EQ(device.readAll(), xmlText);
    }

    PackBuilder builder;
    QString validPath;
    QStringList logged;
    qint64 memoryBefore = 0;
    int written = 0;
};

TEST_F(PackHardeningTest, EntriesDeclaringOtherSizesAreRefused)
{
    const quint32 sizes[] = {0x7ffffff0u,  // almost 2 GiB
                             0x40000000u,  // 1 GiB
                             quint32(PackFileDevice::maxEntrySize) + 1,
                             quint32(PackFileDevice::maxEntrySize),  // allowed, but not there
                             1000000u, quint32(xmlText.size()) + 1, quint32(xmlText.size()) - 1};
    for (quint32 size : sizes) {
        logged.clear();
        ZipBytes zip = validZip();
        zip.declareSize("images/a.png", size);
        zip.declareSize("xml/list.xml", size);
        MountedPack mount(write(zip));
        ASSERT_TRUE(mount.isMounted()) << size;
        EXPECT_EQ(loadImage("images/a.png", true), nullptr) << size;
        EXPECT_FALSE(opens("xml/list.xml")) << size;
        EXPECT_EQ(linesAbout("\"images/a.png\" refused").size(), 1) << size;
        EXPECT_EQ(linesAbout("\"xml/list.xml\" refused").size(), 1) << size;
    }
    expectBoundedMemory();
    expectValidPackStillLoads();
}

// A damaged deflate stream gives either a short entry or other bytes; both are refused, and
// the same way on every run. (The stream's last bits, its end-of-block code, are never needed
// once every byte is out, so damage there changes nothing.)
TEST_F(PackHardeningTest, DamagedStreamsAreRefusedAlike)
{
    for (double where : {0.0, 0.3, 0.6, 0.8}) {
        ZipBytes zip = validZip();
        zip.damageData("images/a.png", where);
        zip.damageData("xml/list.xml", where);
        MountedPack mount(write(zip));
        ASSERT_TRUE(mount.isMounted()) << where;
        logged.clear();
        for (int run = 0; run < 3; ++run) {
            EXPECT_EQ(loadImage("images/a.png", true), nullptr) << where;
            EXPECT_FALSE(opens("xml/list.xml")) << where;
        }
        ASSERT_EQ(logged.size(), 6) << where;
        for (int line = 2; line < 6; ++line)
            EXPECT_EQ(logged.at(line).toStdString(), logged.at(line % 2).toStdString()) << where;
    }
    expectBoundedMemory();
    expectValidPackStillLoads();
}

TEST_F(PackHardeningTest, WrongStoredChecksumsAreRefused)
{
    ZipBytes zip = validZip();
    zip.storeCrc("images/a.png", zip.storedCrc("images/a.png") ^ 1u);
    zip.storeCrc("xml/list.xml", 0);
    {
        MountedPack mount(write(zip));
        ASSERT_TRUE(mount.isMounted());
        EXPECT_EQ(loadImage("images/a.png", true), nullptr);
        EXPECT_FALSE(opens("xml/list.xml"));
    }
    EXPECT_EQ(linesAbout("CRC-32").size(), 2) << logged.join('\n').toStdString();
    expectValidPackStillLoads();
}

// An archive of another format has no CRC to check: its files are refused, not read unchecked.
TEST_F(PackHardeningTest, ArchivesOtherThanZipAreRefused)
{
    // A Quake PAK: a 12-byte header ("PACK", directory offset, directory length), the data,
    // then one 64-byte directory record (name, offset, length).
    QByteArray pak("PACK");
    pak += QByteArray(8, '\0') + xmlText;
    QByteArray record = QByteArray("xml/list.xml").leftJustified(56, '\0');
    record += QByteArray(8, '\0');
    qToLittleEndian(quint32(12), record.data() + 56);
    qToLittleEndian(quint32(xmlText.size()), record.data() + 60);
    qToLittleEndian(quint32(pak.size()), pak.data() + 4);
    qToLittleEndian(quint32(record.size()), pak.data() + 8);
    pak += record;
    QFile file(path("other.pak"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pak);
    file.close();
    {
        MountedPack mount(file.fileName());
        ASSERT_TRUE(mount.isMounted());
        ASSERT_TRUE(PHYSFS_exists("xml/list.xml"));
        EXPECT_FALSE(opens("xml/list.xml"));
    }
    EXPECT_EQ(linesAbout("cannot be read").size(), 1);
    expectValidPackStillLoads();
}

// The entry's name inside the archive is found again when the pack is mounted below a folder.
TEST_F(PackHardeningTest, ChecksumsAreFoundBelowAMountPoint)
{
    const QByteArray archive = QFile::encodeName(validPath);
    ASSERT_NE(PHYSFS_mount(archive.constData(), "data/packed", 1), 0);
    std::unique_ptr<QImage> image(loadImage("data/packed/images/a.png", true));
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(opens("/data//packed/xml/list.xml"));
    EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
    PHYSFS_unmount(archive.constData());
}

// Files of a plain folder have no stored checksum; they are read as they are, within the size
// limit.
TEST_F(PackHardeningTest, FolderFilesAreHeldToTheSizeLimit)
{
    ASSERT_TRUE(QDir().mkpath(path("folder/data")));
    QFile small(path("folder/data/small.txt"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(xmlText);
    small.close();
    QFile huge(path("folder/data/huge.bin"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(PackFileDevice::maxEntrySize + 1)); // sparse: costs no disk
    huge.close();

    MountedPack mount(path("folder"));
    ASSERT_TRUE(mount.isMounted());
    PackFileDevice device("data/small.txt");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.readAll(), xmlText);
    EXPECT_FALSE(opens("data/huge.bin"));
    EXPECT_EQ(linesAbout("\"data/huge.bin\" refused").size(), 1);
    expectBoundedMemory();
}

struct ImageSizeCase
{
    int width;
    int height;
    bool accepted;

    // "8000x8000", the name of the case's image file.
    QString name() const { return QString("%1x%2").arg(width).arg(height); }
};

// Sizes are read from the header before decoding: the refused ones are never allocated.
TEST_F(PackHardeningTest, ImagesAboveTheSizeLimitAreRefusedFromTheirHeader)
{
    const ImageSizeCase cases[] = {
        {maxImageSide + 1, 1, false}, {1, maxImageSide + 1, false}, {4097, 4096, false},
        {8000, 8000, false},          {30000, 30000, false},        {maxImageSide, 1, true},
        {1, maxImageSide, true}};
    for (const ImageSizeCase& test : cases) {
        const QByteArray png =
            test.accepted ? encodedImage(QImage(test.width, test.height, QImage::Format_RGB32))
                          : pngStating(test.width, test.height);
        QFile file(path(test.name() + ".png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
        file.close();
        builder.addFile("images/" + test.name() + ".png", png);
    }
    MountedPack mount(builder.build());
    ASSERT_TRUE(mount.isMounted());
    for (const ImageSizeCase& test : cases) {
        const std::string name = test.name().toStdString();
        logged.clear();
        std::unique_ptr<QImage> fromPack(loadImage("images/" + test.name() + ".png", true));
        std::unique_ptr<QImage> fromDisk(loadImage(path(test.name() + ".png"), false));
        EXPECT_EQ(fromPack != nullptr, test.accepted) << name;
        EXPECT_EQ(fromDisk != nullptr, test.accepted) << name;
        const QString stated = QString("refused: %1 x %2").arg(test.width).arg(test.height);
        EXPECT_EQ(linesAbout(stated).size(), test.accepted ? 0 : 2) << name;
    }
    expectBoundedMemory();
    expectValidPackStillLoads();
}

} // namespace
