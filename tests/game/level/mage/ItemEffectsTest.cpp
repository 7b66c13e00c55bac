// The effects of finding and taking, on the real engine with the sample game's particles: each
// handler hands its own effect to the level's particle layer at the centre of the object.
#include "support/LevelEngineFixture.h"

#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "game/level/ItemHandler.h"
#include "game/level/TakeItem.h"
#include "game/level/TakeItemHandler.h"

#include <memory>

namespace {

class ItemEffectsTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        scene.reset(new Widget("level_1_1", 0, nullptr));
        scene->setPosition(10, 20);
        layer = new ParticleLayer("level_1_1_particle_layer", 0, scene.get());
    }

    void TearDown() override
    {
        scene.reset();
        LevelEngineTest::TearDown();
    }

    // An object of the scene at (100, 200), 40 by 20 pixels.
    template <typename Object>
    Object* add(const QString& id)
    {
        auto* object = new Object(id, 0, scene.get());
        object->setPosition(100, 200);
        object->setSize(40, 20);
        return object;
    }

    // The id and position of the one effect the layer holds.
    QString onlyEffect() const
    {
        if (layer->getParticleSystems().size() != 1)
            return QString::number(layer->getParticleSystems().size()) + " effects";
        const ParticleSystem* system = layer->getParticleSystems().first();
        return QString("%1 at %2,%3").arg(system->getId()).arg(system->getPosition().x)
            .arg(system->getPosition().y);
    }

    std::unique_ptr<Widget> scene;
    ParticleLayer* layer = nullptr;
};

TEST_F(ItemEffectsTest, FindingAnItemStartsFindItemAtItsCentre)
{
    Item* key = add<Item>("item_key");
    key->setCategoryId("curios");
    ItemHandler handler("level_1_1", profile, {key}, nullptr, layer);
    emit key->itemPressed(key);
    EXPECT_EQ(onlyEffect(), "find_item at 130,230");
}

// A find flashes over a wide patch of the screen, not one faint star: a fifth of a second after
// the press, more than a tenth of the square of 200 pixels around the item is bright.
TEST_F(ItemEffectsTest, FindingAnItemIsPlainlySeen)
{
    useFakeClock();
    scene->setActive(true);
    Item* key = add<Item>("item_key");
    key->setCategoryId("curios");
    ItemHandler handler("level_1_1", profile, {key}, nullptr, layer);
    tickAfter(1);
    emit key->itemPressed(key);
    for (int frame = 0; frame < 12; ++frame)
        tickAfter(1000.0 / 60);
    const QImage frame = presentedFrame();
    ASSERT_FALSE(frame.isNull());
    const QRect around(130 - 100, 230 - 100, 200, 200);
    int bright = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            bright += qGray(frame.pixel(x, y)) > 150 ? 1 : 0;
    EXPECT_GT(bright, around.width() * around.height() / 10);
}

TEST_F(ItemEffectsTest, TakingAnItemStartsListItemAtItsCentre)
{
    TakeItem* hammer = add<TakeItem>("hammer");
    hammer->setUseItemId("hammer");
    ASSERT_EQ(profile->useItemState("hammer"), 0);
    TakeItemHandler handler("level_1_1", profile, {hammer}, nullptr, layer);
    emit hammer->takeItemPressed(hammer);
    EXPECT_EQ(onlyEffect(), "list_item at 130,230");
}

} // namespace
