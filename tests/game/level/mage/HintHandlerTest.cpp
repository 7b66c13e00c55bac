// The hint handler of the sample levels on the real engine, with the player's records set up
// directly: the order of its targets, the hint effect and its cost, the message popups, the
// nothing-left countdown and the recharge.
#include "support/SceneItems.h"
#include "support/LevelEngineFixture.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "game/content/GameData.h"
#include "game/level/DifferenceHandler.h"
#include "game/level/HintHandler.h"
#include "game/level/Level.h"
#include "game/level/LevelObject.h"
#include "game/level/Parallax.h"
#include "game/level/PopupItem.h"

#include <memory>

namespace {

// The hidden items of the courtyard's background layer that are clickable from the start, in the
// order of the scene.
const QStringList courtyardItems = {"item_key", "item_feather", "item_cup", "item_umbrella",
                                    "item_mushroom", "item_lens", "item_acorn", "item_scissors",
                                    "item_pear", "item_lemon", "item_anchor", "item_padlock",
                                    "item_leaf"};

const char* const differenceBackground = "level_1_1_background_difference_painting";

// Counts the handler's hintsChanged() while it lives.
struct ChangeCount
{
    explicit ChangeCount(HintHandler* hints)
    {
        QObject::connect(hints, &HintHandler::hintsChanged, [this] { ++count; });
    }
    int count = 0;
};

} // namespace

class HintHandlerTest : public LevelEngineTest
{
protected:
    void enter(const char* levelId)
    {
        level = std::make_unique<Level>(GameData::level(levelId));
        hints = level->getHintHandler();
        ASSERT_NE(hints, nullptr);
    }

    void TearDown() override
    {
        level.reset();
        LevelEngineTest::TearDown();
    }

    QStringList candidateIds() const
    {
        return idsOf(hints->collectCandidates());
    }

    // Every item of level_1_1 found and both of its take items taken.
    void clearLevel1_1Items()
    {
        for (const QString& item : sceneItemIds("level_1_1"))
            profile->markItemFound("level_1_1", item);
        profile->setUseItemState("hammer", 2);
        profile->setUseItemState("gem", 2);
        // The story has told what it had to: no script makes the chest clickable again later.
        for (const char* script : {"level_1_1_welcome", "level_1_1_hammer_taken", "level_1_1_key_found",
                                   "level_1_1_differences_done"})
            profile->addRanScript(script);
    }

    // In level_1_1 with its items cleared only the painting is left to point at; without it
    // the barrels and the locked door remain, which are never targets.
    void leaveOnlyBarrelsAndDoor()
    {
        clearLevel1_1Items();
        enter("level_1_1");
        for (PopupItem* popupItem : level->getPopupItems())
            popupItem->setClickable(false);
        ASSERT_EQ(hints->chooseTarget(), nullptr);
        ASSERT_FALSE(level->isComplete());
    }

    void frames(int count, float deltaTime)
    {
        for (int i = 0; i < count; ++i)
            level->update(deltaTime);
    }

    std::unique_ptr<Level> level;
    HintHandler* hints = nullptr;
};

TEST_F(HintHandlerTest, TargetsFollowTheOrderOfPriority)
{
    // The ring is held back (unclickable), the chest locked and the coin inside its closed popup
    // disabled; doors and barrels never count.
    enter("level_1_1");
    EXPECT_EQ(candidateIds(), courtyardItems + QStringList({"hammer", "gem", "painting"}));
    EXPECT_EQ(hints->chooseTarget()->getId(), "item_key");

    // Found items and taken take items drop out without a rebuild.
    profile->markItemFound("level_1_1", "item_key");
    profile->setUseItemState("hammer", 1);
    EXPECT_EQ(candidateIds(), courtyardItems.mid(1) + QStringList({"gem", "painting"}));

    // A place item counts only while its use item is held and usable.
    struct Case
    {
        int gemState;
        bool socketIsTarget;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        profile->setUseItemState("gem", c.gemState);
        level = std::make_unique<Level>(GameData::level("level_1_2"));
        hints = level->getHintHandler();
        EXPECT_EQ(candidateIds().contains("gem_socket"), c.socketIsTarget) << c.gemState;
    }
}

