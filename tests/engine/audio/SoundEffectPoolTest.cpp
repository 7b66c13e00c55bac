// The pool of effect sources on OpenAL Soft's null device: what OpenAL's sources really do
// after each call of the sound manager.
#include "AudioFixture.h"

#include "engine/audio/MusicClock.h"
#include "engine/audio/OpenALCall.h"

#include <AL/alext.h>

#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Every test starts with the cache "common" loaded, since an effect without a buffer is refused.
class SoundEffectPoolTest : public AudioTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it sets up the sound manager and test pack that loading the cache
        // relies on.
        AudioTest::SetUp();
        SoundManager::loadSoundCache("common");
    }
};

// A pool of three, to fill it.
class SmallPoolTest : public SoundEffectPoolTest
{
protected:
    // Three looping effects leave no idle member, so the next play meets a full pool.
    unsigned poolSize() const override { return 3; }
};

// More members than OpenAL Soft gives sources (256 unless configured otherwise).
class OversizedPoolTest : public SoundEffectPoolTest
{
protected:
    // One member past the usual 256 sources: members 0 to 255 get a source and member 256 goes
    // without.
    unsigned poolSize() const override { return 257; }
};

TEST_F(SoundEffectPoolTest, StartsAtFullVolumeWithTheListenerAtTheOrigin)
{
    EXPECT_EQ(SoundManager::getSoundEffectVolume(), 1.0f);
    EXPECT_EQ(SoundManager::getMusicVolume(), 1.0f);
    // Orientation is a forward vector followed by an up vector. OpenAL's own default looks along
    // negative z, so the forward vector (0, 0, 1) shows that the back end has set it.
    const struct { ALenum parameter; std::vector<ALfloat> value; } listener[] = {
        {AL_POSITION, {0, 0, 0}}, {AL_VELOCITY, {0, 0, 0}}, {AL_ORIENTATION, {0, 0, 1, 0, 1, 0}},
    };
    for (const auto& l : listener) {
        // Six values because orientation writes that many, and -7 so that a query that writes
        // nothing cannot pass for zeros. The tail is cut off before comparing, as position and
        // velocity fill only three.
        std::vector<ALfloat> value(6, -7.0f);
        OpenALCall::run([&] { alGetListenerfv(l.parameter, value.data()); });
        value.resize(l.value.size());
        EXPECT_EQ(value, l.value) << "listener parameter " << l.parameter;
    }
    for (int id = 0; id < backEnd()->getEffectCount(); ++id) {
        EXPECT_TRUE(effect(id)->isValid()) << id;
        EXPECT_EQ(effect(id)->getState(), OpenALSoundEffect::Stopped) << id;
        EXPECT_EQ(sourceFloat(id, AL_GAIN), 1.0f) << id;
        for (ALenum parameter : {AL_POSITION, AL_VELOCITY}) {
            ALfloat value[3] = {-7.0f, -7.0f, -7.0f};
            OpenALCall::run([&] { alGetSourcefv(effect(id)->getSource(), parameter, value); });
            EXPECT_EQ(std::vector<ALfloat>(value, value + 3), std::vector<ALfloat>(3, 0.0f)) << id;
        }
    }
}

TEST_F(OversizedPoolTest, AMemberWithoutSourceIsNeverChosenSuccessfully)
{
    // The rest of the test makes sense only if member 256 really has no source, so it stops here
    // on a setup that grants more.
    ASSERT_FALSE(effect(256)->isValid()) << "OpenAL gave more than 256 sources";
    // "hum" loops, so none of the 256 sources ends and becomes idle while the others are being
    // started.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), i);
    EXPECT_EQ(SoundManager::playSoundEffect("click", 1.0f), -1) << "the last idle member is invalid";
    SoundManager::setSoundEffectVolume(0.5f);
    // The volume is kept in the member itself, even when there is no source to pass it on to.
    EXPECT_EQ(effect(256)->getGain(), 0.5f);
    // These calls reach the member without a source as well. They must not raise an OpenAL error,
    // which checkError() below would show, nor report a stop for something that never played.
    SoundManager::pauseAll();
    SoundManager::resumeAll();
    SoundManager::stopSoundEffect(256);
    EXPECT_TRUE(stops.isEmpty());
    EXPECT_EQ(sourceState(255), AL_PLAYING);
    EXPECT_FALSE(SoundManager::checkError());
    SoundManager::stopAllSoundEffects();
    // One stop for each of the 256 playing sources and none for the invalid member.
    EXPECT_EQ(stops.size(), 256);
}

