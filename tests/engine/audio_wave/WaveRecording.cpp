/*
 * Loads a RIFF wave file into 16-bit samples and measures sound in them. The constructor walks the
 * chunks once and sets valid last; from then on the measures read the samples without changing
 * them. soundedRange is the base of soundedSeconds, soundStart, soundEnd, peak and toneFrequency,
 * while envelope and longestQuietStretch run over the whole recording. Levels come from the first
 * channel, but section copies whole frames with their other channels.
 */
#include "WaveRecording.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

WaveRecording::WaveRecording(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // The header takes 12 bytes: "RIFF", a 4-byte size that is not read here, and "WAVE". The
    // first chunk follows at byte 12.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return;
    bool format16 = false;
    for (int pos = 12; pos + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const int body = pos + 8;
        // The writer may leave the data size open while writing; take what is there.
        const int length = int(std::min<qint64>(size, bytes.size() - body));
        if (id == "fmt " && length >= 16) {
            channelCount = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            rate = int(qFromLittleEndian<quint32>(bytes.constData() + body + 4));
            format16 = qFromLittleEndian<quint16>(bytes.constData() + body + 14) == 16;
        } else if (id == "data") {
            // The resize drops an odd last byte, so the copy below takes whole samples that fit
            // the vector.
            samples.resize(size_t(length / 2));
            std::memcpy(samples.data(), bytes.constData() + body, samples.size() * 2);
        }
        // RIFF chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at
        // 26, not 25.
        pos = body + length + (length & 1);
    }
    valid = format16 && channelCount > 0 && rate > 0;
}

void WaveRecording::soundedRange(float threshold, long* first, long* end) const
{
    const long frames = frameCount();
    *first = *end = 0;
    for (long i = 0; i < frames; ++i) {
        // An end of 0 means nothing has been found yet, which is unambiguous because a found frame
        // sets it to at least 1.
        if (std::fabs(sample(i)) > threshold) {
            if (*end == 0)
                *first = i;
            *end = i + 1;
        }
    }
}

double WaveRecording::soundedSeconds(float threshold) const
{
    long first, end;
    soundedRange(threshold, &first, &end);
    return double(end - first) / rate;
}

double WaveRecording::soundStart(float threshold) const
{
    long first, end;
    soundedRange(threshold, &first, &end);
    return double(first) / rate;
}

double WaveRecording::soundEnd(float threshold) const
{
    long first, end;
    soundedRange(threshold, &first, &end);
    return double(end) / rate;
}

WaveRecording WaveRecording::section(double from, double to) const
{
    WaveRecording part;
    part.valid = valid;
    part.channelCount = channelCount;
    part.rate = rate;
    const long first = std::clamp(long(from * rate), 0L, frameCount());
    // The lower bound is first, so a to before from gives an empty section instead of a reversed
    // range.
    const long end = std::clamp(long(to * rate), first, frameCount());
    part.samples.assign(samples.begin() + first * channelCount,
                        samples.begin() + end * channelCount);
    return part;
}

double WaveRecording::longestQuietStretch(float threshold) const
{
    long longest = 0, run = 0;
    for (long i = 0; i < frameCount(); ++i) {
        run = std::fabs(sample(i)) > threshold ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return double(longest) / rate;
}

std::vector<double> WaveRecording::envelope(double windowSeconds) const
{
    // At least one frame a window, or the loop below would not advance.
    const long window = std::max(1L, long(windowSeconds * rate));
    std::vector<double> peaks;
    for (long start = 0; start < frameCount(); start += window) {
        double largest = 0.0;
        for (long i = start; i < std::min(start + window, frameCount()); ++i)
            largest = std::max(largest, double(std::fabs(sample(i))));
        peaks.push_back(largest);
    }
    return peaks;
}

double WaveRecording::peak(float threshold) const
{
    long first, end;
    soundedRange(threshold, &first, &end);
    double largest = 0.0;
    for (long i = first; i < end; ++i)
        largest = std::max(largest, double(std::fabs(sample(i))));
    return largest;
}

double WaveRecording::toneFrequency(float threshold) const
{
    long first, end;
    soundedRange(threshold, &first, &end);
    // Leaves out a fifth at both ends, where a tone may be starting or fading: of 1000 sounded
    // frames the middle 600 remain.
    const long margin = (end - first) / 5;
    long firstCrossing = -1, lastCrossing = -1, crossings = 0;
    for (long i = first + margin + 1; i < end - margin; ++i) {
        if (sample(i - 1) < 0.0f && sample(i) >= 0.0f) {
            if (firstCrossing < 0)
                firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    // A period needs two crossings; this also keeps the divisor below from being 0.
    if (crossings < 2)
        return 0.0;
    // N crossings span N - 1 periods: 11 crossings over 1000 frames at 44100 Hz give 10 * 44100 /
    // 1000 = 441 Hz.
    return double(crossings - 1) * rate / double(lastCrossing - firstCrossing);
}
