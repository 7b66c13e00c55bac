/*
 * Generates samples and encodes them as Ogg Vorbis in memory: plain tones and silence come from
 * SoundSynthesizer, loop tones from a directly computed sine.
 */
#include "support/SoundFiles.h"

#include "OggVorbisEncoder.h"
#include "SoundSynthesizer.h"

#include <cmath>
#include <vector>

QByteArray toneOgg(float frequency, float seconds, int channels, int sampleRate, float amplitude)
{
    SoundSynthesizer sound(seconds, channels, sampleRate);
    sound.addTone(0.0f, seconds, frequency, amplitude);
    return OggVorbisEncoder::encode(sound.samples(), channels, sampleRate);
}

QByteArray loopToneOgg(float frequency, float seconds, int sampleRate, float amplitude)
{
    std::vector<float> samples(size_t(std::lround(seconds * float(sampleRate))));
    // The phase starts at zero: at 441 Hz and 44100 samples a second a period is 100 samples, so a
    // buffer of 4410 holds 44.1 periods and one of 4400 joins cleanly.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2.0 * M_PI * frequency * double(i) / sampleRate));
    return OggVorbisEncoder::encode(samples, 1, sampleRate);
}

QByteArray silenceOgg(float seconds, int channels, int sampleRate)
{
    const SoundSynthesizer sound(seconds, channels, sampleRate);
    return OggVorbisEncoder::encode(sound.samples(), channels, sampleRate, -0.1f);
}
