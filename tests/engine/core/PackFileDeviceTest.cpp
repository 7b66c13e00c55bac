/*
 * Checks the read-only QIODevice over a file in a mounted pack: which modes open it, what readData
 * and writeData return, and whether reads, peeks, seeks and text streams give the right bytes. One
 * pack is mounted for the whole suite and the tests open their own devices on it, so no read
 * position carries over. QIODevice's own buffer sits between read() and readData, so the big file
 * is longer than that buffer's chunks, and ProbeDevice calls readData directly.
 */
#include "engine/core/PackFileDevice.h"

#include "CoreTestFiles.h"

#include <QTextStream>
#include <gtest/gtest.h>
#include <physfs.h>

#include <memory>

namespace {

// Opens readData and writeData to the tests.
class ProbeDevice : public PackFileDevice
{
public:
    using PackFileDevice::PackFileDevice;
    using PackFileDevice::readData;
    using PackFileDevice::writeData;
};

const int bigSize = 40000; // more than two of QIODevice's 16 KiB read chunks

// Each line holds two 2-byte characters and one 3-byte character in UTF-8. The 2000 lines make
// 56890 bytes, so a read chunk can end inside a character.
QString textContents()
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QString("line %1: h\u00e9llo w\u00f6rld \u2713\n").arg(i);
    return text;
}

class PackFileDeviceTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pack.reset(new MountedPack({{"data/big.bin", patternBytes(bigSize)},
                                      {"data/small.bin", QByteArray("0123456789")},
                                      {"data/empty.bin", QByteArray()},
                                      {"text/lines.txt", textContents().toUtf8()}}));
    }
    static void TearDownTestSuite() { s_pack.reset(); }

    // A fatal failure in SetUp keeps the test body from running, so the tests need not check the
    // mount.
    void SetUp() override { ASSERT_TRUE(s_pack->isMounted()); }

    static std::unique_ptr<MountedPack> s_pack;
};

std::unique_ptr<MountedPack> PackFileDeviceTest::s_pack;

TEST_F(PackFileDeviceTest, OpensOnlyExactlyReadOnly)
{
    const QIODevice::OpenMode refused[] = {
        QIODevice::ReadOnly | QIODevice::Text, QIODevice::ReadOnly | QIODevice::Unbuffered,
        QIODevice::ReadWrite, QIODevice::WriteOnly, QIODevice::Append, QIODevice::NotOpen};
    for (QIODevice::OpenMode mode : refused) {
        ProbeDevice device("data/small.bin");
        EXPECT_FALSE(device.open(mode)) << int(mode);
        EXPECT_FALSE(device.isOpen()) << int(mode);
        EXPECT_EQ(device.size(), 0) << int(mode);
        EXPECT_EQ(device.pos(), 0) << int(mode);
        char byte;
        // QIODevice::read would return -1 for a closed device by itself; calling readData directly
        // shows that the device's own code copes without an open pack file.
        EXPECT_EQ(device.readData(&byte, 1), -1) << int(mode);
    }
    PackFileDevice device("data/small.bin");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.openMode(), QIODevice::ReadOnly);
    EXPECT_EQ(device.size(), 10);
    EXPECT_EQ(device.pos(), 0);
}

TEST_F(PackFileDeviceTest, MissingFileDoesNotOpen)
{
    ProbeDevice device("data/missing.bin");
    EXPECT_FALSE(device.open(QIODevice::ReadOnly));
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.size(), 0);
    EXPECT_EQ(device.pos(), 0);
    char buffer[4];
    EXPECT_EQ(device.readData(buffer, 4), -1);
}

TEST_F(PackFileDeviceTest, ReadDataGivesTheRestThenMinusOne)
{
    ProbeDevice device("data/small.bin");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    char buffer[64];
    EXPECT_EQ(device.readData(buffer, 4), 4);
    // Ten bytes less the four already read leave 6, a short count; only the next call gives -1.
    // QIODevice takes 0 to mean no data at the moment, so the end must be told apart from it.
    EXPECT_EQ(device.readData(buffer, 64), 6);
    EXPECT_EQ(QByteArray(buffer, 6), "456789");
    EXPECT_EQ(device.readData(buffer, 64), -1);

    ProbeDevice empty("data/empty.bin");
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.readData(buffer, 64), -1);
    EXPECT_TRUE(empty.atEnd());
    EXPECT_TRUE(empty.readAll().isEmpty());
}

TEST_F(PackFileDeviceTest, WritesNothing)
{
    ProbeDevice device("data/small.bin");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.writeData("abc", 3), 0);
    // write() refuses a device opened read-only before it reaches writeData, hence -1 here and 0
    // above.
    EXPECT_EQ(device.write("abc", 3), -1);
    EXPECT_EQ(device.readAll(), "0123456789");
}

// Every way of reading through QIODevice sees each byte once and in order, whatever the
// piece size relative to QIODevice's own buffer, and the read past the end gives -1.
TEST_F(PackFileDeviceTest, PiecewiseReadsSeeEveryByteOnce)
{
    const QByteArray expected = patternBytes(bigSize);
    // Three sizes lie just below, on and above 16384, and 50000 asks for more than the file holds;
    // 7 does not divide 40000, so its last read is short, 2 bytes.
    for (qint64 piece : {1, 7, 4096, 16383, 16384, 16385, 50000}) {
        PackFileDevice device("data/big.bin");
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QByteArray read;
        QByteArray buffer(int(piece), '\0');
        qint64 got = 0;
        while ((got = device.read(buffer.data(), piece)) > 0) {
            read.append(buffer.constData(), int(got));
            // pos() counts the bytes handed out, not those already fetched into the buffer.
            ASSERT_EQ(device.pos(), read.size()) << "piece " << piece;
        }
        // Both 0 and -1 end the loop, so the value that ended it is checked here.
        EXPECT_EQ(got, -1) << "piece " << piece;
        EXPECT_TRUE(read == expected) << "piece " << piece << ", read " << read.size();
        EXPECT_TRUE(device.atEnd()) << "piece " << piece;
        EXPECT_EQ(device.read(buffer.data(), piece), -1) << "piece " << piece;
    }
}

