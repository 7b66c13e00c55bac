#include "FuzzSound.h"

#include "engine/audio/SoundManager.h"

#include <QtGlobal>

namespace {

// Two effect sources: a target plays at most one effect at a time.
constexpr unsigned effectSources = 2;
constexpr unsigned musicStreams = 1;

bool started = false;

} // namespace

void FuzzSound::start()
{
    if (started)
        return;
    started = true;
    if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS"))
        qputenv("ALSOFT_DRIVERS", "null");
    SoundManager::init(false, effectSources, musicStreams, true);
    SoundManager::loadSoundInfos("xml/sounds.xml");
}

void FuzzSound::stop()
{
    if (!started)
        return;
    started = false;
    SoundManager::shutdown();
}
