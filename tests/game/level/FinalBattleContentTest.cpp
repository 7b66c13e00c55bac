// The final battle over content that lacks parts it expects: a message widget that is no static
// label and a round with a card that has no path. The battle runs on; the message is left alone
// and the card stays at its place.
#include "engine/gui/GUIManager.h"
#include "support/SpriteFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/Panel.h"
#include "game/content/PlayerProfile.h"
#include "game/level/FinalBattle.h"

#include <cmath>
#include <memory>

namespace {

const char* const paths = R"xml(<doc>
  <point_path id="card_1_1"><point pos="(10, 20)"/><point pos="(110, 20)"/></point_path>
  <point_path id="card_1_2"><point pos="(110, 20)"/><point pos="(10, 20)"/></point_path>
</doc>)xml";

const char* const introScript = "function init() {} function update(t) {} function isDone() { return true; }";

class FinalBattleContentTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        GUIManager::create();
        addText("xml/final_battle_paths.xml", R"(<doc><file name="xml/paths.xml"/></doc>)");
        addText("xml/paths.xml", paths);
        addText("scripts/level_12_1_battle_intro.js", introScript);
        mountPack();
        root = std::make_unique<Widget>("level_12_1", 0, nullptr);
        for (int k = 0; k < 5; ++k) {
            auto* card = new Button(QString("level_12_1_background_popup_battle_card_%1").arg(k + 1), 0, root.get());
            card->setButtonId(k);
            card->setPosition(300.0f + 100.0f * k, 40.0f);
        }
        message = new Panel("level_12_1_background_popup_battle_dialog", 0, root.get());
        message->setActive(true);
    }

    void TearDown() override
    {
        root.reset();
        GUIManager::destroy();
        SpriteTest::TearDown();
    }

    void runUntil(FinalBattle& battle, int state)
    {
        for (int frame = 0; frame < 2000 && battle.getState() != state; ++frame)
            battle.update(0.05f);
        ASSERT_EQ(battle.getState(), state);
    }

    std::unique_ptr<Widget> root;
    Panel* message = nullptr;
    PlayerProfile profile{"tester"};
};

TEST_F(FinalBattleContentTest, AMessageOfAnotherKindAndACardWithoutAPathAreLeftAlone)
{
    FinalBattle battle(root.get(), &profile, nullptr, nullptr);
    ASSERT_NE(battle.getPath("card_1_1"), nullptr);
    EXPECT_EQ(battle.getPath("card_1_3"), nullptr);
    battle.startBattle();
    EXPECT_TRUE(message->isActive());
    runUntil(battle, FinalBattle::AwaitPick);
    // The third card circles the place the content gave it; the others end their paths.
    const Float2 third = battle.getCard(2)->getPosition();
    EXPECT_NEAR(std::hypot(third.x - 500.0f, third.y - 40.0f), 5.0f, 1e-3);
    const Float2 first = battle.getCard(0)->getPosition();
    EXPECT_NEAR(std::hypot(first.x - 110.0f, first.y - 20.0f), 0.0f, 1e-3);

    // Without a particle layer no hint starts.
    profile.setHints(1);
    battle.hintSelected();
    EXPECT_EQ(battle.getHintEffect(), nullptr);
    EXPECT_EQ(profile.hints(), 1u);

    battle.cardClicked(2);
    runUntil(battle, FinalBattle::Message);
    EXPECT_TRUE(message->isActive());
    runUntil(battle, FinalBattle::FadeIn);
    EXPECT_TRUE(message->isActive());
    EXPECT_EQ(battle.getRound(), battle.isCorrect() ? 1 : 0);
}

} // namespace