TEST_F(HintHandlerTest, WithTheDifferenceOverlayOpenOnlyUnfoundDifferencesAreTargets)
{
    enter("level_1_1");
    level->showPopupBackground(differenceBackground);
    level->getDifferenceHandler()->showPopupBackground(differenceBackground);
    ASSERT_TRUE(level->getDifferenceHandler()->isPopupActive());
    EXPECT_EQ(candidateIds(), QStringList({"difference_chimney", "difference_bird", "difference_flower"}));

    for (const char* difference : {"difference_chimney", "difference_bird", "difference_flower"})
        profile->markDifferenceFound("level_1_1", difference);
    EXPECT_EQ(hints->chooseTarget(), nullptr);
    // Hidden items remain, yet the button opens the nothing-left popup without using a hint.
    hints->hintSelected();
    EXPECT_TRUE(hints->getNothingLeftPopup()->isVisible());
    EXPECT_EQ(profile->hints(), 1u);
}

TEST_F(HintHandlerTest, AHintShowsTheEffectOnTheTargetAndCostsOne)
{
    profile->setHints(2);
    enter("level_1_1");
    ChangeCount changed(hints);
    hints->hintSelected();
    ASSERT_NE(hints->getHint(), nullptr);
    LevelObject* target = hints->getTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getId(), "item_key");
    EXPECT_EQ(profile->hints(), 1u);
    EXPECT_EQ(changed.count, 1);
    auto* layer = qobject_cast<ParticleLayer*>(level->getRoot()->findWidget("level_1_1_particle_layer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getParticleSystems().contains(hints->getHint()));
    const Float2 corner = target->getAbsolutePosition();
    EXPECT_EQ(hints->getHint()->getPosition(),
              (Float2{corner.x + target->getSize().x / 2, corner.y + target->getSize().y / 2}));

    // A second press while the hint runs does nothing and uses nothing.
    hints->hintSelected();
    EXPECT_EQ(profile->hints(), 1u);
    EXPECT_EQ(changed.count, 1);

    // Once the effect dies the handler is idle again.
    emit hints->getHint()->systemDead();
    EXPECT_EQ(hints->getHint(), nullptr);
    EXPECT_EQ(hints->getTarget(), nullptr);
}

TEST_F(HintHandlerTest, WithoutHintsTheButtonDoesNothingAndTwentySecondsRechargeOne)
{
    profile->setHints(0);
    profile->setPartialHintPercentage(0.0f);
    leaveOnlyBarrelsAndDoor();
    hints->hintSelected();
    EXPECT_FALSE(hints->getNothingLeftPopup()->isVisible());

    enter("level_1_1");
    ChangeCount changed(hints);
    hints->hintSelected();
    EXPECT_EQ(hints->getHint(), nullptr);
    // 19.9 seconds leave the count at 0; the frame that passes 20 brings it back.
    frames(199, 0.1f);
    EXPECT_EQ(profile->hints(), 0u);
    EXPECT_EQ(changed.count, 199);
    frames(2, 0.1f);
    EXPECT_EQ(profile->hints(), 1u);
    EXPECT_FLOAT_EQ(profile->partialHintPercentage(), 0.0f);
    // With a hint at hand the recharge rests.
    const int told = changed.count;
    frames(5, 0.1f);
    EXPECT_EQ(changed.count, told);
}

TEST_F(HintHandlerTest, ARechargeReachingExactlyOneCompletesOnTheNextFrame)
{
    profile->setHints(0);
    profile->setPartialHintPercentage(0.5f);
    enter("level_1_1");
    level->update(10.0f);
    EXPECT_EQ(profile->hints(), 0u);
    EXPECT_EQ(profile->partialHintPercentage(), 1.0f);
    level->update(0.001f);
    EXPECT_EQ(profile->hints(), 1u);
    EXPECT_EQ(profile->partialHintPercentage(), 0.0f);
}

TEST_F(HintHandlerTest, NothingLeftOpensByItselfTenSecondsAfterTheLastProgress)
{
    leaveOnlyBarrelsAndDoor();
    ButtonDialog* popup = hints->getNothingLeftPopup();
    frames(99, 0.1f);
    EXPECT_FALSE(popup->isVisible());
    // Progress restarts the ten seconds.
    hints->checkNothingLeftNow();
    frames(60, 0.1f);
    EXPECT_FALSE(popup->isVisible());
    frames(41, 0.1f);
    EXPECT_TRUE(popup->isVisible());

    // It fires once per arming; closed, it stays closed.
    popup->hide();
    frames(200, 0.1f);
    EXPECT_FALSE(popup->isVisible());

    // A puzzle pauses the countdown and keeps the button quiet.
    hints->checkNothingLeftNow();
    hints->setPuzzleActive(true);
    frames(200, 0.1f);
    EXPECT_FALSE(popup->isVisible());
    hints->hintSelected();
    EXPECT_FALSE(popup->isVisible());
    hints->setPuzzleActive(false);
    frames(101, 0.1f);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    // The button opens it too, without using a hint.
    hints->hintSelected();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(profile->hints(), 1u);
}

TEST_F(HintHandlerTest, TheNothingLeftCountdownRestsWhileAStoryDialogIsOpen)
{
    leaveOnlyBarrelsAndDoor();
    ButtonDialog* popup = hints->getNothingLeftPopup();
    frames(50, 0.1f);
    // A dialog read for twenty seconds: no message opens over it, and its OK closes it.
    level->showDialog("dialog_hammer_ready");
    ButtonDialog* dialog = level->getPendingDialog();
    ASSERT_NE(dialog, nullptr);
    frames(200, 0.1f);
    EXPECT_FALSE(popup->isVisible());
    clickCentreOf(dialog->getWidget()->findWidget("level_dialog_ok_button"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(popup->isVisible());
    // The frame that clears the closed dialog still rests; then the five seconds left run.
    frames(49, 0.1f);
    EXPECT_FALSE(popup->isVisible());
    frames(3, 0.1f);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(HintHandlerTest, ACompleteLevelShowsNothingDoneOnTheButtonOnly)
{
    for (const QString& item : sceneItemIds("level_1_2"))
        profile->markItemFound("level_1_2", item);
    profile->setDoorOpen("door_to_level_12_1", true);
    profile->setUseItemState("gem", 3);
    enter("level_1_2");
    ASSERT_TRUE(level->isComplete());
    // The safe is a popup item and thus a target; without it nothing is left.
    for (PopupItem* popupItem : level->getPopupItems())
        popupItem->setClickable(false);
    frames(120, 0.1f);
    EXPECT_FALSE(hints->getNothingLeftPopup()->isVisible());
    EXPECT_FALSE(hints->getNothingDonePopup()->isVisible());
    hints->hintSelected();
    EXPECT_TRUE(hints->getNothingDonePopup()->isVisible());
    EXPECT_FALSE(hints->getNothingLeftPopup()->isVisible());
    EXPECT_EQ(profile->hints(), 1u);
}

TEST_F(HintHandlerTest, AHintNearAnEdgeScrollsTheLevelUntilTheTargetIsWellInView)
{
    movePointer(512, 300);
    profile->setHints(2);
    enter("level_1_1");
    Parallax* parallax = level->getParallax();
    // The key lies at 266 in the courtyard, which opens 256 pixels scrolled: at 10 on screen.
    hints->hintSelected();
    LevelObject* key = hints->getTarget();
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->getId(), "item_key");
    int frames = 0;
    while (key->getAbsolutePosition().x < 100 && frames < 100) {
        level->update(0.02f);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    const float stopped = parallax->getScrollValue();
    EXPECT_GT(stopped, 0.0f);
    EXPECT_LT(stopped, 0.5f);
    // In view, the level stays, and the effect follows the target.
    level->update(0.02f);
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), stopped);
    EXPECT_FLOAT_EQ(hints->getHint()->getPosition().x,
                    key->getAbsolutePosition().x + key->getSize().x / 2);
    emit hints->getHint()->systemDead();

    // The cup at 1160 lies at 1160 - 512 x value: right of 924 until the value reaches 0.461.
    profile->markItemFound("level_1_1", "item_key");
    profile->markItemFound("level_1_1", "item_feather");
    hints->hintSelected();
    ASSERT_EQ(hints->getTarget()->getId(), "item_cup");
    for (int i = 0; i < 200; ++i)
        level->update(0.02f);
    EXPECT_LE(hints->getTarget()->getAbsolutePosition().x, 924.0f);
    EXPECT_NEAR(parallax->getScrollValue(), 236.0f / 512.0f, 0.02f);
}
