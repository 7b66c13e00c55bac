// The sample game's effects as the build packs them into done.yay: each runs on the software
// device until it dies (within 10 s), or still runs after 10 s when it loops on purpose, and
// draws real pixels meanwhile. A frame of all of them running side by side is written to
// OSTREL_PARTICLES_SHOT when that variable names a file, to be looked at.
#include "ParticleFixture.h"

#include "engine/particles/ParticleSystem.h"

#include <QPoint>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

class SampleEffectsTest : public ParticleTextureTest
{
protected:
    void SetUp() override
    {
        ParticleTextureTest::SetUp();
        ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(1024, 768, 32, false)));
        mountGamePack();
        ParticleSystemRegistry::loadFileList("xml/particles.xml", true);
        std::srand(2026);
    }

    static void drawAll(const std::vector<std::unique_ptr<ParticleSystem>>& systems)
    {
        for (const auto& system : systems)
            system->draw();
    }

    // The frame of the systems drawn once, their holder at the origin.
    static QImage drawSystems(const std::vector<std::unique_ptr<ParticleSystem>>& systems)
    {
        return drawFrame([&systems] { drawAll(systems); });
    }

    // The lit pixels of that frame, counted on the device's presented frame itself: the
    // effects are looked at in hundreds of frames, and a copy of each would cost more than
    // drawing it.
    static int litPixelsOfSystems(const std::vector<std::unique_ptr<ParticleSystem>>& systems)
    {
        return litPixels(renderFrame([&systems] { drawAll(systems); }));
    }

    static int litPixels(const QImage& frame)
    {
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                lit += (row[x] & 0xFFFFFFu) != 0u;
        }
        return lit;
    }
};

} // namespace

TEST_F(SampleEffectsTest, EveryEffectRunsToItsEndAndDraws)
{
    const QStringList ids = ParticleSystemRegistry::getIds();
    ASSERT_EQ(ids.size(), 9);
    // The glows that mark where a use item can be used and that count the hint targets beyond
    // a screen edge run as long as their panels show them.
    const QStringList looping = {"place_item_glow", "edge_glow"};
    constexpr float step = 0.02f;
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        std::vector<std::unique_ptr<ParticleSystem>> systems;
        systems.push_back(std::make_unique<ParticleSystem>(id));
        ParticleSystem& system = *systems.front();
        ASSERT_NE(system.getInfo(), nullptr);
        system.setPosition(Float2{512, 384});
        system.setParentOffset(Float2{0, 0});
        int deaths = 0;
        QObject::connect(&system, &ParticleSystem::systemDead, [&deaths] { ++deaths; });
        int mostLit = 0;
        int frames = 0;
        for (float time = 0.0f; system.isAlive() && time < 10.0f; time += step, ++frames) {
            if (frames % 5 == 0)
                mostLit = std::max(mostLit, litPixelsOfSystems(systems));
            system.update(step);
        }
        EXPECT_GT(mostLit, 100);
        const bool loops = looping.contains(id);
        EXPECT_EQ(system.isAlive(), loops);
        EXPECT_EQ(deaths, loops ? 0 : 1);
    }
}

TEST_F(SampleEffectsTest, AFrameOfEveryEffectRunning)
{
    const QPoint places[] = {{150, 200}, {450, 200}, {750, 200}, {150, 500},
                             {450, 500}, {750, 500}, {900, 650}, {300, 650}};
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    const QStringList ids = ParticleSystemRegistry::getIds();
    for (int i = 0; i < ids.size() && i < int(std::size(places)); ++i) {
        systems.push_back(std::make_unique<ParticleSystem>(ids.at(i)));
        systems.back()->setPosition(Float2{float(places[i].x()), float(places[i].y())});
        systems.back()->setParentOffset(Float2{0, 0});
    }
    for (int frame = 0; frame < 15; ++frame)
        for (const auto& system : systems)
            system->update(0.02f);
    const QImage frame = drawSystems(systems);
    EXPECT_GT(litPixels(frame), 1000);
    if (!qEnvironmentVariableIsEmpty("OSTREL_PARTICLES_SHOT"))
        frame.save(qEnvironmentVariable("OSTREL_PARTICLES_SHOT"));
}
