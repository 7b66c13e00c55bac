// The sample game's particle effects as the build packs them: every description of the list
// loads without a warning, with power-of-two textures, and every one ends by itself, apart from
// the effects that loop on purpose, whose particles still end.
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/ParticleFixture.h"

namespace {

class GameParticlesTest : public ParticleTextureTest
{
protected:
    void SetUp() override
    {
        ParticleTextureTest::SetUp();
        mountGamePack();
    }
};

// Every emitter below emitter, itself included.
void collectEmitters(const EmitterInfo* emitter, QVector<const EmitterInfo*>* all)
{
    all->append(emitter);
    for (const EmitterInfo* child : emitter->children())
        collectEmitters(child, all);
}

} // namespace

// The sample game's own effects: a pack with more effects lists more, so this checks the
// sample, not a rule of packs.
TEST_F(GameParticlesTest, TheSampleGameHasItsOwnEffects)
{
    ParticleSystemRegistry::loadFileList("xml/particles.xml", true);
    EXPECT_EQ(ParticleSystemRegistry::getIds(),
              QStringList({"find_item", "list_item", "place_item", "find_difference", "hint",
                           "complete_scene", "inventory_starburst", "place_item_glow", "edge_glow"}));
}

TEST_F(GameParticlesTest, EveryEffectLoadsWithoutAWarningAndEnds)
{
    ParticleSystemRegistry::loadFileList("xml/particles.xml", true);
    EXPECT_FALSE(ParticleSystemRegistry::getIds().isEmpty());
    const QStringList looping = {"place_item_glow", "edge_glow"};
    EXPECT_TRUE(logged.lines.isEmpty()) << logged.lines.join('\n').toStdString();

    for (const QString& id : ParticleSystemRegistry::getIds()) {
        SCOPED_TRACE(id.toStdString());
        const ParticleSystemInfo* system = ParticleSystemRegistry::find(id);
        EXPECT_FALSE(system->emitters().isEmpty());
        EXPECT_LT(system->poolSize(ParticleSystemRegistry::MaxPoolSize), 1000u);
        QVector<const EmitterInfo*> emitters;
        for (const EmitterInfo* top : system->emitters())
            collectEmitters(top, &emitters);
        for (const EmitterInfo* emitter : emitters) {
            if (!looping.contains(id))
                EXPECT_LE(emitter->getLifeTime().max, 10.0f);
            for (const ParticleInfo* particle : emitter->particles()) {
                EXPECT_LE(particle->getLifeTime().max, 10.0f);
                const Float2 size = TextureManager::getTextureSize(particle->getTexture());
                EXPECT_GE(size.x, 32.0f) << qPrintable(particle->getTexture());
                EXPECT_EQ(size.x, size.y) << qPrintable(particle->getTexture());
            }
        }
    }
}
