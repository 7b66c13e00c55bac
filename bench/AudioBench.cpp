// Audio costs, each against a reference run in the same process:
//   decode      a 10-second 44.1 kHz stereo effect decoded whole through the pack device
//               (PackFileDevice inside a zip pack, as sound caches load it) against ov_fopen
//               reading the same Ogg file from disk;
//   play        playSoundEffect and stopSoundEffect on a warm pool of 10 sources (OpenAL
//               Soft's null device unless ALSOFT_DRIVERS says otherwise).
// The end of the run prints the pack decode's time over ov_fopen's (1.00: as fast).
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/SoundManager.h"
#include "OggVorbisEncoder.h"
#include "SoundSynthesizer.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <string>
#include <vector>

namespace {

// Both decode loops read in pieces of this size, so their times differ by the decoder and its
// source rather than by the request size.
constexpr int chunkBytes = 4096;

// Ten seconds of stereo chords, different on each side.
QByteArray tenSecondStereo()
{
    // Five bars of two seconds fill the ten seconds. The second channel plays 1.5 times the first
    // one's root, so the bar on 220 Hz has 330 Hz on the other side and the two channels carry
    // different signals.
    SoundSynthesizer sound(10.0f, 2, 44100);
    const float roots[] = {220.0f, 261.63f, 196.0f, 174.61f, 246.94f};
    for (int bar = 0; bar < 5; ++bar) {
        sound.addToneOnChannel(0, 2.0f * float(bar), 2.0f, roots[bar], 0.3f, 1.0f);
        sound.addToneOnChannel(1, 2.0f * float(bar), 2.0f, roots[bar] * 1.5f, 0.2f, 1.0f);
        sound.addNoise(2.0f * float(bar), 0.2f, 0.2f, 0.05f, 0.7f);
    }
    return OggVorbisEncoder::encode(sound.samples(), 2, 44100);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too. The file closes on return, so the bytes are flushed
    // before the archiver reads them.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the effect ("sounds/effect.ogg") with its description and cache files into the
// folder's content/ and packs them into pack.zip.
bool makePack(const QTemporaryDir& folder, const QByteArray& ogg)
{
    QDir(folder.path()).mkpath("content/sounds");
    QDir(folder.path()).mkpath("content/xml");
    const QString content = folder.filePath("content/");
    if (!writeFile(content + "sounds/effect.ogg", ogg)
        || !writeFile(content + "xml/sounds.xml",
                      "<doc><sound_effect id=\"effect\" file_name=\"sounds/effect.ogg\" "
                      "frequency_range=\"0.1\" /></doc>")
        || !writeFile(content + "xml/sound_cache.xml",
                      "<doc><cache id=\"bench\"><sound_effect id=\"effect\" /></cache></doc>"))
        return false;
    QProcess tar;
    // Entry names in the archive are relative to this folder, which makes them "sounds/effect.ogg"
    // and "xml/sounds.xml", the paths that are opened later.
    tar.setWorkingDirectory(content);
    tar.start(QStandardPaths::findExecutable("cmake"),
              {"-E", "tar", "cf", folder.filePath("pack.zip"), "--format=zip", "sounds", "xml"});
    // A program that can't start, one still running after 30 seconds and a non-zero exit code all
    // give false.
    return tar.waitForFinished(30000) && tar.exitCode() == 0;
}

void decodeThroughPack(benchmark::State& state)
{
    // Kept outside the loop because clear() leaves the capacity in place: only the first
    // iterations of a run pay for growing the buffer.
    std::vector<char> samples;
    char chunk[chunkBytes];
    for (auto _ : state) {
        samples.clear();
        OggVorbisFile file;
        if (!file.open("sounds/effect.ogg", true)) {
            state.SkipWithError("the pack file did not open");
            return;
        }
        long bytes = 0;
        // A read may return less than a whole chunk, so just the returned count is appended. Zero
        // and negative results both end the loop.
        while ((bytes = file.read(chunk, chunkBytes)) > 0)
            samples.insert(samples.end(), chunk, chunk + bytes);
        benchmark::DoNotOptimize(samples.data());
    }
    // The size of the last decode, shown so that both decoders can be seen to do equal work:
    // 441,000 stereo frames of 16-bit samples make 1,764,000 bytes.
    state.counters["bytes"] = double(samples.size());
}

void decodeWithFopen(benchmark::State& state, const std::string& path)
{
    std::vector<char> samples;
    char chunk[chunkBytes];
    for (auto _ : state) {
        samples.clear();
        OggVorbis_File file;
        if (ov_fopen(path.c_str(), &file) != 0) {
            state.SkipWithError("ov_fopen failed");
            return;
        }
        int section = 0;
        long bytes = 0;
        // The arguments ask for little-endian, 2-byte, signed samples.
        while ((bytes = ov_read(&file, chunk, chunkBytes, 0, 2, 1, &section)) > 0)
            samples.insert(samples.end(), chunk, chunk + bytes);
        // Closes the file that ov_fopen opened and frees the decoder's memory. Each iteration
        // opens its own, so each must clear it.
        ov_clear(&file);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["bytes"] = double(samples.size());
}

void playOnWarmPool(benchmark::State& state)
{
    // This untimed play keeps first-use work out of the loop; a result other than 0 skips the
    // benchmark.
    if (SoundManager::playSoundEffect("effect", 0.0f) != 0) {
        state.SkipWithError("no audio device, or the effect did not load");
        return;
    }
    SoundManager::stopAllSoundEffects();
    for (auto _ : state) {
        // Each sound is stopped before the next one starts, so the loop itself never has more than
        // one playing.
        const int id = SoundManager::playSoundEffect("effect", 0.0f);
        SoundManager::stopSoundEffect(id);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Must come before SoundManager::init, because OpenAL Soft reads the variable when it chooses
    // its back-end.
    if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS"))
        qputenv("ALSOFT_DRIVERS", "null");
    if (PHYSFS_init(argv[0]) == 0)
        return 1;

    // Holds both the mounted pack and the loose Ogg file, so it has to outlive the benchmarks. It
    // is deleted when main returns, after PHYSFS_deinit has closed the archive.
    QTemporaryDir folder;
    if (!makePack(folder, tenSecondStereo())
        || PHYSFS_mount(QFile::encodeName(folder.filePath("pack.zip")).constData(), nullptr, 1) == 0)
        return 1;
    SoundManager::init(false, 10, 0, true);
    // The order matters: the cache file refers to the effect by the id that sounds.xml defines,
    // and "bench" is the cache declared in sound_cache.xml.
    SoundManager::loadSoundInfos("xml/sounds.xml");
    SoundManager::loadSoundCaches("xml/sound_cache.xml");
    SoundManager::loadSoundCache("bench");

    const std::string diskPath = QFile::encodeName(folder.filePath("content/sounds/effect.ogg")).toStdString();
    benchmark::RegisterBenchmark("Decode/PackDevice", decodeThroughPack)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Decode/ov_fopen", decodeWithFopen, diskPath)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Play/WarmPool", playOnWarmPool)
        ->Unit(benchmark::kMicrosecond)->UseRealTime();

    RatioReporter reporter;
    // The two benchmark names must equal the registered ones above.
    reporter.compareTimes({"decode 10 s stereo", "Decode/PackDevice", "pack", "Decode/ov_fopen",
                           "ov_fopen", "ms", 2, 3});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SoundManager::shutdown();
    PHYSFS_deinit();
    return 0;
}
