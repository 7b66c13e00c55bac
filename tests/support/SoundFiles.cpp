#include "support/SoundFiles.h"

#include "OggVorbisEncoder.h"
#include "SoundSynthesizer.h"

QByteArray toneOgg(float frequency, float seconds, int channels, int sampleRate, float amplitude)
{
    SoundSynthesizer sound(seconds, channels, sampleRate);
    sound.addTone(0.0f, seconds, frequency, amplitude);
    return OggVorbisEncoder::encode(sound.samples(), channels, sampleRate);
}

QByteArray silenceOgg(float seconds, int channels, int sampleRate)
{
    const SoundSynthesizer sound(seconds, channels, sampleRate);
    return OggVorbisEncoder::encode(sound.samples(), channels, sampleRate, -0.1f);
}
