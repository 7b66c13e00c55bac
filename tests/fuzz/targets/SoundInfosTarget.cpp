// A sound description file, read into the tables of effect and music descriptions as the sound
// back end reads one.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/audio/MusicStreamInfo.h"
#include "engine/audio/SoundEffectInfo.h"
#include "engine/audio/SoundXmlHandler.h"

OSTREL_FUZZ_TARGET(sound_infos)
{
    NamedTable<SoundEffectInfo> effects;
    NamedTable<MusicStreamInfo> music;
    SoundXmlHandler reader(&effects, &music);
    reader.parse(FuzzEnvironment::packFile(data), true, false);
}