TEST_F(SoundEffectPoolTest, PlaysOnTheFirstIdleSource)
{
    // The returned index is the position in the pool, and the same index is used to stop, pause
    // and inspect the source.
    EXPECT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
    EXPECT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 1);
    EXPECT_EQ(sourceState(0), AL_PLAYING);
    EXPECT_EQ(sourceState(1), AL_PLAYING);
    EXPECT_EQ(sourceInt(0, AL_LOOPING), AL_TRUE);
    SoundManager::stopSoundEffect(0);
    EXPECT_EQ(SoundManager::playSoundEffect("click", 1.0f), 0) << "the stopped first source is idle";
    EXPECT_EQ(SoundManager::playSoundEffect("unknown", 1.0f), -1);
}

TEST_F(SmallPoolTest, AFullPoolRefusesAndInterruptsNothing)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), i);
    // A new effect is turned away rather than taking the source of one already playing, even
    // though all three are loops that never end by themselves.
    EXPECT_EQ(SoundManager::playSoundEffect("click", 1.0f), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sourceState(i), AL_PLAYING) << i;
        EXPECT_EQ(effect(i)->getInfo()->getId(), "hum");
    }
    EXPECT_TRUE(stops.isEmpty());
}

TEST_F(SoundEffectPoolTest, PitchZeroIsOnePlusARandomOffsetAndAnExplicitPitchIsKept)
{
    bool varied = false;
    // Each round stops its effect, so every play lands on index 0 again and the pitch read is the
    // new one.
    for (int i = 0; i < 20; ++i) {
        const int id = SoundManager::playSoundEffect("tone", 0.0f);
        ASSERT_EQ(id, 0);
        const float pitch = sourceFloat(id, AL_PITCH);
        EXPECT_GE(pitch, 0.9f - 1e-6f);
        EXPECT_LE(pitch, 1.1f + 1e-6f);
        // The range reaches 0.1 either way, so twenty draws that all stay within 0.0001 of 1 mean
        // that no variation was applied.
        varied = varied || std::fabs(pitch - 1.0f) > 1e-4f;
        SoundManager::stopSoundEffect(id);
    }
    EXPECT_TRUE(varied) << "twenty random pitches were all 1";

    ASSERT_EQ(SoundManager::playSoundEffect("tone", 1.3f), 0);
    EXPECT_FLOAT_EQ(sourceFloat(0, AL_PITCH), 1.3f);
    // "tone" still holds source 0, so this effect goes to 1.
    ASSERT_EQ(SoundManager::playSoundEffect("click", 0.0f), 1);
    EXPECT_FLOAT_EQ(sourceFloat(1, AL_PITCH), 1.0f) << "no range: pitch 0 plays at 1";
}

