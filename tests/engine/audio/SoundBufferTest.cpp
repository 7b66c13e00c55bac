// Effects decoded whole into OpenAL buffers, from the pack and from disk, with the refusals
// that keep garbled or oversized sounds out.
#include "AudioFixture.h"

#include "engine/audio/OpenALSoundBuffer.h"
#include "engine/core/Logger.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Collects the log lines written while it lives.
class LogLines
{
public:
    // A connection without a receiver object is direct, so the lambda runs inside the call that
    // logs and a test can count the lines as soon as load() returns.
    LogLines()
    {
        Logger::open(QString(), false);
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { lines.append(line); });
    }
    ~LogLines() { Logger::close(); }

    // Kept in the order they were emitted; the refusal tests expect exactly one.
    QStringList lines;
};

using SoundBufferTest = AudioTest;

TEST_F(SoundBufferTest, SixteenBitSamplesTwoBytesPerMonoFrameAndFourPerStereoFrame)
{
    // Bytes are seconds × 44100 × channels × 2. One second of mono gives 88200, half a second of
    // stereo also gives 88200, and the 0.05 s click gives 4410.
    const struct { const char* file; int bytes; } cases[] = {
        {"sounds/one_second.ogg", 88200},
        {"sounds/stereo.ogg", 88200},
        {"sounds/click.ogg", 4410},
    };
    for (const auto& c : cases) {
        OpenALSoundBuffer buffer(c.file);
        ASSERT_TRUE(buffer.load(true)) << c.file;
        EXPECT_EQ(buffer.getSize(), c.bytes) << c.file;
        // OpenAL is asked for its own size, so a getSize() that disagrees with what was really
        // uploaded fails here.
        ALint size = 0;
        OpenALCall::run([&] { alGetBufferi(buffer.getBuffer(), AL_SIZE, &size); });
        EXPECT_EQ(size, c.bytes) << c.file;
    }
}

TEST_F(SoundBufferTest, DecodesFromDiskAsFromThePack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.ogg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toneOgg(440.0f, 1.0f));
    // Closing flushes what QFile still buffers; without it the load below, which opens the path
    // separately, could find a short or empty file.
    file.close();

    OpenALSoundBuffer fromDisk(path);
    // The argument picks the source: false reads the path from disk, true reads from the mounted
    // pack.
    ASSERT_TRUE(fromDisk.load(false));
    EXPECT_EQ(fromDisk.getSize(), 88200);
    EXPECT_FALSE(OpenALSoundBuffer(dir.filePath("missing.ogg")).load(false));
}

TEST_F(SoundBufferTest, UnreadableFilesGiveNoBuffer)
{
    for (const char* file : {"sounds/garbage.ogg", "sounds/missing.ogg", "sounds/empty.ogg", ""}) {
        OpenALSoundBuffer buffer(file);
        EXPECT_FALSE(buffer.load(true)) << file;
        EXPECT_FALSE(buffer.isLoaded());
        // 0 is never the name of a real OpenAL buffer, so it stands for "none".
        EXPECT_EQ(buffer.getBuffer(), 0u);
    }
}

TEST_F(SoundBufferTest, ACutOffFileKeepsWhatDecodedBeforeTheCut)
{
    OpenALSoundBuffer buffer("sounds/truncated.ogg");
    ASSERT_TRUE(buffer.load(true));
    EXPECT_GT(buffer.getSize(), 0);
    // 5 × 88200 is five seconds of 16-bit mono, so a result below it shows that the end really is
    // gone, while the load still counts as a success.
    EXPECT_LT(buffer.getSize(), 5 * 88200);
    EXPECT_EQ(buffer.getSize() % 2, 0) << "whole 16-bit mono frames";
}

TEST_F(SoundBufferTest, MoreThanTwoChannelsAreRefusedWithALogLine)
{
    // Must exist before the load, since only lines logged during its lifetime are collected.
    LogLines log;
    OpenALSoundBuffer buffer("sounds/surround.ogg");
    EXPECT_FALSE(buffer.load(true));
    // ASSERT rather than EXPECT, because the next lines index the first entry.
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("sounds/surround.ogg")) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].contains("mono and stereo"));
}

TEST_F(SoundBufferTest, AnEffectDecodingPastTheLimitIsRefusedWithALogLine)
{
    // A minute of silence is a few kilobytes of Vorbis but over 5 MB of samples.
    PackBuilder builder;
    const QByteArray silence = silenceOgg(60.0f);
    ASSERT_LT(silence.size(), 40000);
    builder.addFile("sounds/silence.ogg", silence);
    MountedPack silencePack(builder.build());
    ASSERT_TRUE(silencePack.isMounted());

    LogLines log;
    // The limit of 1048576 counts decoded bytes. The file itself is under 40000 bytes, so a check
    // of the file's size would let it through.
    OpenALSoundBuffer limited("sounds/silence.ogg", 1024 * 1024);
    EXPECT_FALSE(limited.load(true));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("length limit"));

    OpenALSoundBuffer exact("sounds/one_second.ogg", 88200);
    EXPECT_TRUE(exact.load(true)) << "a sound of exactly the limit is kept";
    OpenALSoundBuffer justOver("sounds/one_second.ogg", 88199);
    EXPECT_FALSE(justOver.load(true));

    // The back end hands its limit to the buffers of its caches.
    backEnd()->setMaxEffectBytes(50000);
    // With the limit at 50000, one_second.ogg (88200 bytes) is refused and a440.ogg (44100 bytes)
    // fits, so one refused member does not cost the cache its others.
    SoundManager::loadSoundCache("common");
    EXPECT_EQ(backEnd()->getBuffer("sounds/one_second.ogg"), nullptr);
    EXPECT_NE(backEnd()->getBuffer("sounds/a440.ogg"), nullptr);
}

TEST_F(SoundBufferTest, UnloadDeletesTheOpenALBuffer)
{
    OpenALSoundBuffer buffer("sounds/click.ogg");
    ASSERT_TRUE(buffer.load(true));
    // The name is copied first, so that OpenAL is asked about the old buffer and not about
    // whatever the object holds after unloading.
    const ALuint name = buffer.getBuffer();
    EXPECT_TRUE(isALBuffer(name));
    EXPECT_TRUE(buffer.unload());
    EXPECT_FALSE(isALBuffer(name));
    EXPECT_TRUE(buffer.unload()) << "unloading an unloaded buffer is harmless";
    EXPECT_TRUE(buffer.load(true)) << "an unloaded buffer loads again";
}

} // namespace
