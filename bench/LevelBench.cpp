// The sample game's own frames: loads done.yay as the game does and, for each level that the
// content's worlds list, enters it through the game's state machine (scene, particles and the
// in-level interface, built as the game builds them) and times
// - a frame of the level, drawn through the render facade on the software Direct3D 9 device
//   with one drawing thread a core ("Level/<level>") and with one ("LevelOneThread/<level>"),
//   against QPainter and pixman drawing the very quads that frame drew ("QPainter/<level>",
//   "pixman/<level>"), recorded once from the device's draw calls (FrameRecorder), and against
//   the same quads drawn straight on a device of their own, without the render facade, with
//   one drawing thread a core ("DeviceReplay/<level>") and with one
//   ("DeviceReplayOneThread/<level>"), and those quads drawn once a refresh at 60 Hz with the
//   thread asleep between, as the game draws, with the processor time of a frame in the whole
//   process as the counter cpu_ms ("PacedReplay/<level>", "PacedReplayOneThread/<level>");
// - entering the level, from the request to the first frame shown ("Enter/<level>"), against
//   reading and decoding the images of the level's sprite caches alone ("Decode/<level>").
// The frame is the level as it stands after its fade-in and a second of play; the clock of the
// game is driven by the benchmark, so every run draws the same frame. The end of the run
// prints each subject's rate over the references', the engine's time over the device's alone,
// one thread's time over all threads' and each entry's time over the decoding's
// (RatioReporter).
#include "BenchEnvironment.h"
#include "DeviceFrameReplayer.h"
#include "FrameRecorder.h"
#include "PainterFrameReplayer.h"
#include "PixmanFrameReplayer.h"
#include "RatioReporter.h"
#include "engine/Mage.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Helpers.h"
#include "engine/render/D3D9RenderSystem.h"
#include "engine/render/RenderManager.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteInfo.h"
#include "platform/display/FramePacer.h"
#include "engine/render/SpriteManager.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"
#include "game/content/World.h"
#include "game/flow/Game.h"
#include "game/level/Level.h"
#include "game/level/LevelObjectLoaders.h"
#include "game/level/LevelObjectWrappers.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DrawQueue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

using namespace bench;

