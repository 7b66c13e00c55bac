#pragma once

#include <vector>

// Builds sample data from a few primitives: sine tones with a short attack and a decay,
// frequency sweeps and noise bursts, mixed into a buffer of interleaved samples in -1..1.
class SoundSynthesizer
{
public:
    // An empty buffer of the given length, channel count and sample rate.
    SoundSynthesizer(float seconds, int channels, int sampleRate);

    // Adds a sine tone starting at `start` seconds, on every channel; `decay` is the time in
    // seconds over which the tone falls to about a third (0: no decay).
    void addTone(float start, float length, float frequency, float amplitude, float decay = 0.0f);

    // Adds a sine whose frequency moves linearly from `from` to `to` with a slow wobble.
    void addSweep(float start, float length, float from, float to, float amplitude);

    // Adds white noise that falls off over `decay` seconds, darkened by a one-pole low-pass
    // (0: raw noise, towards 1: duller).
    void addNoise(float start, float length, float amplitude, float decay, float dullness);

    // Adds a tone to one channel only (for the stereo music).
    void addToneOnChannel(int channel, float start, float length, float frequency,
                          float amplitude, float decay);

    const std::vector<float>& samples() const { return data; }
    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }

private:
    // The frame range of [start, start + length) clipped to the buffer.
    void frameRange(float start, float length, long* first, long* end) const;
    // A 5 ms attack and a 20 ms release, so that no tone clicks.
    float envelope(long frame, long first, long end) const;

    std::vector<float> data;
    int channelCount;
    int rate;
    long frames;
    unsigned noiseState = 22222u;
};
