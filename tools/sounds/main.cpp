// Synthesises the sample game's sounds and writes them as Ogg Vorbis files below the folder
// given on the command line ("sounds/object_found.ogg"). Effects are mono at 44.1 kHz; the two
// music loops are stereo at 22.05 kHz.
#include "OggVorbisEncoder.h"
#include "SoundSynthesizer.h"

#include <QString>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

constexpr int effectRate = 44100;
constexpr int musicRate = 22050;

// Three rising notes start 0.1 s apart and ring on together; each is shortened by its own start,
// so all end with the buffer at 0.5 s.
SoundSynthesizer objectFound()
{
    SoundSynthesizer s(0.5f, 1, effectRate);
    const float notes[] = {660.0f, 880.0f, 1320.0f};
    for (int i = 0; i < 3; ++i)
        s.addTone(0.1f * float(i), 0.5f - 0.1f * float(i), notes[i], 0.3f, 0.15f);
    return s;
}

// With a decay of half the length, the tone has fallen to about 0.14 of its level at the end,
// where the release takes it to zero.
SoundSynthesizer blip(float length, float frequency)
{
    SoundSynthesizer s(length, 1, effectRate);
    s.addTone(0.0f, length, frequency, 0.5f, length / 2);
    return s;
}

SoundSynthesizer lockedDoor()
{
    SoundSynthesizer s(0.4f, 1, effectRate);
    // Two thuds: the first tone ends at 0.15 s, before the second starts at 0.18 s. The noise dies
    // away faster than the tone and so marks the onset.
    for (float start : {0.0f, 0.18f}) {
        s.addTone(start, 0.15f, 110.0f, 0.5f, 0.05f);
        s.addNoise(start, 0.1f, 0.4f, 0.03f, 0.8f);
    }
    return s;
}

SoundSynthesizer doorOpen()
{
    SoundSynthesizer s(0.7f, 1, effectRate);
    s.addSweep(0.0f, 0.7f, 200.0f, 350.0f, 0.35f);
    s.addNoise(0.0f, 0.7f, 0.1f, 0.5f, 0.6f);
    return s;
}

SoundSynthesizer walkingThroughDoor()
{
    SoundSynthesizer s(0.9f, 1, effectRate);
    // The bursts sound slightly different from each other because the noise generator runs on from
    // one to the next.
    for (float start : {0.0f, 0.3f, 0.6f})
        s.addNoise(start, 0.2f, 0.6f, 0.04f, 0.9f);
    return s;
}

SoundSynthesizer objectPlaced()
{
    SoundSynthesizer s(0.3f, 1, effectRate);
    s.addTone(0.0f, 0.3f, 440.0f, 0.3f, 0.1f);
    s.addTone(0.0f, 0.3f, 660.0f, 0.2f, 0.1f);
    return s;
}

SoundSynthesizer barrelBreak()
{
    SoundSynthesizer s(0.6f, 1, effectRate);
    s.addNoise(0.0f, 0.6f, 0.8f, 0.15f, 0.5f);
    s.addTone(0.0f, 0.3f, 90.0f, 0.4f, 0.08f);
    return s;
}

SoundSynthesizer levelVictory()
{
    SoundSynthesizer s(1.3f, 1, effectRate);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // The first three notes hold their level and overlap the next by 0.05 s. The last starts at
    // 0.45 s and fades over 0.85 s, filling the 1.3 s buffer exactly.
    for (int i = 0; i < 4; ++i)
        s.addTone(0.15f * float(i), i == 3 ? 0.85f : 0.2f, notes[i], 0.3f, i == 3 ? 0.4f : 0.0f);
    return s;
}

// A loop of slow chords: each bar a root on the left and its fifth and tenth on the right.
SoundSynthesizer menuMusic()
{
    SoundSynthesizer s(16.0f, 2, musicRate);
    const float roots[] = {220.0f, 174.61f, 261.63f, 196.0f};
    // Eight bars of 2 s fill the 16 s, so the four roots are played twice. Every tone ends with
    // its bar, which lets the end of the loop meet its start in silence.
    for (int bar = 0; bar < 8; ++bar) {
        const float root = roots[bar % 4];
        const float start = 2.0f * float(bar);
        s.addToneOnChannel(0, start, 2.0f, root, 0.25f, 1.2f);
        s.addToneOnChannel(1, start, 2.0f, root * 1.5f, 0.18f, 1.2f);
        // The tenth enters half a second late and is shorter by as much, so it still ends with the
        // bar.
        s.addToneOnChannel(1, start + 0.5f, 1.5f, root * 2.52f, 0.12f, 0.8f);
    }
    return s;
}

// A loop of quick arpeggios over a bass line.
SoundSynthesizer ingameMusic()
{
    SoundSynthesizer s(12.0f, 2, musicRate);
    const float steps[] = {1.0f, 1.25f, 1.5f, 2.0f};
    const float roots[] = {196.0f, 220.0f, 174.61f, 164.81f};
    // 48 beats of 0.25 s make 12 s; changing the beat length or count means changing the buffer
    // length too.
    for (int beat = 0; beat < 48; ++beat) {
        const float root = roots[beat / 12];
        // Beats alternate between left and right while the four steps climb a chord to the octave.
        // Beat 5, for example, plays 196 * 2 * 1.25 = 490 Hz on the right at 1.25 s.
        s.addToneOnChannel(beat % 2, 0.25f * float(beat), 0.25f, root * 2.0f * steps[beat % 4],
                           0.15f, 0.1f);
        // The bass note lasts four beats, so each one ends as the next begins.
        if (beat % 4 == 0)
            s.addTone(0.25f * float(beat), 1.0f, root / 2.0f, 0.2f, 0.5f);
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_sounds <output folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + "/sounds/";
    // The names become the file names. Storing functions means that each sound is only built when
    // the loop reaches it.
    const std::pair<const char*, std::function<SoundSynthesizer()>> sounds[] = {
        {"object_found", objectFound},
        {"default_menu_click", [] { return blip(0.06f, 1000.0f); }},
        {"locked_door", lockedDoor},
        {"door_open", doorOpen},
        {"walking_through_door", walkingThroughDoor},
        {"object_placed", objectPlaced},
        {"click_popup", [] { return blip(0.08f, 1500.0f); }},
        {"barrel_break", barrelBreak},
        {"level_victory", levelVictory},
        {"menu_music", menuMusic},
        {"ingame_music", ingameMusic},
    };
    // A failed file does not stop the rest from being written, but the exit code still reports it
    // as 1; wrong usage gives 2.
    bool failed = false;
    for (const auto& [name, make] : sounds) {
        const SoundSynthesizer sound = make();
        const QString path = root + name + ".ogg";
        if (!OggVorbisEncoder::write(path, sound.samples(), sound.channels(), sound.sampleRate())) {
            std::fprintf(stderr, "generate_sounds: cannot write %s\n", qPrintable(path));
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
