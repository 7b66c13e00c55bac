// An Ogg Vorbis sound from the pack, decoded to its end as a sound buffer is filled.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/audio/OggVorbisFile.h"

OSTREL_FUZZ_TARGET(ogg_effect)
{
    OggVorbisFile file;
    if (!file.open(FuzzEnvironment::packFile(data, "sound.ogg"), true))
        return;
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) > 0) {
    }
}
