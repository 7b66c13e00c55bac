#pragma once

#include "engine/audio/MusicStreamInfo.h"

class MusicStream;

// One request queued for the music thread. The music is kept by value, so a command stays valid
// when its description is deleted before the thread carries it out.
struct MusicCommand
{
    enum Type
    {
        Play = 0,
        Stop = 1,
        StopAll = 2,
        Change = 3,
        Pause = 4,
        Resume = 5,
        Quit = 6,
        PauseAll = 7,
        ResumeAll = 8
    };

    MusicStreamInfo info;
    MusicStream* stream;  // not owned; null for the commands on every stream
    Type type;
    float fadeTime;
    bool fromPack;
};
