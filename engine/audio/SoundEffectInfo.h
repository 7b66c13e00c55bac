#pragma once

#include "engine/core/Vectors.h"

#include <QString>

// The description of one sound effect: the Ogg Vorbis file it plays, whether it loops and the
// spread of the random pitch it is given when played with pitch 0.
class SoundEffectInfo
{
public:
    // frequencyRange f is clamped to -0.25..0.25 (not a finite number counts as 0); the pitch
    // offsets then lie between -f and f, the larger end first for a negative f.
    SoundEffectInfo(const QString& id, const QString& fileName, float frequencyRange, bool loop);

    const QString& getId() const { return id; }
    const QString& getFileName() const { return fileName; }
    const FloatRange& getFrequencyRange() const { return frequencyRange; }
    bool isLooping() const { return loop; }

    // min + (rand() % 32767) / 32767 * (max - min), from the C random generator.
    float randomFrequencyOffset() const;

private:
    QString id;
    QString fileName;
    FloatRange frequencyRange;
    bool loop;
};