TEST_F(SoundEffectPoolTest, PitchesThatAreNotAboveZeroOrNotFinitePlayAtOne)
{
    const float inf = std::numeric_limits<float>::infinity();
    // OpenAL accepts only pitches above zero, so such values have to be replaced before they reach
    // the source; the checkError() at the end would show one that got through.
    const float pitches[] = {std::nanf(""), inf, -inf, -0.5f, -0.0f};
    for (float pitch : pitches) {
        const int id = SoundManager::playSoundEffect("tone", pitch);
        ASSERT_EQ(id, 0) << pitch;
        // The tolerance below is 0 for everything but -0.0, so those pitches must play at exactly
        // 1 in spite of the range that "tone" has.
        const float played = sourceFloat(id, AL_PITCH);
        // -0.0 equals 0 and so takes a random pitch within the range.
        EXPECT_NEAR(played, 1.0f, pitch == 0.0f ? 0.1f + 1e-6f : 0.0f) << pitch;
        SoundManager::stopSoundEffect(id);
    }
    EXPECT_FALSE(SoundManager::checkError());
}

TEST_F(SoundEffectPoolTest, VolumesAreClampedAndNotANumberGivesTheDefault)
{
    // Values below 0 become 0 and values above 1 become 1. NaN cannot be ordered against either
    // limit and falls back to the full volume of 1.
    const struct { float set; float stored; } cases[] = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 1.0f}, {0.0f, 0.0f},
    };
    // A playing source must follow each change at once, not only from its next play.
    ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
    for (const auto& c : cases) {
        SoundManager::setSoundEffectVolume(c.set);
        EXPECT_EQ(SoundManager::getSoundEffectVolume(), c.stored) << c.set;
        EXPECT_EQ(sourceFloat(0, AL_GAIN), c.stored) << c.set;
        EXPECT_EQ(sourceFloat(9, AL_GAIN), c.stored) << "idle sources take the volume too";
        SoundManager::setMusicVolume(c.set);
        EXPECT_EQ(SoundManager::getMusicVolume(), c.stored) << c.set;
    }
    EXPECT_FALSE(SoundManager::checkError());
}

TEST_F(SoundEffectPoolTest, ALoopingEffectReportsOneStopWhenStopped)
{
    const int id = SoundManager::playSoundEffect("hum", 1.0f);
    ASSERT_EQ(id, 0);
    // The condition never holds, so updates run for the whole time, past the half second that
    // a440.ogg lasts. Had the loop ended, update would have reported a stop.
    audiotest::updateUntil([] { return false; }, 700);  // longer than the file
    EXPECT_EQ(sourceState(id), AL_PLAYING);
    EXPECT_TRUE(stops.isEmpty());
    SoundManager::stopSoundEffect(id);
    // Neither the second stop nor the update after it may report again: the effect is already
    // known as stopped.
    SoundManager::stopSoundEffect(id);
    SoundManager::update(0.01f);
    EXPECT_EQ(stops, QList<int>({0}));
    EXPECT_EQ(sourceState(id), AL_STOPPED);
    // OpenAL refuses to delete a buffer that is still attached to a source, so a stopped source
    // that kept its buffer would block unloading the cache.
    EXPECT_EQ(sourceInt(id, AL_BUFFER), 0) << "a stopped source holds no buffer";
}

TEST_F(SoundEffectPoolTest, AnEffectThatEndsByItselfIsReportedByUpdate)
{
    ASSERT_EQ(SoundManager::playSoundEffect("click", 1.0f), 0);
    // The end of a sound is noticed only by polling in update; without these calls the effect
    // would never be reported as stopped.
    EXPECT_TRUE(audiotest::updateUntil([this] { return !stops.isEmpty(); }));
    EXPECT_EQ(stops, QList<int>({0}));
    EXPECT_EQ(effect(0)->getState(), OpenALSoundEffect::Stopped);
}

TEST_F(SoundEffectPoolTest, PauseAllAndResumeAllTakeEverySource)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), i);
    // Paused on its own first, to show that pausing all copes with a source already paused, and
    // that resuming all starts this one again too, with no memory of the separate pause.
    SoundManager::pauseSoundEffect(1);
    SoundManager::pauseAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sourceState(i), AL_PAUSED) << i;
    EXPECT_EQ(sourceState(3), AL_INITIAL) << "idle sources are left alone";
    SoundManager::resumeAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sourceState(i), AL_PLAYING) << i;

    SoundManager::pauseSoundEffect(2);
    EXPECT_EQ(sourceState(2), AL_PAUSED);
    SoundManager::resumeSoundEffect(2);
    EXPECT_EQ(sourceState(2), AL_PLAYING);
    EXPECT_TRUE(stops.isEmpty());
}

