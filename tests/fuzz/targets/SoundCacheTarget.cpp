// A sound file of a sound cache: the cache "fuzz", whose one effect names the input, is read,
// loaded (the input decoded into an audio buffer, as every effect of a cache is), its effect
// played and stopped, and the cache unloaded and deleted, as the game loads its caches and
// plays their effects.
#include "FuzzEnvironment.h"
#include "FuzzSound.h"
#include "FuzzTargetRegistry.h"

#include "engine/audio/SoundManager.h"

namespace {

const char* const effectId = "fuzz_effect";
const char* const effectDescription =
    "<sounds><sound_effect id=\"fuzz_effect\" file_name=\"fuzz/effect.ogg\" /></sounds>";
const char* const cacheFile =
    "<caches><cache id=\"fuzz\"><sound_effect id=\"fuzz_effect\" /></cache></caches>";

} // namespace

OSTREL_FUZZ_TARGET(sound_cache)
{
    FuzzSound::start();
    if (!SoundManager::hasSoundEffect(effectId))
        SoundManager::loadSoundInfos(FuzzEnvironment::packFile(effectDescription, "effect.xml"));
    FuzzEnvironment::packFile(data, "effect.ogg");
    SoundManager::loadSoundCaches(FuzzEnvironment::packFile(cacheFile, "cache.xml"));
    SoundManager::loadSoundCache("fuzz");
    SoundManager::stopSoundEffect(SoundManager::playSoundEffect(effectId, 0.0f));
    SoundManager::removeSoundCache("fuzz");
}
