// The music thread and its streams on OpenAL Soft's null device: stream indices, changes,
// stops, fades, the end of a piece and shutdown. These tests also run under ThreadSanitizer
// (scripts/run-tsan.sh).
#include "AudioFixture.h"

#include "engine/audio/MusicStream.h"
#include "engine/audio/MusicThread.h"
#include "engine/audio/OpenALCall.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>

namespace {

const char* const musicXml = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <music_stream id="loop" file_name="music/loop.ogg" loop="true" />
  <music_stream id="other" file_name="music/other.ogg" loop="true" />
  <music_stream id="short" file_name="music/short.ogg" />
  <music_stream id="long" file_name="music/long.ogg" />
  <music_stream id="empty_loop" file_name="music/empty.ogg" loop="true" />
  <music_stream id="empty_once" file_name="music/empty.ogg" />
  <music_stream id="missing" file_name="music/missing.ogg" loop="true" />
</doc>
)";

const QString& musicPack()
{
    static PackBuilder builder;
    static const QString path = [] {
        builder.addFile("xml/sounds.xml", musicXml);
        builder.addFile("music/loop.ogg", toneOgg(440.0f, 0.5f, 2));
        builder.addFile("music/other.ogg", toneOgg(880.0f, 0.5f));
        builder.addFile("music/short.ogg", toneOgg(440.0f, 0.3f));
        // Eight buffers of stereo sound: longer than the four that are queued at once.
        builder.addFile("music/long.ogg", toneOgg(440.0f, 1.5f, 2));
        builder.addFile("music/empty.ogg", silenceOgg(0.0f));
        return builder.build();
    }();
    return path;
}

using audiotest::updateUntil;

// A sound manager with two music streams on the music pack.
class MusicTest : public testing::Test
{
protected:
    virtual QString pack() const { return musicPack(); }

    void SetUp() override
    {
        useOpenALNullDevice();
        mount = std::make_unique<MountedPack>(pack());
        ASSERT_TRUE(mount->isMounted());
        ASSERT_TRUE(SoundManager::init(false, 1, 2, true));
        ASSERT_TRUE(SoundManager::isInitialised()) << "OpenAL's null device did not open";
        SoundManager::loadSoundInfos("xml/sounds.xml");
    }

    void TearDown() override
    {
        SoundManager::shutdown();
        mount.reset();
    }

    static MusicThread* thread()
    {
        return static_cast<OpenALSoundSystem*>(SoundManager::system())->getMusicThread();
    }

    static MusicStream::Status status(int stream) { return thread()->getStreamStatus(stream); }

    static bool waitForState(int stream, MusicStream::State state, int timeoutMs = 30000)
    {
        return updateUntil([=] { return status(stream).state == state; }, timeoutMs);
    }

    // The gain OpenAL holds for a source.
    static ALfloat sourceGain(ALuint source)
    {
        ALfloat gain = -1.0f;
        QMutexLocker lock(&OpenALCall::mutex());
        alGetSourcef(source, AL_GAIN, &gain);
        return gain;
    }

    // A copy of a description, as the thread takes it.
    static MusicStreamInfo music(const QString& id)
    {
        return *SoundManager::system()->getMusicStreamInfo(id);
    }

    std::unique_ptr<MountedPack> mount;
};

TEST_F(MusicTest, PlayGivesTheFirstFreeStreamAndMinusOneWhenNoneIsFree)
{
    EXPECT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    EXPECT_EQ(SoundManager::playMusic("other", 0.0f), 1);
    // Taken at once: reserved, or playing when the thread has carried the play out already.
    const MusicStream::State taken = status(0).state;
    EXPECT_TRUE(taken == MusicStream::Reserved || taken == MusicStream::Playing) << taken;
    EXPECT_EQ(SoundManager::playMusic("loop", 0.0f), -1) << "both streams are taken";
    ASSERT_TRUE(waitForState(1, MusicStream::Playing));
    EXPECT_EQ(status(0).state, MusicStream::Playing);
    EXPECT_EQ(SoundManager::playMusic("loop", 0.0f), -1) << "both streams are playing";
    EXPECT_EQ(SoundManager::playMusic("unknown", 0.0f), -1);
    EXPECT_EQ(SoundManager::getMemoryUsage(), 2 * 4 * 32768);
}