namespace {

const QSize frameSize(1024, 768);

// What the benchmarks of one level use: the quads of its frame and the images it reads.
struct LevelData
{
    RecordedFrame frame;
    QStringList images;
};

// The game's clock, moved only by the benchmark.
qint64 clockNanoseconds = 0;
qint64 gameClock()
{
    return clockNanoseconds;
}

// One frame of the engine (update and draw) after the clock moved by the milliseconds.
void tick(double milliseconds)
{
    clockNanoseconds += qint64(milliseconds * 1e6);
    Mage::instance()->tick();
}

IDirect3DDevice9* device()
{
    return static_cast<D3D9RenderSystem*>(RenderManager::getRenderSystem())->getDevice();
}

// The level shown, settled (faded in and played for a second), or empty.
QString settledLevel;

// Leaves whatever is shown for the title menu, as the game leaves a level for a menu (once
// the level's fade-in, which holds requests back, has ended).
bool showTitle()
{
    settledLevel.clear();
    if (!Game::setState(Game::MenuState, QStringLiteral("title")))
        return false;
    for (int i = 0; i < 40 && Game::currentState() != Game::MenuState; ++i)
        tick(50);
    tick(16);
    return Game::currentState() == Game::MenuState && !Game::getLevel();
}

// Requests the level and runs the game's frames until the frame that shows it first is
// presented and drawn; whether it was.
bool enterLevel(const QString& id)
{
    settledLevel.clear();
    if (!Game::setState(Game::LevelState, id))
        return false;
    for (int i = 0; i < 4 && !Game::getLevel(); ++i)
        tick(16);
    device()->lastPresentedFrame();
    return Game::getLevel() && Game::getLevel()->getLevelEntry()->id() == id;
}

// Shows the level as it stands after its fade-in and a second of play at 60 frames a second.
bool showSettled(const QString& id)
{
    if (settledLevel == id)
        return true;
    if (!showTitle() || !enterLevel(id))
        return false;
    tick(1000);
    for (int i = 0; i < 60; ++i)
        tick(1000.0 / 60);
    settledLevel = id;
    return true;
}

// The image and alpha-mask files of the sprites that the level's own sprite caches loaded.
QStringList levelImages(const QString& id)
{
    QStringList files;
    for (const QString& cacheId : {id, id + QStringLiteral("_extra")}) {
        const SpriteCache* cache = SpriteManager::getCache(cacheId);
        if (!cache || !SpriteManager::isCacheLoaded(cacheId))
            continue;
        for (const QString& sprite : cache->getLoadedSprites()) {
            const SpriteInfo* info = SpriteManager::getSpriteInfo(sprite);
            for (uint frame = 0; info && frame < info->getNumFrames(); ++frame)
                for (const QString& file : {info->getFrameFileName(frame), info->getFrameAlphaMaskName(frame)})
                    if (!file.isEmpty() && !files.contains(file))
                        files << file;
        }
    }
    return files;
}

void levelFrames(benchmark::State& state, QString id, int threads)
{
    DrawQueue::setThreadCount(threads);
    if (!showSettled(id)) {
        state.SkipWithError("the level was not shown");
        return;
    }
    for (auto _ : state)
        RenderManager::render(0.0f);
    device()->lastPresentedFrame();
    RatioReporter::countFrames(state);
    DrawQueue::setThreadCount(0);
}

template <class Replayer>
void referenceFrames(benchmark::State& state, const RecordedFrame* frame)
{
    Replayer replayer(*frame, frameSize);
    for (auto _ : state) {
        replayer.draw();
        benchmark::DoNotOptimize(replayer.frame().constBits());
    }
    RatioReporter::countFrames(state);
}

void deviceReplayFrames(benchmark::State& state, const RecordedFrame* frame, int threads)
{
    DrawQueue::setThreadCount(threads);
    {
        DeviceFrameReplayer replayer(*frame, frameSize);
        for (auto _ : state)
            replayer.draw();
        replayer.frame();
    }
    RatioReporter::countFrames(state);
    DrawQueue::setThreadCount(0);
}

// The processor time of the whole process so far, every thread's, in seconds.
double processSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The frame drawn once a refresh at 60 Hz with the thread asleep between, as the game draws
// its frames; the counter cpu_ms is the processor time of a frame in the whole process, what
// the drawing threads cost with their waking and their spinning for work.
void pacedReplayFrames(benchmark::State& state, const RecordedFrame* frame, int threads)
{
    DrawQueue::setThreadCount(threads);
    double seconds = 0.0;
    {
        DeviceFrameReplayer replayer(*frame, frameSize);
        FramePacer refreshes;
        replayer.draw();
        const double start = processSeconds();
        for (auto _ : state) {
            replayer.draw();
            refreshes.tickAndWait();
        }
        replayer.frame();
        seconds = processSeconds() - start;
    }
    const auto frames = std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["cpu_ms"] = 1000.0 * seconds / double(frames);
    DrawQueue::setThreadCount(0);
}

void entering(benchmark::State& state, QString id)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool left = showTitle();
        state.ResumeTiming();
        if (!left || !enterLevel(id)) {
            state.SkipWithError("the level was not entered");
            return;
        }
    }
}

void decoding(benchmark::State& state, const QStringList* images)
{
    for (auto _ : state)
        for (const QString& file : *images) {
            std::unique_ptr<QImage> image(loadImage(file, true));
            benchmark::DoNotOptimize(image.get());
        }
}

// Makes the game as the program does, with one new player who has seen every story step (so
// that entering a level shows the level), and the game's clock driven by tick().
bool startGame(int& argc, char** argv, const QString& dataPath)
{
    if (!Mage::create(argc, argv, QStringLiteral("none"), RenderManager::Direct3D9, 10, 2,
                      QStringLiteral("none"), true))
        return false;
    if (PHYSFS_mount(QFile::encodeName(gamePack(argv[0])).constData(), nullptr, 1) == 0)
        return false;
    OptionsStore::create();
    if (!RenderManager::createWindow(DisplaySettings(frameSize.width(), frameSize.height(), 32, false), nullptr))
        return false;
    Mage::config()->setDataPath(dataPath);
    if (!Mage::loadResources(true))
        return false;
    registerLevelObjectLoaders();
    registerLevelObjectWrappers();
    Game::create();
    Game::setState(Game::NoState, QString());
    auto* profile = new PlayerProfile(QStringLiteral("bench"));
    OptionsStore::addProfile(profile);
    OptionsStore::setCurrentProfile(profile->id());
    profile->initLevelProgress();
    for (const StoryElement* element : GameData::storyElements())
        profile->addCompletedStoryElement(*element);
    FrameClock::setTimeSource(gameClock);
    return true;
}

void stopGame()
{
    FrameClock::setTimeSource(nullptr);
    Game::destroy();
    OptionsStore::destroy();
    Mage::unloadResources();
    Mage::shutdown();
}

// The levels of every world of the content, in world order.
QStringList contentLevels()
{
    QStringList levels;
    for (const QString& worldId : GameData::worldIds())
        if (const World* world = GameData::world(worldId))
            levels << world->levelIds();
    return levels;
}

