/*
 * Checks a file device that scrambles bytes on their way to disk and restores them on the way
 * back. Each stored byte is the plain one plus its position, counted modulo 256, so the counter
 * must stay in step however a caller cuts up its reads and writes. Tests compare the device's view
 * with the raw file, which store() and storedBytes() reach without it. The rest covers open modes
 * that are refused, files that do not open, and writes that the system rejects or takes only in
 * part.
 */
#include "engine/core/ScrambledFileDevice.h"

#include "CoreTestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

class ScrambledFileDeviceTest : public TemporaryFolderTest
{
protected:
    // Writes the bytes unscrambled through a plain QFile. A failing ASSERT leaves only this
    // helper, and the calling test goes on.
    static void store(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Writes plain bytes through a scrambled device.
    static void writeScrambled(const QString& path, const QByteArray& plain)
    {
        // The device goes out of scope at the end of the helper, so the bytes must be in the file
        // when the caller looks.
        ScrambledFileDevice device(path);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        ASSERT_EQ(device.write(plain), plain.size());
    }
};

TEST_F(ScrambledFileDeviceTest, StoresAbcAsAceAndReadsItBack)
{
    const QString file = path("prof");
    // The old content is longer than the new one, so a write that did not truncate would leave a
    // tail behind.
    store(file, "a much longer old content");
    writeScrambled(file, "abc");
    // Positions 0, 1 and 2 are added: 0x61 stays, 0x62 becomes 0x63 and 0x63 becomes 0x65.
    EXPECT_EQ(storedBytes(file), QByteArray("\x61\x63\x65"));

    ScrambledFileDevice whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    EXPECT_EQ(whole.size(), 3);
    EXPECT_EQ(whole.readAll(), "abc");

    // The counter must carry over between reads: the third byte, 0x65, turns into c only if 2 is
    // taken off. A read at the end gives an empty array.
    ScrambledFileDevice pieces(file);
    ASSERT_TRUE(pieces.open(QIODevice::ReadOnly));
    EXPECT_EQ(pieces.read(2), "ab");
    EXPECT_EQ(pieces.read(1), "c");
    EXPECT_EQ(pieces.read(1), "");
}

TEST_F(ScrambledFileDeviceTest, CounterWrapsAfter256Bytes)
{
    const QString zeros = path("zeros");
    // Zero bytes make the file show the counter itself: byte 299 holds 299 - 256 = 43, or 0x2B.
    writeScrambled(zeros, QByteArray(300, '\0'));
    QByteArray expected;
    for (int k = 0; k < 300; ++k)
        expected.append(char(k % 256));
    EXPECT_EQ(storedBytes(zeros), expected);
    EXPECT_EQ(quint8(storedBytes(zeros).at(299)), 0x2B);

    const QString letters = path("letters");
    writeScrambled(letters, QByteArray(257, 'x'));
    // The counter is back at 0 for byte 256, so x is stored unchanged. One byte earlier 255 is
    // added, which wraps to the character before x.
    EXPECT_EQ(storedBytes(letters).at(256), 'x');
    EXPECT_EQ(storedBytes(letters).at(255), char('x' + 255));
}

// The counter follows the bytes through every way of reading and writing in order.
TEST_F(ScrambledFileDeviceTest, RoundTripsThroughPiecesPeekAndReadAll)
{
    const QByteArray plain = patternBytes(40000);
    const QString file = path("big");
    {
        ScrambledFileDevice device(file);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        int done = 0;
        // The first six pieces make 37486 bytes, and qMin cuts the last one down to the 2514 that
        // are left.
        for (int piece : {1, 2, 3, 4096, 16384, 17000, 40000}) {
            const int count = qMin(piece, plain.size() - done);
            ASSERT_EQ(device.write(plain.constData() + done, count), count);
            done += count;
        }
        ASSERT_EQ(done, plain.size());
    }
    EXPECT_EQ(storedBytes(file).size(), plain.size());
    EXPECT_NE(storedBytes(file), plain);

    ScrambledFileDevice bytewise(file);
    ASSERT_TRUE(bytewise.open(QIODevice::ReadOnly));
    QByteArray read;
    char c;
    while (bytewise.getChar(&c))
        read.append(c);
    // A plain comparison keeps a failure from printing both 40000-byte arrays, as EXPECT_EQ would.
    EXPECT_TRUE(read == plain);

    ScrambledFileDevice peeking(file);
    ASSERT_TRUE(peeking.open(QIODevice::ReadOnly));
    // Peeked bytes are read again later, so the counter must not count them twice: the read starts
    // at byte 0 once more. The later peek asks for 30000 and gets the 20000 that remain.
    EXPECT_TRUE(peeking.peek(100) == plain.left(100));
    EXPECT_TRUE(peeking.read(20000) == plain.left(20000));
    EXPECT_TRUE(peeking.peek(30000) == plain.mid(20000));
    EXPECT_TRUE(peeking.readAll() == plain.mid(20000));
}

TEST_F(ScrambledFileDeviceTest, RefusedModesCreateAndTruncateNothing)
{
    const QString missing = path("missing");
    ScrambledFileDevice reader(missing);
    EXPECT_FALSE(reader.exists());
    EXPECT_FALSE(reader.open(QIODevice::ReadOnly));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(QFile::exists(missing));

    const QString existing = path("existing");
    store(existing, "keep me");
    const QIODevice::OpenMode refused[] = {
        QIODevice::ReadWrite, QIODevice::Append, QIODevice::WriteOnly | QIODevice::Append,
        QIODevice::ReadOnly | QIODevice::Text, QIODevice::WriteOnly | QIODevice::Text,
        QIODevice::WriteOnly | QIODevice::Unbuffered, QIODevice::NotOpen};
    for (QIODevice::OpenMode mode : refused) {
        ScrambledFileDevice device(existing);
        EXPECT_TRUE(device.exists());
        EXPECT_FALSE(device.open(mode)) << int(mode);
        EXPECT_FALSE(device.isOpen()) << int(mode);
        // A device that is not open reports size 0, although the file holds 7 bytes.
        EXPECT_EQ(device.size(), 0) << int(mode);
    }
    // Opening for writing truncates a file, so a mode refused only after the file was opened would
    // have emptied it already.
    EXPECT_EQ(storedBytes(existing), "keep me");
}

// The underlying file must open for the device to report open.
TEST_F(ScrambledFileDeviceTest, OpenFailsWhenTheFileDoesNotOpen)
{
    ScrambledFileDevice inMissingFolder(path("no/such/folder/prof"));
    EXPECT_FALSE(inMissingFolder.open(QIODevice::WriteOnly));
    EXPECT_FALSE(inMissingFolder.isOpen());
    EXPECT_FALSE(QFile::exists(path("no/such/folder/prof")));

    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    ScrambledFileDevice folderAsFile(path("folder"));
    // A folder counts as existing, so exists() does not promise that open() will succeed.
    EXPECT_TRUE(folderAsFile.exists());
    EXPECT_FALSE(folderAsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(folderAsFile.open(QIODevice::WriteOnly));
    EXPECT_FALSE(folderAsFile.isOpen());
}

TEST_F(ScrambledFileDeviceTest, RefusedWriteFails)
{
    // On Linux this device opens normally and fails each write as if the disk were full. The -1
    // must come from write() itself, so the bytes cannot wait in a buffer until the file is
    // closed.
    ScrambledFileDevice full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_EQ(full.write("abc", 3), -1);
}

// A file size limit makes the system take only part of a write: the device must not report
// the write as done.
TEST_F(ScrambledFileDeviceTest, ShortWriteFails)
{
    const QString file = path("limited");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write come back short instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // afterwards.
    limited.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked later: an ASSERT that left the test inside the block would
    // leave the limit and the ignored signal in force for the whole process.
    qint64 result = 0;
    {
        ScrambledFileDevice device(file);
        if (device.open(QIODevice::WriteOnly))
            result = device.write(patternBytes(3000));
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // 1000 of the 3000 bytes reach the disk, and the device reports failure rather than a count of
    // 1000.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(storedBytes(file).size(), 1000);
}

TEST_F(ScrambledFileDeviceTest, CloseTwiceAndDestroyOpen)
{
    const QString file = path("twice");
    ScrambledFileDevice device(file);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    ASSERT_EQ(device.write("abc"), 3);
    device.close();
    // A second close() has to do nothing, and the size reads 0 once the device is closed.
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.size(), 0);
    auto* open = new ScrambledFileDevice(file);
    ASSERT_TRUE(open->open(QIODevice::ReadOnly));
    // Deleted while still open for reading; the stored bytes must stay as they were written.
    delete open;
    EXPECT_EQ(storedBytes(file), "ace");
}

} // namespace
