// The final battle of level_12_1 on the real engine and the sample content, with real clicks on
// its cards: the start from the popup, the intro, the rounds and their glides, right and wrong
// picks, the hint and the end of the game.
#include "support/LevelEngineFixture.h"

#include "engine/core/Path.h"
#include "engine/gui/Button.h"
#include "engine/gui/StaticLabel.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/script/Script.h"
#include "game/content/GameData.h"
#include "game/level/FinalBattle.h"
#include "game/level/HintHandler.h"
#include "game/level/Level.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

const char* const battlePopup = "level_12_1_background_popup_battle";
const float frameTime = 0.05f;

} // namespace

class FinalBattleTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        level = std::make_unique<Level>(GameData::level("level_12_1"));
        battle = level->getFinalBattle();
        ASSERT_NE(battle, nullptr);
        dialog = qobject_cast<StaticLabel*>(level->getRoot()->findWidget(QString(battlePopup) + "_dialog"));
        ASSERT_NE(dialog, nullptr);
    }

    void TearDown() override
    {
        level.reset();
        LevelEngineTest::TearDown();
    }

    void showBattle() { level->showPopupBackground(battlePopup); }

    // Runs frames until the battle reaches the state; fails after a minute of play.
    void runUntil(int state)
    {
        for (int frame = 0; frame < 1200 && battle->getState() != state; ++frame)
            level->update(frameTime);
        ASSERT_EQ(battle->getState(), state);
    }

    Button* card(int index) const { return battle->getCard(index); }
    QString spriteOf(int index) const { return card(index)->getSprite()->getName(); }
    float alphaOf(int index) const { return card(index)->getSprite()->getAlpha(); }

    // The game switches only to story screens it has a widget definition for; a stand-in serves
    // where the content has none.
    void defineEndScreen()
    {
        if (GUIManager::getDefinition("end_story_screen"))
            return;
        QFile file(screenDir.filePath("end_screen.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<doc><widget id="end_story_screen" type="Widget" /></doc>)");
        file.close();
        GUIManager::loadWidgetFile(file.fileName(), false);
        ASSERT_TRUE(GUIManager::getDefinition("end_story_screen"));
    }

    // A card in play other than the right one.
    int wrongCard() const { return (battle->getRightCard() + 1) % battle->getCount(); }

    // Waits for the pick and clicks the card.
    void pick(int index)
    {
        runUntil(FinalBattle::AwaitPick);
        clickCentreOf(card(index));
        level->update(frameTime);
        ASSERT_EQ(battle->getState(), FinalBattle::ShowPick);
    }

    QTemporaryDir screenDir;
    std::unique_ptr<Level> level;
    FinalBattle* battle = nullptr;
    StaticLabel* dialog = nullptr;
};

TEST_F(FinalBattleTest, TheBattleWaitsForItsPopupThenPlaysTheIntroOverHiddenCards)
{
    const Float2 before = card(0)->getPosition();
    level->update(1.0f);
    EXPECT_FALSE(battle->isStarted());
    EXPECT_EQ(card(0)->getPosition(), before);

    showBattle();
    EXPECT_TRUE(battle->isStarted());
    EXPECT_EQ(battle->getState(), FinalBattle::Intro);
    EXPECT_EQ(battle->getRound(), 0);
    EXPECT_EQ(battle->getCount(), 3);
    EXPECT_TRUE(level->getPopup(battlePopup)->isActive());
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(card(k)->isActive(), k < 3) << k;
        EXPECT_EQ(spriteOf(k), "level_12_1_card_back");
    }
    EXPECT_TRUE(level->getHintHandler()->isPuzzleActive());
    // The intro script hides the cards and explains the game.
    ASSERT_NE(battle->getIntroScript(), nullptr);
    EXPECT_FALSE(battle->getIntroScript()->hasError());
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(dialog->getString(), "final_battle_intro");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(alphaOf(k), 0.0f) << k;

    // The intro is done at once, so the cards fade in at once; its explanation stays up.
    runUntil(FinalBattle::FadeIn);
    EXPECT_EQ(battle->getIntroScript(), nullptr);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(dialog->getString(), "final_battle_intro");
    EXPECT_EQ(alphaOf(0), 0.0f);
    level->update(0.5f);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(alphaOf(k), 0.5f) << k;
}