TEST_F(SoundEffectPoolTest, IndicesOutOfRangeAreIgnored)
{
    ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
    // The pool has members 0 to 9, so 10 is the first index past its end.
    for (int id : {-1, 10, 1000}) {
        SoundManager::stopSoundEffect(id);
        SoundManager::pauseSoundEffect(id);
        SoundManager::resumeSoundEffect(id);
    }
    EXPECT_EQ(sourceState(0), AL_PLAYING);
    EXPECT_TRUE(stops.isEmpty());
}

TEST_F(SoundEffectPoolTest, StopAllStopsEveryPlayingOrPausedSourceOnce)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), i);
    // A paused source still counts as in use, so stopping all has to report it beside the two
    // playing ones.
    SoundManager::pauseSoundEffect(2);
    SoundManager::stopAllSoundEffects();
    EXPECT_EQ(stops, QList<int>({0, 1, 2}));
}

TEST_F(SoundEffectPoolTest, APlayingDescriptionCannotBeRemoved)
{
    ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
    EXPECT_FALSE(SoundManager::removeSoundEffectInfo("hum"));
    // Paused or playing, the source still refers to the description, and deleting it would leave
    // that reference dangling. Only a stop frees it for removal.
    SoundManager::pauseSoundEffect(0);
    EXPECT_FALSE(SoundManager::removeSoundEffectInfo("hum"));
    EXPECT_TRUE(SoundManager::hasSoundEffect("hum"));
    SoundManager::stopSoundEffect(0);
    EXPECT_TRUE(SoundManager::removeSoundEffectInfo("hum"));
}

TEST_F(SoundEffectPoolTest, UnloadingACacheStopsItsPlayingSourcesAndDeletesTheirBuffers)
{
    const int looping = SoundManager::playSoundEffect("hum", 1.0f);
    const int paused = SoundManager::playSoundEffect("stereo", 1.0f);
    ASSERT_EQ(looping, 0);
    ASSERT_EQ(paused, 1);
    SoundManager::pauseSoundEffect(paused);
    // The names are taken now because the system has no buffers left to ask once the cache is
    // unloaded.
    const ALuint humBuffer = alBufferOf("sounds/a440.ogg");
    const ALuint stereoBuffer = alBufferOf("sounds/stereo.ogg");
    ASSERT_TRUE(isALBuffer(humBuffer) && isALBuffer(stereoBuffer));

    SoundManager::unloadSoundCache("common");
    // OpenAL deletes a buffer only when no source holds it, so the sources must be stopped and
    // detached before the deletion. The order shows in its result: both buffers gone, one stop for
    // each source, and no error.
    EXPECT_FALSE(isALBuffer(humBuffer)) << "the buffer was leaked";
    EXPECT_FALSE(isALBuffer(stereoBuffer)) << "the buffer was leaked";
    EXPECT_EQ(stops, QList<int>({0, 1}));
    EXPECT_EQ(sourceState(0), AL_STOPPED);
    EXPECT_FALSE(SoundManager::checkError());

    SoundManager::loadSoundCache("common");
    // The source that was stopped by the unload is usable again with the newly decoded buffer.
    EXPECT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
}

TEST_F(SoundEffectPoolTest, RemovingACacheWhilePlayingReleasesItsBuffers)
{
    ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
    const ALuint buffer = alBufferOf("sounds/a440.ogg");
    ASSERT_TRUE(isALBuffer(buffer));
    // Removing takes the same way as unloading: stop the source, report it, then delete the
    // buffer.
    EXPECT_TRUE(SoundManager::removeSoundCache("common"));
    EXPECT_FALSE(isALBuffer(buffer));
    EXPECT_EQ(stops, QList<int>({0}));
}

