// The particle runtime at its two costs:
//   Update/100000  one update of 100,000 live particles at a fixed step of 1/60 s, each moved
//                  by a newtonian affector and animated by a looping colour and rotation
//                  affector (aim: within 4 ms on one core);
//   Draw/10000     a whole 1024 x 768 frame of 10,000 blended 32 x 32 particles drawn through
//                  the render facade on the software Direct3D 9 device.
// Each reports the time per update or frame and the particles handled per second.
#include "SoftwareDeviceWindow.h"
#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/NewtonianAffectorInfo.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/RotationAffectorInfo.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureManager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;

// A system description of one emitter holding count particles that start together over the
// whole frame and live for ever; with the texture when one is named, and the three affectors
// when animated.
std::unique_ptr<ParticleSystemInfo> makeEffect(uint count, const QString& texture, bool animated)
{
    auto info = std::make_unique<ParticleSystemInfo>("bench");
    auto* emitter = new EmitterInfo(info.get());
    info->addEmitter(emitter);
    auto* particle = new ParticleInfo(emitter);
    emitter->addParticle(particle);
    particle->setSpawnAmount(UIntRange{count, count});
    particle->setSpawnMax(count);
    particle->setInitialPosition(Float4{0, 0, float(frameWidth), float(frameHeight)});
    particle->setColour(Float4{1.0f, 0.9f, 0.6f, 0.8f});
    if (!texture.isEmpty())
        particle->setTexture(texture);
    if (!animated)
        return info;
    auto* motion = new NewtonianAffectorInfo(particle);
    motion->setSpeed(FloatRange{10, 100});
    motion->setDirection(FloatRange{0, 360});
    motion->setAcceleration(Float2{0, 20});
    particle->addAffector(motion);
    auto* colour = new ColourAffectorInfo(particle);
    colour->setActionType(ACTION_LOOP);
    colour->setTimerType(TIMER_FIXED);
    colour->setTimerValue(2.0f);
    colour->setEndColour(Float4{1, 0.5f, 0.2f, 0});
    particle->addAffector(colour);
    auto* rotation = new RotationAffectorInfo(particle);
    rotation->setActionType(ACTION_LOOP);
    rotation->setTimerType(TIMER_FIXED);
    rotation->setTimerValue(1.0f);
    rotation->setEndAngle(360.0f);
    particle->addAffector(rotation);
    return info;
}

QImage makeStar()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QRadialGradient gradient(16, 16, 16);
    gradient.setColorAt(0, QColor(255, 255, 255, 255));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), gradient);
    return image;
}

void updateParticles(benchmark::State& state)
{
    std::srand(1);
    const auto count = uint(state.range(0));
    const std::unique_ptr<ParticleSystemInfo> info = makeEffect(count, QString(), true);
    ParticleSystem system(info.get());
    for (auto _ : state)
        system.update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}

void drawParticles(benchmark::State& state)
{
    std::srand(1);
    const auto count = uint(state.range(0));
    const std::unique_ptr<ParticleSystemInfo> info = makeEffect(count, "star", false);
    ParticleSystem system(info.get());
    RenderSystem* renderSystem = RenderManager::getRenderSystem();
    const QMetaObject::Connection connection =
        QObject::connect(renderSystem, &RenderSystem::preRender, [&system] { system.draw(); });
    for (auto _ : state)
        RenderManager::render(0.016f);
    QObject::disconnect(connection);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(updateParticles)->Name("Update")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(drawParticles)->Name("Draw")->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    if (!bench::openSoftwareDeviceWindow())
        return 1;
    QImage star = makeStar();
    if (!TextureManager::addTexture("star", &star, false, 0))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::closeSoftwareDeviceWindow();
    return 0;
}