TEST_F(MusicTest, ANegativeFadeTimeStartsAtTheMusicVolumeAtOnce)
{
    SoundManager::setMusicVolume(0.5f);
    for (float fade : {-1.0f, 0.0f}) {
        SCOPED_TRACE(fade);
        ASSERT_EQ(SoundManager::playMusic("loop", fade), 0);
        ASSERT_TRUE(waitForState(0, MusicStream::Playing));
        const MusicStream::Status s = status(0);
        EXPECT_EQ(s.fadeState, MusicStream::Steady);
        EXPECT_EQ(s.gain, 0.5f);
        EXPECT_FLOAT_EQ(sourceGain(s.source), 0.5f);
        SoundManager::stopAllMusic(0.0f);
        ASSERT_TRUE(waitForState(0, MusicStream::Free));
    }
}

TEST_F(MusicTest, ChangeOfNoStreamOrAFreeOneIsAPlay)
{
    const struct {
        int stream;
        int expected;
    } cases[] = {{-1, 0}, {7, 1}, {2, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(SoundManager::changeMusic(c.stream, "loop", 1.0f), c.expected) << c.stream;
    EXPECT_EQ(SoundManager::changeMusic(0, "unknown", 1.0f), -1);
}

TEST_F(MusicTest, AChangeWhileTheStreamIsReservedCancelsTheFirstPlay)
{
    ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    EXPECT_EQ(SoundManager::changeMusic(0, "other", 0.0f), 0);
    EXPECT_LE(thread()->getQueuedCommandCount(), 1) << "the first play was taken off the queue";
    ASSERT_TRUE(waitForState(0, MusicStream::Playing));
    QThread::msleep(250);
    EXPECT_EQ(status(0).fileName, "music/other.ogg");
    EXPECT_EQ(status(1).state, MusicStream::Free);
}

// Passes of a thread that is not started, a tenth of a second apart as the running thread makes
// them: a busy machine can hold a running thread up for longer than a fade, which would skip
// the steps that this case checks.
TEST_F(MusicTest, AChangeFadesTheOldMusicOutAndTheNewOneIn)
{
    MusicThread passes(1);
    ASSERT_EQ(passes.play(music("loop"), true, 0.0f), 0);
    passes.runPass(0.1f);
    ASSERT_EQ(passes.getStreamStatus(0).state, MusicStream::Playing);
    EXPECT_EQ(passes.change(0, music("other"), true, 0.5f), 0);
    // The gains seen on the way, for each of the two pieces.
    QList<float> outGains, inGains;
    for (int pass = 0; pass < 20; ++pass) {
        passes.runPass(0.1f);
        const MusicStream::Status s = passes.getStreamStatus(0);
        if (s.fileName == "music/loop.ogg" && s.fadeState == MusicStream::FadingOut)
            outGains.append(s.gain);
        if (s.fileName == "music/other.ogg" && s.state == MusicStream::Playing)
            inGains.append(s.gain);
        if (s.fadeState == MusicStream::Steady && s.fileName == "music/other.ogg")
            break;
    }
    ASSERT_FALSE(outGains.isEmpty());
    ASSERT_FALSE(inGains.isEmpty());
    EXPECT_LE(outGains.last(), 0.25f) << "the old music faded to near silence";
    EXPECT_TRUE(std::is_sorted(outGains.rbegin(), outGains.rend()));
    EXPECT_LE(inGains.first(), 0.25f) << "the new music started near silence";
    EXPECT_TRUE(std::is_sorted(inGains.begin(), inGains.end()));
    EXPECT_FLOAT_EQ(passes.getStreamStatus(0).gain, 1.0f);
}

// A thread that is not started, its passes timed by the test: the time before a pass went by
// before that pass's command, so a fade the command starts does not count it.
TEST_F(MusicTest, AFadeCountsFromThePassThatStartsIt)
{
    MusicThread passes(1);
    ASSERT_EQ(passes.play(music("loop"), true, 1.0f), 0);
    passes.runPass(0.5f);
    ASSERT_EQ(passes.getStreamStatus(0).state, MusicStream::Playing);
    EXPECT_EQ(passes.getStreamStatus(0).gain, 0.0f) << "the fade-in starts silent";
    passes.runPass(0.25f);
    EXPECT_FLOAT_EQ(passes.getStreamStatus(0).gain, 0.25f);
    passes.stop(0, 1.0f);
    passes.runPass(0.25f);
    EXPECT_FLOAT_EQ(passes.getStreamStatus(0).gain, 0.5f) << "the fade-in went on until the stop";
    passes.runPass(0.5f);
    EXPECT_FLOAT_EQ(passes.getStreamStatus(0).gain, 0.25f) << "half way down from 0.5";
}

TEST_F(MusicTest, StopFreesTheStreamAtOnceOrAfterItsFade)
{
    for (float fade : {0.0f, 0.5f}) {
        SCOPED_TRACE(fade);
        ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
        ASSERT_TRUE(waitForState(0, MusicStream::Playing));
        SoundManager::stopMusic(0, fade);
        bool faded = false;
        ASSERT_TRUE(updateUntil([&] {
            faded = faded || status(0).fadeState == MusicStream::FadingOut;
            return status(0).state == MusicStream::Free;
        }));
        EXPECT_EQ(faded, fade > 0.0f);
        EXPECT_EQ(SoundManager::getMemoryUsage(), 0);
    }
}

TEST_F(MusicTest, ANonLoopingStreamEndsAndFreesItsBuffers)
{
    // The longer piece: it plays long enough to be seen playing on a busy machine.
    ASSERT_EQ(SoundManager::playMusic("long", 0.0f), 0);
    ASSERT_TRUE(waitForState(0, MusicStream::Playing));
    const MusicStream::Status playing = status(0);
    ASSERT_TRUE(waitForState(0, MusicStream::Free));
    QMutexLocker lock(&OpenALCall::mutex());
    EXPECT_FALSE(alIsSource(playing.source));
    for (ALuint buffer : playing.buffers)
        EXPECT_FALSE(alIsBuffer(buffer)) << buffer;
}

TEST_F(MusicTest, PauseHoldsTheFadeInWhereItIs)
{
    // A long fade, so that a late pass of a busy machine moves it by little.
    ASSERT_EQ(SoundManager::playMusic("loop", 4.0f), 0);
    ASSERT_TRUE(updateUntil([] { return status(0).gain > 0.05f; }));
    SoundManager::pauseMusic(0);
    ASSERT_TRUE(waitForState(0, MusicStream::Paused));
    const float held = status(0).gain;
    EXPECT_LT(held, 1.0f);
    QThread::msleep(300);
    EXPECT_EQ(status(0).gain, held);
    SoundManager::resumeMusic(0);
    ASSERT_TRUE(updateUntil([=] { return status(0).gain != held; }));
    EXPECT_GT(status(0).gain, held);
    EXPECT_LT(status(0).gain, held + 0.25f) << "the fade went on where it stopped";
    EXPECT_EQ(status(0).fadeState, MusicStream::FadingIn);
}

TEST_F(MusicTest, TheVolumeAppliesAtOnceOrAtTheNextFadeStep)
{
    ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    ASSERT_TRUE(waitForState(0, MusicStream::Playing));
    SoundManager::setMusicVolume(0.5f);
    EXPECT_EQ(status(0).gain, 0.5f) << "a steady stream takes the volume at once";
    EXPECT_EQ(thread()->getVolume(), 0.5f);
    EXPECT_EQ(status(1).volume, 0.5f);
    SoundManager::pauseMusic(0);
    ASSERT_TRUE(waitForState(0, MusicStream::Paused));
    SoundManager::setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(sourceGain(status(0).source), 0.3f) << "a paused stream resumes at it";
    SoundManager::setMusicVolume(0.5f);
    SoundManager::stopMusic(0, 0.0f);
    ASSERT_TRUE(waitForState(0, MusicStream::Free));
    ASSERT_EQ(SoundManager::playMusic("loop", 0.5f), 0);
    ASSERT_TRUE(updateUntil([] { return status(0).fadeState == MusicStream::Steady; }));
    EXPECT_EQ(status(0).gain, 0.5f) << "the fade-in ends at the music volume";
}

TEST_F(MusicTest, MusicPlaysOnWhenItsDescriptionIsDeleted)
{
    ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    EXPECT_TRUE(SoundManager::removeMusicStreamInfo("loop")) << "while the play is queued";
    ASSERT_TRUE(waitForState(0, MusicStream::Playing));
    QThread::msleep(700);  // the half-second file is opened again as it loops
    EXPECT_EQ(status(0).state, MusicStream::Playing);
    EXPECT_EQ(status(0).fileName, "music/loop.ogg");
}

TEST_F(MusicTest, AStopDuringAChangeDropsTheNewMusic)
{
    ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    ASSERT_TRUE(waitForState(0, MusicStream::Playing));
    EXPECT_EQ(SoundManager::changeMusic(0, "other", 0.3f), 0);
    SoundManager::stopMusic(0, 0.3f);
    ASSERT_TRUE(waitForState(0, MusicStream::Free));
    QThread::msleep(300);
    EXPECT_EQ(status(0).state, MusicStream::Free);
}

TEST_F(MusicTest, AStopPostedBeforeAPlayLeavesThatPlay)
{
    const struct {
        const char* name;
        std::function<void()> stop;
    } cases[] = {
        {"stop all", [] { SoundManager::stopAllMusic(0.0f); }},
        {"stop of the free stream", [] { SoundManager::stopMusic(0, 0.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.stop();
        ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
        ASSERT_TRUE(waitForState(0, MusicStream::Playing)) << "the stop took the later play";
        SoundManager::stopAllMusic(0.0f);
        ASSERT_TRUE(waitForState(0, MusicStream::Free));
    }
}

TEST_F(MusicTest, AChangeOfAPausedStreamIsDropped)
{
    ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    SoundManager::pauseAll();
    ASSERT_TRUE(waitForState(0, MusicStream::Paused));
    EXPECT_EQ(SoundManager::changeMusic(0, "other", 0.0f), 0);
    ASSERT_TRUE(updateUntil([] { return thread()->getQueuedCommandCount() == 0; }));
    QThread::msleep(150);
    EXPECT_EQ(status(0).state, MusicStream::Paused);
    EXPECT_EQ(status(0).fileName, "music/loop.ogg");
    SoundManager::resumeAll();
    EXPECT_TRUE(waitForState(0, MusicStream::Playing));
}

TEST_F(MusicTest, AFileThatCannotBePlayedLeavesItsStreamReservedUntilChanged)
{
    for (const char* id : {"missing", "empty_loop"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(SoundManager::playMusic(id, 0.0f), 0);
        ASSERT_TRUE(updateUntil([] { return thread()->getQueuedCommandCount() == 0; }));
        QThread::msleep(150);
        EXPECT_EQ(status(0).state, MusicStream::Reserved);
        EXPECT_EQ(SoundManager::changeMusic(0, "loop", 0.0f), 0);
        ASSERT_TRUE(waitForState(0, MusicStream::Playing));
        SoundManager::stopAllMusic(0.0f);
        ASSERT_TRUE(waitForState(0, MusicStream::Free));
    }
}

TEST_F(MusicTest, ShutdownDoesNotWaitForTheQueuedCommands)
{
    ASSERT_EQ(SoundManager::playMusic("loop", 0.0f), 0);
    ASSERT_TRUE(waitForState(0, MusicStream::Playing));
    // Carried out one a pass, these would keep the thread busy for ten seconds at the least:
    // the passes are 100 ms apart, and a busy machine only spaces them further. A shutdown that
    // took half of that did not carry them out, however slow the machine.
    for (int i = 0; i < 50; ++i) {
        SoundManager::pauseMusic(0);
        SoundManager::resumeMusic(0);
    }
    QElapsedTimer timer;
    timer.start();
    SoundManager::shutdown();
    EXPECT_LT(timer.elapsed(), 5000);
}

// MusicStream on its own, stepped by the test on the test thread.
class MusicStreamTest : public MusicTest
{
protected:
    using MusicTest::sourceGain;
    static ALfloat sourceGain(const MusicStream& stream)
    {
        return sourceGain(stream.getStatus().source);
    }
};

TEST_F(MusicStreamTest, AFileWithoutSamplesIsNotReopenedForEver)
{
    MusicStream looping;
    looping.reserve();
    EXPECT_FALSE(looping.play(music("empty_loop"), true, 0.0f));
    EXPECT_EQ(looping.getState(), MusicStream::Reserved);

    MusicStream once;
    ASSERT_TRUE(once.play(music("empty_once"), true, 0.0f));
    QThread::msleep(50);
    once.update(0.05f);
    EXPECT_EQ(once.getState(), MusicStream::Free);
}

TEST_F(MusicStreamTest, AnUnderrunRestartsANonLoopingStream)
{
    MusicStream stream;
    ASSERT_TRUE(stream.play(music("long"), true, 0.0f));
    const auto sourceState = [&] {
        ALint state = 0;
        QMutexLocker lock(&OpenALCall::mutex());
        alGetSourcei(stream.getStatus().source, AL_SOURCE_STATE, &state);
        return state;
    };
    // The four queued buffers last 0.74 s; without an update the source runs dry.
    ASSERT_TRUE(updateUntil([&] { return sourceState() == AL_STOPPED; }));
    stream.update(0.9f);
    EXPECT_EQ(stream.getState(), MusicStream::Playing) << "the piece is not over yet";
    EXPECT_EQ(sourceState(), AL_PLAYING);
    EXPECT_TRUE(updateUntil([&] {
        stream.update(0.01f);
        return stream.getState() == MusicStream::Free;
    }, 10000));
}

TEST_F(MusicStreamTest, APieceShorterOrLongerThanTheQueueEndsAndFreesItsBuffers)
{
    for (const char* id : {"short", "long"}) {
        SCOPED_TRACE(id);
        MusicStream stream;
        ASSERT_TRUE(stream.play(music(id), true, 0.0f));
        const MusicStream::Status playing = stream.getStatus();
        EXPECT_TRUE(updateUntil([&] {
            stream.update(0.01f);
            return stream.getState() == MusicStream::Free;
        }, 10000));
        QMutexLocker lock(&OpenALCall::mutex());
        EXPECT_FALSE(alIsSource(playing.source));
        for (ALuint buffer : playing.buffers)
            EXPECT_FALSE(alIsBuffer(buffer)) << buffer;
    }
}

TEST_F(MusicStreamTest, FadesStartSilentAndFadeOutFromThePresentLevel)
{
    const struct {
        const char* name;
        std::function<void(MusicStream&)> stopOrChange;
    } cases[] = {
        {"stop", [](MusicStream& s) { s.stop(1.0f); }},
        {"change", [](MusicStream& s) { s.change(music("other"), true, 1.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MusicStream stream;
        ASSERT_TRUE(stream.play(music("loop"), true, 1.0f));
        EXPECT_EQ(stream.getStatus().gain, 0.0f);
        EXPECT_EQ(sourceGain(stream), 0.0f) << "a fade-in starts silent";
        stream.update(0.3f);
        EXPECT_FLOAT_EQ(sourceGain(stream), 0.3f);
        c.stopOrChange(stream);
        stream.update(0.5f);
        EXPECT_FLOAT_EQ(sourceGain(stream), 0.15f) << "half way down from 0.3";
        EXPECT_EQ(stream.getStatus().fadeState, MusicStream::FadingOut);
    }
}

TEST_F(MusicStreamTest, AVolumeChangeDuringAFadeTakesEffectAtTheNextStep)
{
    MusicStream stream;
    ASSERT_TRUE(stream.play(music("loop"), true, 1.0f));
    stream.update(0.5f);
    stream.setVolume(0.5f);
    EXPECT_FLOAT_EQ(sourceGain(stream), 0.5f);
    stream.update(0.25f);
    EXPECT_FLOAT_EQ(sourceGain(stream), 0.375f);
    stream.update(0.5f);
    EXPECT_FLOAT_EQ(sourceGain(stream), 0.5f);
}

// The GUI thread sets the volume and posts commands while the thread updates fading streams.
// Run under ThreadSanitizer, any access to a stream outside the mutex is reported.
TEST_F(MusicTest, RaceVolumeAndCommandsWhileStreamsUpdate)
{
    // Each command once the thread has taken the one before, so that none piles up however
    // late a busy machine runs the thread: two rounds of the six.
    const std::function<void()> commands[] = {
        [] { SoundManager::changeMusic(0, "loop", 0.2f); },
        [] { SoundManager::changeMusic(1, "other", 0.2f); },
        [] { SoundManager::pauseAll(); },
        [] { SoundManager::resumeAll(); },
        [] { SoundManager::changeMusic(0, "other", 0.2f); },
        [] { SoundManager::stopMusic(1, 0.1f); },
    };
    for (int round = 0, posted = 0; posted < 12; ++round) {
        SoundManager::setMusicVolume(float(round % 10) / 10.0f);
        SoundManager::getMemoryUsage();
        if (thread()->getQueuedCommandCount() == 0)
            commands[posted++ % 6]();
        QThread::msleep(2);
    }
    SoundManager::stopAllMusic(0.0f);
    EXPECT_TRUE(updateUntil([] {
        return status(0).state == MusicStream::Free && status(1).state == MusicStream::Free;
    }));
}

// The same on the sample game's pack.
class MusicSampleGameTest : public MusicTest
{
protected:
    QString pack() const override { return gamePackPath(); }
};

TEST_F(MusicSampleGameTest, BothMusicLoopsPlayFromTheGamePack)
{
    ASSERT_EQ(SoundManager::playMusic("menu_music", 0.0f), 0);
    EXPECT_TRUE(waitForState(0, MusicStream::Playing));
    EXPECT_EQ(SoundManager::changeMusic(0, "ingame_music", 0.2f), 0);
    EXPECT_TRUE(updateUntil([] {
        const MusicStream::Status s = status(0);
        return s.fileName == "sounds/ingame_music.ogg" && s.fadeState == MusicStream::Steady;
    }));
}

} // namespace