TEST_F(SoundEffectPoolTest, AnErrorLeftByAnotherCallDoesNotFailAPlay)
{
    // An OpenAL call made behind the back end's back leaves an error pending.
    alSourcef(0xDEADu, AL_GAIN, 1.0f);
    // OpenAL holds on to an error until it is read, so a play that only looked at the error state
    // afterwards would find this one and give up. It has to be taken off before the play and kept,
    // so that the first checkError() still reports it and the second finds nothing.
    const int id = SoundManager::playSoundEffect("hum", 1.0f);
    EXPECT_EQ(id, 0) << "the play took the other call's error for its own";
    EXPECT_EQ(sourceState(0), AL_PLAYING);
    EXPECT_TRUE(SoundManager::checkError()) << "the other call's error is still reported";
    EXPECT_FALSE(SoundManager::checkError());
    SoundManager::stopSoundEffect(id);
    EXPECT_EQ(stops, QList<int>({0}));
}

TEST_F(SoundEffectPoolTest, ErrorsRaisedOnAnotherThreadDoNotFailPlays)
{
    // Written by this thread while the other reads it, hence atomic.
    std::atomic<bool> done{false};
    QThread* other = QThread::create([&done] {
        while (!done)
            OpenALCall::run([] { alSourcef(0xDEADu, AL_GAIN, 1.0f); });
    });
    other->start();
    // The current context and its error state are shared by both threads. A play succeeds in each
    // round only if OpenALCall keeps a call and the reading of its error together, so that an
    // error from the other thread cannot fall in between.
    for (int i = 0; i < 200; ++i) {
        const int id = SoundManager::playSoundEffect("hum", 1.0f);
        ASSERT_EQ(id, 0) << "play " << i;
        SoundManager::stopSoundEffect(id);
    }
    // The order matters: the flag ends the loop, wait() lets the thread finish, and only then may
    // it be deleted, since destroying a running QThread aborts the program.
    done = true;
    other->wait();
    delete other;
    EXPECT_EQ(stops.size(), 200);
}

} // namespace

TEST_F(SoundEffectPoolTest, PausingAllStopsTheDeviceMixingUntilEverythingResumes)
{
    // The device's clock counts the sound it has mixed: frozen while everything is paused,
    // however long that lasts, and moving again once it resumes.
    MusicClock clock;
    // A clock that ran on anything but the device would say nothing about whether the device is
    // mixing.
    ASSERT_TRUE(clock.followsDevice());
    const double start = clock.seconds();
    // The clock has to be seen moving before the pause, or a device that never started would look
    // correctly frozen.
    while (clock.seconds() == start)
        QThread::msleep(1);
    SoundManager::pauseAll();
    const double paused = clock.seconds();
    QThread::msleep(100);
    // Compared exactly: 100 ms of mixing would show clearly, and a stopped device must not have
    // added a single sample.
    EXPECT_EQ(clock.seconds(), paused);
    SoundManager::resumeAll();
    // This wait is the check for resuming: it ends only when the clock has moved on from its
    // paused value.
    while (clock.seconds() == paused)
        QThread::msleep(1);
}

TEST_F(SoundEffectPoolTest, TheDeviceMixesWithoutTheOutputLimiter)
{
    // The limiter costs the mixer more than the mixing while anything plays.
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ASSERT_NE(device, nullptr);
    // Without the extension the query below would have no defined meaning, so its answer could not
    // be trusted.
    ASSERT_EQ(alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"), ALC_TRUE);
    // -1 is neither ALC_TRUE nor ALC_FALSE, so a query that writes nothing fails the test.
    ALCint limiter = -1;
    alcGetIntegerv(device, ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
    EXPECT_EQ(limiter, ALC_FALSE);
}
