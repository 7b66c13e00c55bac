/*
 * Encodes interleaved samples into a complete Ogg Vorbis stream in memory and can save it to a
 * file. The data goes from analysis blocks to packets to pages, and finished pages are appended to
 * one byte array. The order is fixed: set up the state, write the headers, submit the samples,
 * mark the end, flush the rest. One state object holds the library structures and releases them on
 * every return path.
 */
#include "OggVorbisEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The libvorbis and libogg state of one encoding, released on destruction.
struct EncoderState
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Tells the destructor whether the other four structures were set up; info is initialised in
    // the constructor and always cleared.
    bool analysing = false;

    EncoderState() { vorbis_info_init(&info); }
    ~EncoderState()
    {
        if (analysing) {
            // The release runs in reverse order of the setup, since the block refers to the dsp
            // state and that to the info.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
};

void appendPage(QByteArray* out, const ogg_page& page)
{
    // The page points into memory of the ogg stream that later calls reuse, so its bytes are
    // copied at once.
    out->append(reinterpret_cast<const char*>(page.header), int(page.header_len));
    out->append(reinterpret_cast<const char*>(page.body), int(page.body_len));
}

// Moves every finished block through the analysis into the stream, appending full pages.
void drainBlocks(EncoderState* s, QByteArray* out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&s->dsp, &s->block) == 1) {
        // No packet is asked for here, because the bitrate manager takes the block and hands out
        // the packets below.
        vorbis_analysis(&s->block, nullptr);
        vorbis_bitrate_addblock(&s->block);
        while (vorbis_bitrate_flushpacket(&s->dsp, &packet)) {
            ogg_stream_packetin(&s->stream, &packet);
            // A page comes out only when enough data has gathered; the remainder waits in the
            // stream for later packets or the final flush.
            while (ogg_stream_pageout(&s->stream, &page))
                appendPage(out, page);
        }
    }
}

void writeHeaders(EncoderState* s, QByteArray* out)
{
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&s->dsp, &s->comment, &header, &comments, &codebooks);
    // Decoders expect the three headers in exactly this order.
    ogg_stream_packetin(&s->stream, &header);
    ogg_stream_packetin(&s->stream, &comments);
    ogg_stream_packetin(&s->stream, &codebooks);
    ogg_page page;
    // Flushing forces out even a partly filled page, so that the audio starts on a page of its
    // own.
    while (ogg_stream_flush(&s->stream, &page))
        appendPage(out, page);
}

void submitSamples(EncoderState* s, const std::vector<float>& interleaved, int channels,
                   QByteArray* out)
{
    constexpr long blockFrames = 4096;
    // Only whole frames are encoded: 7 values in 2 channels make 3 frames, and the last value is
    // left out.
    const long frames = long(interleaved.size() / size_t(channels));
    for (long start = 0; start < frames; start += blockFrames) {
        // The last block takes what remains: 10000 frames go in as 4096, 4096 and 1808.
        const long count = std::min(blockFrames, frames - start);
        float** buffer = vorbis_analysis_buffer(&s->dsp, int(count));
        // The encoder wants one array per channel, so the samples are taken apart: in stereo,
        // frame 3 of channel 1 is value 7.
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = std::clamp(interleaved[size_t((start + i) * channels + c)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&s->dsp, int(count));
        drainBlocks(s, out);
    }
    // A count of zero marks the end of the stream and releases the blocks still held back, hence
    // the second drain. Empty input comes straight here.
    vorbis_analysis_wrote(&s->dsp, 0);
    drainBlocks(s, out);
}

} // namespace

QByteArray OggVorbisEncoder::encode(const std::vector<float>& interleaved, int channels,
                                    int sampleRate, float quality)
{
    // Testing the channels first also keeps submitSamples from dividing by zero.
    if (channels < 1 || channels > 255 || sampleRate <= 0)
        return QByteArray();
    EncoderState state;
    if (vorbis_encode_init_vbr(&state.info, channels, sampleRate, quality) != 0)
        return QByteArray();
    vorbis_comment_init(&state.comment);
    vorbis_analysis_init(&state.dsp, &state.info);
    vorbis_block_init(&state.dsp, &state.block);
    ogg_stream_init(&state.stream, 0x4f73);
    // Set only after all four structures are initialised, so that a refusal above clears the info
    // alone.
    state.analysing = true;

    QByteArray out;
    writeHeaders(&state, &out);
    submitSamples(&state, interleaved, channels, &out);
    ogg_page page;
    while (ogg_stream_flush(&state.stream, &page))
        appendPage(&out, page);
    return out;
}

bool OggVorbisEncoder::write(const QString& path, const std::vector<float>& interleaved,
                             int channels, int sampleRate, float quality)
{
    const QByteArray bytes = encode(interleaved, channels, sampleRate, quality);
    // A refused encoding returns before the folder or file is touched, so an existing file keeps
    // its content.
    if (bytes.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