TEST_F(FinalBattleTest, TheRightCardIsShownThenTheCardsGlideToTheirPathsEnds)
{
    showBattle();
    runUntil(FinalBattle::ShowRightCard);
    const int right = battle->getRightCard();
    ASSERT_GE(right, 0);
    ASSERT_LT(right, 3);
    // A quarter second narrowing the back, a quarter widening the face, a second face up.
    level->update(0.1f);
    EXPECT_FLOAT_EQ(card(right)->getSprite()->getScale()->x, 0.6f);
    level->update(0.15f);
    EXPECT_EQ(spriteOf(right), "level_12_1_card_right_front");
    level->update(0.1f);
    EXPECT_FLOAT_EQ(card(right)->getSprite()->getScale()->x, 0.4f);
    runUntil(FinalBattle::Glide);
    EXPECT_EQ(spriteOf(right), "level_12_1_card_back");
    EXPECT_FLOAT_EQ(card(right)->getSprite()->getScale()->x, 1.0f);

    // Clicks before the pick is awaited are ignored.
    clickCentreOf(card(right));
    level->update(2.0f);
    EXPECT_EQ(battle->getState(), FinalBattle::Glide);
    for (int k = 0; k < 3; ++k) {
        const Float2 half = battle->getPath(QString("card_1_%1").arg(k + 1))->pointAt(0.5f);
        EXPECT_EQ(card(k)->getPosition(), half) << k;
    }
    level->update(2.0f);
    EXPECT_EQ(battle->getState(), FinalBattle::AwaitPick);
    for (int k = 0; k < 3; ++k) {
        const Float2 end = battle->getPath(QString("card_1_%1").arg(k + 1))->pointAt(1.0f);
        EXPECT_EQ(card(k)->getPosition(), end) << k;
    }
    level->update(frameTime);
    EXPECT_EQ(battle->getState(), FinalBattle::AwaitPick);
}

TEST_F(FinalBattleTest, AWrongPickRepeatsTheRoundWithoutAFade)
{
    showBattle();
    runUntil(FinalBattle::AwaitPick);
    const int wrong = wrongCard();
    // The last click before the update counts.
    battle->cardClicked(card(battle->getRightCard())->getButtonId());
    pick(wrong);
    EXPECT_FALSE(battle->isCorrect());
    runUntil(FinalBattle::Message);
    EXPECT_EQ(spriteOf(wrong), "level_12_1_card_wrong_front");
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(dialog->getString(), "final_battle_incorrect");
    runUntil(FinalBattle::HidePick);
    EXPECT_FALSE(dialog->isActive());
    runUntil(FinalBattle::FadeIn);
    EXPECT_EQ(battle->getRound(), 0);
    EXPECT_LT(battle->getRightCard(), 3);
    level->update(frameTime);
    EXPECT_EQ(battle->getState(), FinalBattle::ShowRightCard);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(alphaOf(k), 1.0f) << k;
}

TEST_F(FinalBattleTest, FourRightPicksWinTheGame)
{
    defineEndScreen();
    showBattle();
    const int counts[] = {3, 3, 4, 5};
    for (int round = 0; round < 4; ++round) {
        runUntil(FinalBattle::AwaitPick);
        ASSERT_EQ(battle->getRound(), round);
        ASSERT_EQ(battle->getCount(), counts[round]);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(card(k)->isActive(), k < counts[round]) << round << k;
        const int right = battle->getRightCard();
        pick(right);
        EXPECT_TRUE(battle->isCorrect());
        runUntil(FinalBattle::Message);
        EXPECT_EQ(spriteOf(right), "level_12_1_card_right_front");
        EXPECT_EQ(dialog->getString(), QString("final_battle_correct_%1").arg(round + 1));
        if (round < 3) {
            runUntil(FinalBattle::FadeOut);
            level->update(0.25f);
            EXPECT_FLOAT_EQ(alphaOf(0), 0.75f);
        }
    }
    EXPECT_FALSE(profile->gameDone());
    runUntil(FinalBattle::Won);
    level->update(frameTime);
    EXPECT_TRUE(profile->gameDone());
    EXPECT_EQ(Game::pendingState(), int(Game::StoryState));
    EXPECT_EQ(Game::pendingArgument(), "end_story_screen");
    // The request is renewed every frame until the game switches away.
    Game::setState(Game::NoState, QString());
    level->update(frameTime);
    EXPECT_EQ(battle->getState(), FinalBattle::Won);
    EXPECT_EQ(Game::pendingArgument(), "end_story_screen");
}

