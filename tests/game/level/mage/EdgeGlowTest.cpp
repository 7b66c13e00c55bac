// The edge glows of level_1_1 on the real engine: one glow per hint target wholly beyond a
// screen edge, at most six a side, lit from the first and put out from the highest.
#include "support/LevelEngineFixture.h"
#include "support/SceneItems.h"

#include "engine/particles/ParticlePanel.h"
#include "game/content/GameData.h"
#include "game/level/EdgeGlow.h"
#include "game/level/HintHandler.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/LevelObject.h"

#include <memory>

class EdgeGlowTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        // Of the hidden items only the key, the feather and the cup are left to find, so that
        // six targets stay open: those three, the hammer, the gem and the painting.
        for (const QString& item : sceneItemIds("level_1_1"))
            if (!QStringList({"item_key", "item_feather", "item_cup", "item_ring"}).contains(item))
                profile->markItemFound("level_1_1", item);
        level = std::make_unique<Level>(GameData::level("level_1_1"));
        glows = level->getEdgeGlow();
        ASSERT_NE(glows, nullptr);
    }

    void TearDown() override
    {
        level.reset();
        LevelEngineTest::TearDown();
    }

    // Which glows of the side are started, in order, as "1" or "0".
    QString lit(const char* side) const
    {
        QString flags;
        for (int i = 1; i <= 6; ++i) {
            auto* glow = qobject_cast<ParticlePanel*>(
                level->getRoot()->findWidget(QStringLiteral("glow_%1_%2").arg(side).arg(i)));
            flags += glow && glow->isStarted() ? '1' : '0';
        }
        return flags;
    }

    // Places every hint target at x within its background (which lies at -256 at the start).
    void placeTargets(float x)
    {
        for (LevelObject* target : level->getHintHandler()->collectCandidates())
            target->setX(x);
    }

    std::unique_ptr<Level> level;
    EdgeGlow* glows = nullptr;
};

TEST_F(EdgeGlowTest, SevenTargetsOffTheLeftLightSixAndTwoLightOnlyTwo)
{
    // The ring joins the six open targets.
    for (Item* item : level->getItems())
        if (item->getId() == "item_ring")
            item->setClickable(true);
    ASSERT_EQ(level->getHintHandler()->collectCandidates().size(), 7);
    placeTargets(0.0f);
    glows->update(0.0f);
    EXPECT_EQ(lit("left"), "111111");
    EXPECT_EQ(lit("right"), "000000");
    EXPECT_EQ(glows->getLitLeft(), 6u);

    for (const char* item : {"item_key", "item_feather", "item_cup"})
        profile->markItemFound("level_1_1", item);
    profile->setUseItemState("hammer", 1);
    profile->setUseItemState("gem", 1);
    glows->update(0.0f);
    EXPECT_EQ(lit("left"), "110000");
    EXPECT_EQ(glows->getLitLeft(), 2u);
}

TEST_F(EdgeGlowTest, OnlyTargetsWhollyBeyondAnEdgeCount)
{
    struct Case
    {
        float x; // within the background, whose left edge lies 256 pixels left of the screen
        const char* left;
        const char* right;
    };
    // The six targets: key 52, feather 57, cup 51, hammer 80, gem 48 and painting 144 wide. At
    // 200 the key, the cup and the gem end left of the screen; the others reach into it.
    const Case cases[] = {
        {0, "111111", "000000"},
        {200, "111000", "000000"},
        {1279, "000000", "000000"},
        {1280, "000000", "111111"},
    };
    ASSERT_EQ(level->getHintHandler()->collectCandidates().size(), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        placeTargets(c.x);
        glows->update(0.0f);
        EXPECT_EQ(lit("left"), c.left);
        EXPECT_EQ(lit("right"), c.right);
    }

    // A target held back goes out of the count.
    level->getHintHandler()->collectCandidates().first()->setClickable(false);
    glows->update(0.0f);
    EXPECT_EQ(lit("right"), "111110");
}
