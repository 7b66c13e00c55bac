#pragma once

#include <QByteArray>

// Real Ogg Vorbis files for the audio tests, encoded at run time with the sound generator's
// encoder.

// A sine tone of the given frequency and peak amplitude (0..1) on every channel.
QByteArray toneOgg(float frequency, float seconds, int channels = 1, int sampleRate = 44100,
                   float amplitude = 0.5f);

// A sine tone that starts and ends at full amplitude, without the short rise and fall of
// toneOgg: with a whole number of periods, played in a loop it joins without a step.
QByteArray loopToneOgg(float frequency, float seconds, int sampleRate = 44100,
                       float amplitude = 0.5f);

// Silence of the given length, which Vorbis packs into very few bytes.
QByteArray silenceOgg(float seconds, int channels = 1, int sampleRate = 44100);