// The number of pixels in which a colour channel of the two frames differs by more than 2.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += std::abs(qRed(rowA[x]) - qRed(rowB[x])) > 2
                     || std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) > 2
                     || std::abs(qBlue(rowA[x]) - qBlue(rowB[x])) > 2;
    }
    return count;
}

// Shows the level once to record its frame and list its images, and prints what the frame drew
// and how many of its pixels each reference draws otherwise (with OSTREL_LEVEL_FRAMES_DIR set,
// the three frames are saved there as <level>_device.png, _qpainter.png and _pixman.png);
// false when the level cannot be shown.
bool examine(const QString& id, LevelData* data)
{
    if (!showSettled(id))
        return false;
    data->images = levelImages(id);
    {
        FrameRecorder recorder(device(), &data->frame);
        RenderManager::render(0.0f);
    }
    const QImage drawn = device()->lastPresentedFrame().copy();
    PainterFrameReplayer painter(data->frame, frameSize);
    painter.draw();
    PixmanFrameReplayer pixman(data->frame, frameSize);
    pixman.draw();
    DeviceFrameReplayer replay(data->frame, frameSize);
    replay.draw();
    std::printf("%-12s %4zu quads (%d plain copies, %d other draws) of %3zu textures, %3lld images; "
                "pixels unlike the engine's: QPainter %d, pixman %d, device replay %d\n",
                qPrintable(id), data->frame.quads.size(), painter.plainCopies(),
                data->frame.skippedDraws, data->frame.textures.size(),
                static_cast<long long>(data->images.size()), differingPixels(drawn, painter.frame()),
                differingPixels(drawn, pixman.frame()), differingPixels(drawn, replay.frame()));
    const QByteArray folder = qgetenv("OSTREL_LEVEL_FRAMES_DIR");
    if (!folder.isEmpty()) {
        const QDir dir(QFile::decodeName(folder));
        drawn.save(dir.filePath(id + "_device.png"));
        painter.frame().save(dir.filePath(id + "_qpainter.png"));
        pixman.frame().save(dir.filePath(id + "_pixman.png"));
    }
    return true;
}

void registerLevel(const std::string& name, const QString& id, const LevelData& data,
                   RatioReporter& reporter)
{
    benchmark::RegisterBenchmark(("Level/" + name).c_str(), levelFrames, id, 0)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("LevelOneThread/" + name).c_str(), levelFrames, id, 1)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("QPainter/" + name).c_str(), referenceFrames<PainterFrameReplayer>, &data.frame)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("pixman/" + name).c_str(), referenceFrames<PixmanFrameReplayer>, &data.frame)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("DeviceReplay/" + name).c_str(), deviceReplayFrames, &data.frame, 0)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("DeviceReplayOneThread/" + name).c_str(), deviceReplayFrames, &data.frame, 1)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("PacedReplay/" + name).c_str(), pacedReplayFrames, &data.frame, 0)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("PacedReplayOneThread/" + name).c_str(), pacedReplayFrames, &data.frame, 1)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("Enter/" + name).c_str(), entering, id)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("Decode/" + name).c_str(), decoding, &data.images)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    reporter.compareTimes({"facade " + name + ", one thread", "LevelOneThread/" + name, "engine",
                           "DeviceReplayOneThread/" + name, "device alone", "ms", 3, 2});
    reporter.compareTimes({"facade " + name + ", all threads", "Level/" + name, "engine",
                           "DeviceReplay/" + name, "device alone", "ms", 3, 2});
    reporter.compareTimes({"threads " + name, "LevelOneThread/" + name, "one thread",
                           "Level/" + name, "all threads", "ms", 3, 2});
    reporter.compareTimes({"enter " + name, "Enter/" + name, "enter", "Decode/" + name,
                           "decode its images", "ms", 2, 2});
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    useHeadlessDefaults();
    // The player file goes to a folder of this run.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    if (PHYSFS_init(argv[0]) == 0)
        return 1;
    if (!startGame(argc, argv, dataHome.path())) {
        std::fprintf(stderr, "level_bench: the game did not start with done.yay\n");
        return 1;
    }

    RatioReporter reporter;
    std::map<QString, LevelData> levels;
    for (const QString& id : contentLevels()) {
        LevelData& data = levels[id];
        if (!examine(id, &data)) {
            std::fprintf(stderr, "level_bench: the level %s was not shown\n", qPrintable(id));
            continue;
        }
        registerLevel(id.toStdString(), id, data, reporter);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    stopGame();
    PHYSFS_deinit();
    return 0;
}
