/*
 * Mixes tones, sweeps and noise into one interleaved buffer that starts out silent. Each sound has
 * its seconds turned into a clipped frame range, is shaped by the shared envelope and then added
 * to what is there, so sounds can overlap. Nothing limits the sum, so overlapping amplitudes need
 * headroom.
 */
#include "SoundSynthesizer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double twoPi = 6.283185307179586;
}

SoundSynthesizer::SoundSynthesizer(float seconds, int channels, int sampleRate)
    : channelCount(channels), rate(sampleRate), frames(long(seconds * float(sampleRate)))
{
    data.assign(size_t(frames * channels), 0.0f);
}

// A start beyond the buffer gives an empty range, since the end is never clamped below the first
// frame.
void SoundSynthesizer::frameRange(float start, float length, long* first, long* end) const
{
    *first = std::clamp(long(start * float(rate)), 0L, frames);
    *end = std::clamp(long((start + length) * float(rate)), *first, frames);
}

// The smaller ramp wins: at 44100 Hz the attack takes 220.5 frames and the release 882. The
// release counts back from the clipped end, so a sound cut short by the buffer still fades out.
float SoundSynthesizer::envelope(long frame, long first, long end) const
{
    const float attack = float(frame - first) / (0.005f * float(rate));
    const float release = float(end - frame) / (0.020f * float(rate));
    return std::min({1.0f, attack, release});
}

void SoundSynthesizer::addTone(float start, float length, float frequency, float amplitude,
                               float decay)
{
    for (int c = 0; c < channelCount; ++c)
        addToneOnChannel(c, start, length, frequency, amplitude, decay);
}

void SoundSynthesizer::addToneOnChannel(int channel, float start, float length, float frequency,
                                        float amplitude, float decay)
{
    long first, end;
    frameRange(start, length, &first, &end);
    for (long i = first; i < end; ++i) {
        const double t = double(i - first) / rate;
        const double fall = decay > 0.0f ? std::exp(-t / decay) : 1.0;
        data[size_t(i * channelCount + channel)] += float(
            amplitude * fall * envelope(i, first, end) * std::sin(twoPi * frequency * t));
    }
}

void SoundSynthesizer::addSweep(float start, float length, float from, float to, float amplitude)
{
    long first, end;
    frameRange(start, length, &first, &end);
    double phase = 0.0;
    for (long i = first; i < end; ++i) {
        const double t = double(i - first) / rate;
        const double frequency = from + (to - from) * t / length + 12.0 * std::sin(twoPi * 7.0 * t);
        // The phase is summed frame by frame because the frequency changes; multiplying the
        // current frequency by t would bend the pitch.
        phase += twoPi * frequency / rate;
        const float value = float(amplitude * envelope(i, first, end) * std::sin(phase));
        for (int c = 0; c < channelCount; ++c)
            data[size_t(i * channelCount + c)] += value;
    }
}

// The decay must be above zero, as the fall divides by it.
void SoundSynthesizer::addNoise(float start, float length, float amplitude, float decay,
                                float dullness)
{
    long first, end;
    frameRange(start, length, &first, &end);
    float filtered = 0.0f;
    for (long i = first; i < end; ++i) {
        // The state carries over between calls, so successive bursts differ, while each new
        // synthesizer repeats the same sequence.
        noiseState = noiseState * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 give 0 to just under 2, shifted to -1 to just under 1.
        const float white = float(noiseState >> 8) / float(1u << 23) - 1.0f;
        filtered = dullness * filtered + (1.0f - dullness) * white;
        const double t = double(i - first) / rate;
        const float value = float(amplitude * std::exp(-t / decay) * envelope(i, first, end) * filtered);
        for (int c = 0; c < channelCount; ++c)
            data[size_t(i * channelCount + c)] += value;
    }
}
