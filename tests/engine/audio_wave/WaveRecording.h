#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A 16-bit PCM wave file as OpenAL Soft's wave writer leaves it, with the measures the tests
// read from it: where sound is, how loud it is and at which frequency a tone runs.
class WaveRecording
{
public:
    // Below this a recording of the tests' tones (which peak at 0.5) counts as silence.
    static constexpr float silence = 0.02f;

    // Reads the file; isValid() tells whether it was a 16-bit PCM wave file.
    explicit WaveRecording(const QString& path);

    bool isValid() const { return valid; }
    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }

    // The first and one past the last sample frame of the first channel whose magnitude
    // exceeds threshold (0..1); both 0 when none does.
    void soundedRange(float threshold, long* first, long* end) const;
    // The length of the sounded range in seconds.
    double soundedSeconds(float threshold) const;
    // Where the sounded range begins and ends, in seconds from the start of the recording.
    double soundStart(float threshold) const;
    double soundEnd(float threshold) const;
    // The part of the recording between two times in seconds (clipped to the recording).
    WaveRecording section(double from, double to) const;
    // The longest run of samples of the first channel at or below threshold within the
    // recording, in seconds.
    double longestQuietStretch(float threshold) const;
    // The largest magnitude of every window of the given length, from the start on.
    std::vector<double> envelope(double windowSeconds) const;
    // The largest magnitude in the sounded range, 0..1.
    double peak(float threshold) const;
    // The frequency in Hz of a steady tone over the middle of the sounded range, counted from
    // its upward zero crossings; 0 without sound.
    double toneFrequency(float threshold) const;

private:
    WaveRecording() = default;
    long frameCount() const { return long(samples.size()) / channelCount; }
    float sample(long frame) const { return float(samples[size_t(frame * channelCount)]) / 32768.0f; }

    bool valid = false;
    int channelCount = 1;
    int rate = 0;
    std::vector<int16_t> samples;
};
