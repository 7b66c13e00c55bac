#pragma once

// The sound back end that the sound targets share, made once per process as the engine makes
// it (SoundManager with an OpenAL back end reading from the pack) and holding the game's sound
// descriptions ("xml/sounds.xml"). OpenAL Soft plays on its null output unless
// ALSOFT_DRIVERS says otherwise: no audio device is needed and nothing is heard. Where no
// device opens all the same, the sound manager stays silent and the targets' calls do nothing.
//
// Targets leave the back end as they found it: whatever caches or buffers an input made are
// deleted before the next input.
class FuzzSound
{
public:
    // Makes the back end on the first call; later calls do nothing.
    static void start();

    // Shuts the back end down; nothing when none was made. FuzzEnvironment::stop calls it.
    static void stop();
};