TEST_F(FinalBattleTest, AHintMarksTheRightCardOnlyWhileAPickIsAwaited)
{
    profile->setHints(2);
    int changes = 0;
    QObject::connect(battle, &FinalBattle::hintsChanged, [&changes] { ++changes; });
    battle->hintSelected();
    showBattle();
    battle->hintSelected();
    EXPECT_EQ(battle->getHintEffect(), nullptr);

    runUntil(FinalBattle::AwaitPick);
    profile->setHints(0);
    battle->hintSelected();
    EXPECT_EQ(battle->getHintEffect(), nullptr);
    EXPECT_EQ(changes, 0);

    profile->setHints(2);
    battle->hintSelected();
    ParticleSystem* effect = battle->getHintEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getId(), "hint");
    EXPECT_EQ(profile->hints(), 1u);
    EXPECT_EQ(changes, 1);
    Button* right = card(battle->getRightCard());
    const Float2 corner = right->getAbsolutePosition();
    EXPECT_EQ(effect->getPosition(), (Float2{corner.x + right->getSize().x / 2, corner.y + right->getSize().y / 2}));
    auto* layer = qobject_cast<ParticleLayer*>(level->getRoot()->findWidget("level_12_1_particle_layer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getParticleSystems().contains(effect));

    // While it runs a second press does nothing; once it ended, a hint may be used again.
    battle->hintSelected();
    EXPECT_EQ(profile->hints(), 1u);
    emit effect->systemDead();
    EXPECT_EQ(battle->getHintEffect(), nullptr);
    battle->hintSelected();
    EXPECT_EQ(profile->hints(), 0u);
    EXPECT_EQ(changes, 2);
}

TEST_F(FinalBattleTest, AClosedPopupLeavesTheHintToTheScene)
{
    // Closed while a pick is awaited, the battle rests: one press of the hint button spends no
    // hint on the hidden cards, and the scene's own hints work again.
    profile->setHints(2);
    showBattle();
    runUntil(FinalBattle::AwaitPick);
    EXPECT_TRUE(level->getHintHandler()->isPuzzleActive());
    level->closePopupBackground();
    EXPECT_FALSE(level->getHintHandler()->isPuzzleActive());
    battle->hintSelected();
    EXPECT_EQ(battle->getHintEffect(), nullptr);
    EXPECT_EQ(profile->hints(), 2u);
    const int state = battle->getState();
    level->update(0.5f);
    EXPECT_EQ(battle->getState(), state);
}

TEST_F(FinalBattleTest, ShowingThePopupAgainRestartsAtRoundZero)
{
    showBattle();
    // Again during the intro: the running intro script is replaced.
    level->update(frameTime);
    showBattle();
    EXPECT_NE(battle->getIntroScript(), nullptr);

    pick(battle->getRightCard());
    runUntil(FinalBattle::FadeIn);
    ASSERT_EQ(battle->getRound(), 1);
    // Again with a card face up: the new battle starts with every card face down.
    pick(wrongCard());
    runUntil(FinalBattle::Message);
    showBattle();
    EXPECT_EQ(battle->getState(), FinalBattle::Intro);
    EXPECT_EQ(battle->getRound(), 0);
    EXPECT_EQ(battle->getCount(), 3);
    EXPECT_NE(battle->getIntroScript(), nullptr);
    EXPECT_EQ(dialog->getString(), "final_battle_intro");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(spriteOf(k), "level_12_1_card_back") << k;
        EXPECT_EQ(card(k)->getSprite()->getScale()->x, 1.0f) << k;
    }
    runUntil(FinalBattle::AwaitPick);
}

TEST_F(FinalBattleTest, OnlyTheHallHasABattle)
{
    for (const char* levelId : {"level_1_1", "level_1_2"}) {
        Level other(GameData::level(levelId));
        EXPECT_EQ(other.getFinalBattle(), nullptr) << levelId;
    }
}