TEST_F(PackFileDeviceTest, GetCharUntilAtEnd)
{
    const QByteArray expected = patternBytes(bigSize);
    PackFileDevice device("data/big.bin");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QByteArray read;
    char c;
    // atEnd must turn true exactly after the last byte: too late and getChar fails, too early and
    // the comparison finds bytes missing.
    while (!device.atEnd()) {
        ASSERT_TRUE(device.getChar(&c));
        read.append(c);
    }
    EXPECT_TRUE(read == expected) << read.size();
    EXPECT_FALSE(device.getChar(&c));
}

TEST_F(PackFileDeviceTest, PeekLeavesTheBytesToRead)
{
    const QByteArray expected = patternBytes(bigSize);
    PackFileDevice device("data/big.bin");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_TRUE(device.peek(10) == expected.left(10));
    EXPECT_EQ(device.pos(), 0);
    EXPECT_TRUE(device.read(5) == expected.left(5));
    // Longer than one read chunk, and from position 5: bytes 5 to 20004.
    EXPECT_TRUE(device.peek(20000) == expected.mid(5, 20000));
    EXPECT_EQ(device.pos(), 5);
    EXPECT_TRUE(device.readAll() == expected.mid(5));
    EXPECT_TRUE(device.peek(1).isEmpty());
}

TEST_F(PackFileDeviceTest, ReadAllWholeAndAfterAPartialRead)
{
    const QByteArray expected = patternBytes(bigSize);
    PackFileDevice whole("data/big.bin");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    EXPECT_TRUE(whole.readAll() == expected);
    EXPECT_TRUE(whole.readAll().isEmpty());

    PackFileDevice rest("data/big.bin");
    ASSERT_TRUE(rest.open(QIODevice::ReadOnly));
    // The buffer can now hold more than the 100 bytes taken; readAll must join that rest to the
    // unread part of the file without a gap or a repeat.
    EXPECT_TRUE(rest.read(100) == expected.left(100));
    EXPECT_TRUE(rest.readAll() == expected.mid(100));
}

TEST_F(PackFileDeviceTest, SeekMovesThePackReadPosition)
{
    const QByteArray expected = patternBytes(bigSize);
    PackFileDevice device("data/big.bin");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_TRUE(device.read(20000) == expected.left(20000));
    // Going back only works if the pack file's own position moves too; otherwise the next read
    // would go on from where the pack file stood.
    ASSERT_TRUE(device.seek(10));
    EXPECT_EQ(device.pos(), 10);
    EXPECT_TRUE(device.read(30) == expected.mid(10, 30));
    ASSERT_TRUE(device.seek(100)); // forward, inside the buffered bytes
    EXPECT_TRUE(device.read(100) == expected.mid(100, 100));
    EXPECT_TRUE(device.readAll() == expected.mid(200));
    ASSERT_TRUE(device.reset());
    EXPECT_TRUE(device.readAll() == expected);
    EXPECT_TRUE(device.seek(bigSize));
    EXPECT_TRUE(device.atEnd());
    EXPECT_FALSE(device.seek(bigSize + 1));
}

TEST_F(PackFileDeviceTest, TextStreamReadsEveryLine)
{
    const QString expected = textContents();
    PackFileDevice device("text/lines.txt");
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QTextStream stream(&device);
    // Without this QTextStream would decode with the locale's codec.
    stream.setCodec("UTF-8");
    QString lines;
    // readLine drops the newline, so it is added back; an atEnd that turned true too late would
    // add an empty line.
    while (!stream.atEnd())
        lines += stream.readLine() + "\n";
    EXPECT_EQ(lines, expected);

    PackFileDevice again("text/lines.txt");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    QTextStream all(&again);
    all.setCodec("UTF-8");
    EXPECT_EQ(all.readAll(), expected);
}

TEST_F(PackFileDeviceTest, CloseReleasesThePackFileOnce)
{
    // PhysicsFS refuses to unmount an archive that still has open files.
    MountedPack pack({{"only/file.bin", QByteArray("x")}});
    ASSERT_TRUE(pack.isMounted());
    {
        PackFileDevice closedTwice("only/file.bin");
        ASSERT_TRUE(closedTwice.open(QIODevice::ReadOnly));
        closedTwice.close();
        closedTwice.close();
        EXPECT_FALSE(closedTwice.isOpen());
        EXPECT_EQ(closedTwice.size(), 0);
        EXPECT_EQ(closedTwice.pos(), 0);
        // Made with new so that it can be deleted while still open. The refused unmount before
        // that shows that an open file is noticed, and the unmount after the block that both close
        // and the destructor released their files.
        auto* neverClosed = new PackFileDevice("only/file.bin");
        ASSERT_TRUE(neverClosed->open(QIODevice::ReadOnly));
        EXPECT_EQ(PHYSFS_unmount(pack.path().toLocal8Bit().constData()), 0);
        delete neverClosed;
    }
    EXPECT_NE(PHYSFS_unmount(pack.path().toLocal8Bit().constData()), 0);
    // Mounted again so that pack ends its life with its archive mounted, as it began.
    ASSERT_NE(PHYSFS_mount(pack.path().toLocal8Bit().constData(), nullptr, 1), 0);
}

} // namespace
