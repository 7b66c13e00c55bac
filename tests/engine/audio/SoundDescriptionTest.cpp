// Sound description and cache files read through the sound manager from a real test pack.
#include "AudioFixture.h"

#include "engine/audio/SoundCacheXmlHandler.h"
#include "engine/audio/SoundEffectInfo.h"

#include <algorithm>
#include <cmath>

namespace {

using SoundDescriptionTest = AudioTest;

// Most tests use the result without a null check, so an id passed here has to be described in the
// test pack, or the test crashes instead of failing.
SoundEffectInfo* info(const QString& id)
{
    return SoundManager::system()->getSoundEffectInfo(id);
}

TEST_F(SoundDescriptionTest, ReadsEffectsAndMusicInFileOrderFirstDefinitionWinning)
{
    // The whole list is compared, so this checks the order and also that a repeated id is not
    // listed twice.
    EXPECT_EQ(SoundManager::getSoundEffectIds(),
              QStringList({"tone", "hum", "click", "one_second", "stereo", "surround", "garbage",
                           "missing", "no_file", "wide", "quarter", "negative", "late",
                           "shared_a", "shared_b"}));
    ASSERT_NE(info("tone"), nullptr);
    EXPECT_EQ(info("tone")->getFileName(), "sounds/a440.ogg");
    EXPECT_FALSE(info("tone")->isLooping());
    // A range is written as lower end, then upper end: a value of 0.1 becomes -0.1 to 0.1.
    EXPECT_EQ(info("tone")->getFrequencyRange(), (FloatRange{-0.1f, 0.1f}));
    EXPECT_TRUE(info("hum")->isLooping());
    EXPECT_TRUE(info("no_file")->getFileName().isEmpty());
    EXPECT_FALSE(SoundManager::hasSoundEffect("nested"));

    EXPECT_EQ(SoundManager::getMusicStreamIds(), QStringList({"menu"}));
    const MusicStreamInfo* menu = SoundManager::system()->getMusicStreamInfo("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getFileName(), "sounds/stereo.ogg");
    EXPECT_TRUE(menu->isLooping());
}

TEST_F(SoundDescriptionTest, FrequencyRangesOutsideAQuarterGiveNoVariation)
{
    // The range is built as minus the value to plus the value. So 0.25 is still accepted, a
    // negative value of -0.1 gives the ends swapped as {0.1, -0.1}, and a value of 0 gives {-0.0,
    // 0.0}, where the sign of the zero makes no difference to the comparison.
    const struct { const char* id; FloatRange range; } cases[] = {
        {"wide", {-0.0f, 0.0f}},
        {"quarter", {-0.25f, 0.25f}},
        {"negative", {0.1f, -0.1f}},
        {"click", {-0.0f, 0.0f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(info(c.id)->getFrequencyRange(), c.range) << c.id;

    // Values the reader never passes on are kept in range by the description itself.
    EXPECT_EQ(SoundEffectInfo("x", "f", 0.4f, false).getFrequencyRange(), (FloatRange{-0.25f, 0.25f}));
    // NaN compares false with everything, so it needs handling of its own beside the cut to a
    // quarter; it ends as no variation.
    EXPECT_EQ(SoundEffectInfo("x", "f", NAN, false).getFrequencyRange(), (FloatRange{0.0f, 0.0f}));
}

TEST_F(SoundDescriptionTest, RandomOffsetsSpreadOverTheWholeRange)
{
    // The spread is the size of the range whichever way round its ends are, so "negative" must
    // vary as much as "tone". "wide" lost its range when read and must not vary at all.
    const struct { const char* id; float spread; } cases[] = {
        {"tone", 0.1f}, {"negative", 0.1f}, {"quarter", 0.25f}, {"wide", 0.0f},
    };
    for (const auto& c : cases) {
        // Both starting values lie beyond any offset allowed here (at most 0.25 either way), so
        // the first draw replaces them both.
        float lowest = 1.0f;
        float highest = -1.0f;
        for (int i = 0; i < 500; ++i) {
            const float offset = info(c.id)->randomFrequencyOffset();
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
        // 500 uniform draws all missing the outer twentieth at one end: under 1 in 10^11.
        EXPECT_GE(lowest, -c.spread) << c.id;
        EXPECT_LE(highest, c.spread) << c.id;
        // For a spread of 0.1 the lowest draw must reach -0.09. That outer 0.01 is a twentieth of
        // the 0.2 wide range, and 0.95 to the power of 500 is about 7 in 10^12. For a spread of 0
        // the four checks together demand offsets of exactly 0.
        EXPECT_LE(lowest, -c.spread * 0.9f) << c.id;
        EXPECT_GE(highest, c.spread * 0.9f) << c.id;
    }
}

TEST_F(SoundDescriptionTest, ReadsCachesFirstOfAnIdWinningAndMembersOnce)
{
    EXPECT_EQ(SoundManager::getSoundCacheIds(),
              QStringList({"common", "later", "broken", "nothing_known", "shared_a", "shared_b"}));
    EXPECT_TRUE(SoundManager::hasSoundCache("later"));
    EXPECT_FALSE(SoundManager::hasSoundCache("unknown"));
    EXPECT_FALSE(SoundManager::isSoundCacheLoaded("common"));

    // The members as read, straight from the reader.
    NamedTable<SoundCache> caches;
    // The reader fills this local table, so the caches that the manager already holds are not
    // touched by the second parse.
    SoundCacheXmlHandler reader(&caches, SoundManager::system());
    ASSERT_TRUE(reader.parse("xml/sound_cache.xml", true, false));
    // "unknown" stays a member of "common" although no effect of that id is described: the reader
    // keeps ids as written, and only loading or playing finds out that they lead nowhere.
    const struct { const char* cache; QStringList members; } cases[] = {
        {"common", {"tone", "hum", "click", "one_second", "stereo", "unknown"}},
        {"later", {"late"}},
        {"broken", {"surround", "garbage", "missing", "no_file"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(caches.contains(c.cache)) << c.cache;
        EXPECT_EQ(caches.value(c.cache)->getEffectIds(), c.members) << c.cache;
    }
}

// Damaged description and cache files, each read by a manager of its own from a pack of its
// own: what was read before the damage stays, and nothing crashes or plays.
TEST(DamagedSoundFilesTest, ReadWhatTheyCanAndPlayNothingTheyCannot)
{
    // Each case gives the two files and what must survive them. In "cut off", cache "d" counts
    // although its element never closes, because it is listed once its opening tag has been read.
    // In "unknown, repeated and misplaced ids", the first "c" holds only the unknown "x"; the
    // second "c" with the valid "a" is dropped, so "a" is described but never gets a buffer and
    // nothing is playable. Nested caches such as "inner" are not listed either.
    const struct {
        const char* name;
        QByteArray sounds;  // null: no such file in the pack
        // Null and empty differ here too: QByteArray() leaves the file out of the pack, while ""
        // puts in a file of zero bytes.
        QByteArray caches;
        // The expected ids, in file order. An effect without a file name is still listed, one with
        // a missing or empty id is not.
        QStringList effectIds;
        QStringList musicIds;
        QStringList cacheIds;
        QStringList playable;  // the effects that play once every cache is loaded
    } cases[] = {
        {"missing files", QByteArray(), QByteArray(), {}, {}, {}, {}},
        {"empty files", "", "", {}, {}, {}, {}},
        {"not XML", "OggS\x01\x02", "\xff\xfe<<<", {}, {}, {}, {}},
        {"cut off",
         "<doc><sound_effect id=\"a\" file_name=\"sounds/tone.ogg\" /><sound_eff",
         "<doc><cache id=\"c\"><sound_effect id=\"a\" /></cache><cache id=\"d\"><sou",
         {"a"}, {}, {"c", "d"}, {"a"}},
        {"missing attributes",
         "<doc><sound_effect /><sound_effect file_name=\"sounds/tone.ogg\" />"
         "<sound_effect id=\"\" file_name=\"sounds/tone.ogg\" /><sound_effect id=\"a\" />"
         "<music_stream /><music_stream id=\"m\" /></doc>",
         "<doc><cache><sound_effect id=\"a\" /></cache><cache id=\"\" />"
         "<cache id=\"c\"><sound_effect /><sound_effect id=\"\" /></cache></doc>",
         {"a"}, {"m"}, {"c"}, {}},
        {"unknown, repeated and misplaced ids",
         "<doc><sound_effect id=\"a\" file_name=\"sounds/tone.ogg\" />"
         "<sound_effect id=\"a\" file_name=\"sounds/none.ogg\" /></doc>",
         "<doc><sound_effect id=\"a\" /><cache id=\"c\"><sound_effect id=\"x\">"
         "<cache id=\"inner\" /></sound_effect><cache id=\"c\" /></cache>"
         "<cache id=\"c\"><sound_effect id=\"a\" /></cache><cache id=\"d\" /></doc>",
         {"a"}, {}, {"c", "d"}, {}},
        {"files that are not sound",
         "<doc><sound_effect id=\"empty\" file_name=\"sounds/empty.ogg\" />"
         "<sound_effect id=\"text\" file_name=\"sounds/text.ogg\" />"
         "<sound_effect id=\"gone\" file_name=\"sounds/gone.ogg\" />"
         "<sound_effect id=\"folder\" file_name=\"sounds\" /></doc>",
         "<doc><cache id=\"c\"><sound_effect id=\"empty\" /><sound_effect id=\"text\" />"
         "<sound_effect id=\"gone\" /><sound_effect id=\"folder\" /></cache></doc>",
         {"empty", "text", "gone", "folder"}, {}, {"c"}, {}},
    };
    // A plain TEST has no AudioTest fixture behind it, so it has to choose the null device itself,
    // before the first init, and pair each init with a shutdown.
    useOpenALNullDevice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // sounds/none.ogg and sounds/gone.ogg are left out on purpose, and "sounds" exists only as
        // a folder, which the last case names as if it were a file.
        QMap<QString, QByteArray> files = {{"sounds/tone.ogg", toneOgg(440.0f, 0.1f)},
                                           {"sounds/empty.ogg", QByteArray()},
                                           {"sounds/text.ogg", "just some text"}};
        // isNull() and not isEmpty(), or the "empty files" case would turn into a second "missing
        // files" case.
        if (!c.sounds.isNull())
            files.insert("xml/sounds.xml", c.sounds);
        if (!c.caches.isNull())
            files.insert("xml/sound_cache.xml", c.caches);
        // Declared before init and destroyed at the end of the pass, so the files stay mounted
        // until the manager has shut down.
        MountedPack pack(files);
        ASSERT_TRUE(pack.isMounted());
        ASSERT_TRUE(SoundManager::init(false, 10, 2, true));
        ASSERT_TRUE(SoundManager::isInitialised());
        SoundManager::loadSoundInfos("xml/sounds.xml");
        SoundManager::loadSoundCaches("xml/sound_cache.xml");
        EXPECT_EQ(SoundManager::getSoundEffectIds(), c.effectIds);
        EXPECT_EQ(SoundManager::getMusicStreamIds(), c.musicIds);
        EXPECT_EQ(SoundManager::getSoundCacheIds(), c.cacheIds);
        for (const QString& cache : c.cacheIds) {
            SoundManager::loadSoundCache(cache);
            // Loaded means that the members were gone through, not that any of them has a buffer.
            EXPECT_TRUE(SoundManager::isSoundCacheLoaded(cache));
        }
        for (const QString& effect : c.effectIds) {
            // A play returns the index of its source, or -1 when refused, so "not below 0" must
            // agree with membership in the list of playable effects.
            EXPECT_EQ(SoundManager::playSoundEffect(effect, 0.0f) >= 0, c.playable.contains(effect))
                << effect.toStdString();
        }
        // The 0.1 s tone may still be playing. It is stopped so that the next pass starts with a
        // new manager and nothing left over.
        SoundManager::stopAllSoundEffects();
        SoundManager::shutdown();
    }
}

TEST_F(SoundDescriptionTest, LoadingACacheDecodesEachDistinctFileOnce)
{
    SoundManager::loadSoundCache("common");
    EXPECT_TRUE(SoundManager::isSoundCacheLoaded("common"));
    SoundSystem* system = SoundManager::system();
    // "tone" and "hum" both use a440.ogg, so the five known members of the cache need only four
    // buffers.
    for (const char* file : {"sounds/a440.ogg", "sounds/click.ogg", "sounds/one_second.ogg",
                             "sounds/stereo.ogg"})
        EXPECT_NE(system->getBuffer(file), nullptr) << file;
    // This file belongs to the cache "later", which has not been loaded.
    EXPECT_EQ(system->getBuffer("sounds/late.ogg"), nullptr);
    // 0.5 s + 0.05 s + 1 s mono and 0.5 s stereo at 44.1 kHz, 16 bits.
    EXPECT_EQ(SoundManager::getMemoryUsage(), 44100 + 4410 + 88200 + 88200);

    // A second load changes nothing; an unload of a cache not loaded does nothing.
    SoundManager::loadSoundCache("common");
    SoundManager::unloadSoundCache("later");
    // The sum is 224910 bytes; decoding or counting the files a second time would show up as twice
    // that.
    EXPECT_EQ(SoundManager::getMemoryUsage(), 44100 + 4410 + 88200 + 88200);

    SoundManager::unloadSoundCache("common");
    EXPECT_FALSE(SoundManager::isSoundCacheLoaded("common"));
    // Unloading gives back all the memory, including the file that two members share, which is
    // released once.
    EXPECT_EQ(SoundManager::getMemoryUsage(), 0);
}

TEST_F(SoundDescriptionTest, ACacheOfUnreadableFilesLoadsNoBufferButCountsAsLoaded)
{
    // One cache has members whose files cannot be used, the other names nothing that is known;
    // neither keeps its cache from being marked as loaded.
    for (const char* id : {"broken", "nothing_known"}) {
        SoundManager::loadSoundCache(id);
        EXPECT_TRUE(SoundManager::isSoundCacheLoaded(id)) << id;
    }
    EXPECT_EQ(SoundManager::getMemoryUsage(), 0);
    // A file that failed to decode leaves no buffer behind, and without a buffer a play is refused
    // with -1.
    for (const char* id : {"surround", "garbage", "missing", "no_file"})
        EXPECT_EQ(SoundManager::playSoundEffect(id, 1.0f), -1) << id;
}

TEST_F(SoundDescriptionTest, AnEffectPlaysOnlyOnceItsCacheIsLoaded)
{
    // Playing never decodes a file on demand. The refusal also takes no source: the play after
    // loading still gets index 0.
    EXPECT_EQ(SoundManager::playSoundEffect("late", 1.0f), -1);
    SoundManager::loadSoundCache("later");
    EXPECT_EQ(SoundManager::playSoundEffect("late", 1.0f), 0);
}

TEST_F(SoundDescriptionTest, CachesSharingAFileReleaseItForBoth)
{
    SoundManager::loadSoundCache("shared_a");
    SoundManager::loadSoundCache("shared_b");
    // Buffers are kept per file, with no count of the caches using them. Unloading one cache
    // therefore deletes the shared buffer while the other cache is still marked as loaded, and its
    // effect falls silent.
    SoundManager::unloadSoundCache("shared_a");
    EXPECT_EQ(SoundManager::playSoundEffect("shared_b", 1.0f), -1);
    // Loading either cache decodes the file again. The effect finds its buffer by file name, so
    // "shared_b" plays without its own cache being reloaded.
    SoundManager::loadSoundCache("shared_a");
    EXPECT_EQ(SoundManager::playSoundEffect("shared_b", 1.0f), 0);
}

TEST_F(SoundDescriptionTest, RemovingCachesAndDescriptions)
{
    SoundManager::loadSoundCache("common");
    // Removing a loaded cache unloads it first, which is why the memory in use is 0 afterwards. A
    // second removal finds nothing and returns false.
    EXPECT_TRUE(SoundManager::removeSoundCache("common"));
    EXPECT_FALSE(SoundManager::hasSoundCache("common"));
    EXPECT_FALSE(SoundManager::removeSoundCache("common"));
    EXPECT_EQ(SoundManager::getMemoryUsage(), 0);
    EXPECT_TRUE(SoundManager::removeSoundCache("later")) << "a cache that is not loaded";
    EXPECT_FALSE(SoundManager::hasSoundCache("later"));
    SoundManager::loadSoundCache("later");
    EXPECT_FALSE(SoundManager::isSoundCacheLoaded("later")) << "a removed cache does not load";

    // Works because "wide" is not playing; a description in use by a source is refused, as the
    // pool tests show.
    EXPECT_TRUE(SoundManager::removeSoundEffectInfo("wide"));
    EXPECT_FALSE(SoundManager::hasSoundEffect("wide"));
    EXPECT_FALSE(SoundManager::removeSoundEffectInfo("wide"));
    EXPECT_TRUE(SoundManager::removeMusicStreamInfo("menu"));
    EXPECT_FALSE(SoundManager::hasMusicStream("menu"));
    EXPECT_FALSE(SoundManager::removeMusicStreamInfo("menu"));
}

TEST_F(SoundDescriptionTest, BuffersLoadOnceAndUnloadOnlyWhatExists)
{
    SoundSystem* system = SoundManager::system();
    EXPECT_FALSE(system->unloadBuffer("sounds/a440.ogg"));
    EXPECT_TRUE(system->loadBuffer("sounds/a440.ogg", true));
    SoundBuffer* first = system->getBuffer("sounds/a440.ogg");
    EXPECT_TRUE(system->loadBuffer("sounds/a440.ogg", true));
    // The same pointer shows that the second load kept the existing buffer, so whoever holds it is
    // not left with a deleted one.
    EXPECT_EQ(system->getBuffer("sounds/a440.ogg"), first);
    // The two levels answer differently: the system's loadBuffer returns true for a file it
    // already holds, while the buffer's own load returns false once it is loaded.
    EXPECT_FALSE(first->load(true)) << "a loaded buffer does not load again";
    EXPECT_EQ(first->getSize(), 44100);
    EXPECT_TRUE(system->unloadBuffer("sounds/a440.ogg"));
    EXPECT_EQ(system->getBuffer("sounds/a440.ogg"), nullptr);

    // Unloading a file without a buffer leaves the others; a later load decodes it again.
    ASSERT_TRUE(system->loadBuffer("sounds/click.ogg", true));
    EXPECT_FALSE(system->unloadBuffer("sounds/a440.ogg"));
    EXPECT_NE(system->getBuffer("sounds/click.ogg"), nullptr);
    EXPECT_TRUE(system->loadBuffer("sounds/a440.ogg", true));
    EXPECT_EQ(SoundManager::getMemoryUsage(), 4410 + 44100);
    // A failed load must not leave an empty buffer in the table, or later calls would take the
    // file for loaded.
    EXPECT_FALSE(system->loadBuffer("sounds/missing.ogg", true));
    EXPECT_EQ(system->getBuffer("sounds/missing.ogg"), nullptr);
}

} // namespace
