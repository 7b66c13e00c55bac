/*
 * Turns a frequency range into a symmetric pitch spread and draws random offsets from it.
 */
#include "engine/audio/SoundEffectInfo.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>

SoundEffectInfo::SoundEffectInfo(const QString& id, const QString& fileName, float frequencyRange,
                                 bool loop)
    : id(id), fileName(fileName), loop(loop)
{
    // A range of 0.5 becomes 0.25, giving offsets from -0.25 to 0.25.
    const float spread = std::isfinite(frequencyRange) ? qBound(-0.25f, frequencyRange, 0.25f) : 0.0f;
    this->frequencyRange.min = -spread;
    this->frequencyRange.max = spread;
}

float SoundEffectInfo::randomFrequencyOffset() const
{
    // The remainder is at most 32766, so u stays below 1.
    const float u = float(std::rand() % 32767) / 32767.0f;
    return frequencyRange.min + u * (frequencyRange.max - frequencyRange.min);
}
