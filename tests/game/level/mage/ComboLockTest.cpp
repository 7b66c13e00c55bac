// The combination lock of level_1_2 on the real engine, turned by real clicks on its arrows:
// the arrows' numbering, the five digits each wheel shows, the slide and the wrap-around, the
// clicks that are dropped, the opening and the hold on the hint handler.
#include "support/LevelEngineFixture.h"

#include "engine/gui/Button.h"
#include "game/content/GameData.h"
#include "game/level/ComboLock.h"
#include "game/level/HintHandler.h"
#include "game/level/Level.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char* const safePopup = "level_1_2_background_popup_safe";
// The digit widgets' names for the wheel positions -3 to 12.
const char* const positionNames[] = {"7a", "8a", "9a", "0", "1", "2", "3", "4",
                                     "5", "6", "7", "8", "9", "0b", "1b", "2b"};

} // namespace

class ComboLockTest : public LevelEngineTest
{
protected:
    void enter()
    {
        // The story's word on the lock has been read, so no dialog stands over the wheels.
        profile->addRanScript("level_1_2_lock_shown");
        level = std::make_unique<Level>(GameData::level("level_1_2"));
        lock = level->getComboLock();
        ASSERT_NE(lock, nullptr);
        ASSERT_EQ(lock->tumblerCount(), 5);
    }

    void TearDown() override
    {
        level.reset();
        LevelEngineTest::TearDown();
    }

    void showSafe() { level->showPopupBackground(safePopup); }

    Widget* wheel(int index) const
    {
        return level->getRoot()->findWidget(QString("level_1_2_wheel_%1").arg(index + 1));
    }
    Widget* tumbler(int index) const { return wheel(index)->findWidget("level_1_2_tumbler"); }
    Button* arrow(int index, bool up) const
    {
        return qobject_cast<Button*>(wheel(index)->findWidget(up ? "level_1_2_arrow_up" : "level_1_2_arrow_down"));
    }

    // The wheel positions whose digit widgets show.
    std::vector<int> shownPositions(int index) const
    {
        std::vector<int> shown;
        for (int position = -3; position <= 12; ++position) {
            Widget* digit = tumbler(index)->findWidget(QString("level_1_2_number_") + positionNames[position + 3]);
            EXPECT_EQ(digit, ComboLock::findDigit(tumbler(index), position));
            if (digit && digit->isActive())
                shown.push_back(position);
        }
        return shown;
    }

    // Clicks the arrow and runs the update that starts the turn.
    void click(int index, bool up)
    {
        clickCentreOf(arrow(index, up));
        level->update(0.0f);
    }

    // A full turn: the click, then two frames of 0.1 s, the second of which lands the wheel.
    void turn(int index, bool up)
    {
        click(index, up);
        level->update(0.1f);
        level->update(0.1f);
    }

    void dial(const std::vector<int>& digits)
    {
        for (int i = 0; i < int(digits.size()); ++i)
            for (int step = 0; step < digits[i]; ++step)
                turn(i, true);
    }

    std::unique_ptr<Level> level;
    ComboLock* lock = nullptr;
};

TEST_F(ComboLockTest, ArrowsCarryTheirWheelsIndexAndEachWheelShowsFiveDigits)
{
    enter();
    EXPECT_EQ(ComboLock::findDigit(tumbler(0), -4), nullptr);
    EXPECT_EQ(ComboLock::findDigit(tumbler(0), 13), nullptr);
    showSafe();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(arrow(i, true)->getButtonId(), i);
        EXPECT_EQ(arrow(i, false)->getButtonId(), i);
        EXPECT_EQ(shownPositions(i), (std::vector<int>{-2, -1, 0, 1, 2})) << i;
        EXPECT_EQ(tumbler(i)->getPosition().y, 0.0f);
    }
    EXPECT_TRUE(level->getHintHandler()->isPuzzleActive());
}

TEST_F(ComboLockTest, AWheelSlidesAFifthOfASecondAndWrapsAround)
{
    struct Case
    {
        int from;
        bool up;
        int to;
    };
    for (const Case& c : {Case{0, false, 9}, Case{9, true, 0}, Case{4, true, 5}, Case{4, false, 3}}) {
        enter();
        showSafe();
        dial({0, 0, c.from});
        ASSERT_EQ(lock->digitOf(2), c.from);
        click(2, c.up);
        EXPECT_EQ(lock->rollingTumbler(), 2);
        // The digit that slides into view shows from the start of the turn.
        const int entering = c.up ? c.from + 3 : c.from - 3;
        const std::vector<int> shown = shownPositions(2);
        EXPECT_NE(std::find(shown.begin(), shown.end(), entering), shown.end()) << c.from;
        level->update(0.1f);
        EXPECT_EQ(lock->digitOf(2), c.from);
        EXPECT_FLOAT_EQ(tumbler(2)->getPosition().y, (c.up ? -24.0f : 24.0f) - 48.0f * c.from);
        level->update(0.1f);
        EXPECT_EQ(lock->rollingTumbler(), -1);
        EXPECT_EQ(lock->digitOf(2), c.to) << c.from;
        EXPECT_FLOAT_EQ(tumbler(2)->getPosition().y, -48.0f * c.to);
        EXPECT_EQ(shownPositions(2), (std::vector<int>{c.to - 2, c.to - 1, c.to, c.to + 1, c.to + 2}));
    }
}

TEST_F(ComboLockTest, ClicksDuringASlideAreDroppedAndUpWinsOverDown)
{
    enter();
    showSafe();
    click(0, true);
    clickCentreOf(arrow(1, false));
    level->update(0.1f);
    level->update(0.1f);
    level->update(0.1f);
    EXPECT_EQ(lock->rollingTumbler(), -1);
    EXPECT_EQ(lock->digitOf(0), 1);
    EXPECT_EQ(lock->digitOf(1), 0);

    // Both arrows of one frame: the up arrow's turn starts.
    lock->downButtonClicked(3);
    lock->upButtonClicked(4);
    level->update(0.0f);
    EXPECT_EQ(lock->rollingTumbler(), 4);
    level->update(0.2f);
    EXPECT_EQ(lock->digitOf(4), 1);
    EXPECT_EQ(lock->digitOf(3), 0);
}

TEST_F(ComboLockTest, ArrowIdsOfNoWheelTurnNothing)
{
    enter();
    for (int id : {-1, 5, 100}) {
        lock->upButtonClicked(id);
        level->update(0.0f);
        lock->downButtonClicked(id);
        level->update(0.0f);
        EXPECT_EQ(lock->rollingTumbler(), -1) << id;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lock->digitOf(i), 0);
}

TEST_F(ComboLockTest, TheLockOpensInTheFrameTheLastWheelLandsOnTheCombination)
{
    struct Case
    {
        std::vector<int> digits;
        bool opens;
    };
    // The clue of the scene reads 5 0 6 1 3; other orders of digits stay closed.
    for (const Case& c : {Case{{5, 0, 6, 1, 3}, true}, Case{{2, 7, 5, 3, 1}, false}, Case{{0, 5, 0, 6, 1}, false}}) {
        profile->setComboLockDone(false);
        enter();
        showSafe();
        int completions = 0;
        QObject::connect(lock, &ComboLock::complete, [&completions] { ++completions; });
        std::vector<int> first = c.digits;
        first.back() -= 1;
        dial(first);
        click(4, true);
        level->update(0.1f);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(profile->comboLockDone());
        level->update(0.1f);
        EXPECT_EQ(completions, c.opens ? 1 : 0);
        EXPECT_EQ(lock->isDone(), c.opens);
        EXPECT_EQ(profile->comboLockDone(), c.opens);
        EXPECT_EQ(level->getHintHandler()->isPuzzleActive(), !c.opens);
    }
}

TEST_F(ComboLockTest, AnOpenedLockIgnoresClicksAndLeavesTheHintHandlerFree)
{
    profile->setComboLockDone(true);
    enter();
    EXPECT_TRUE(lock->isDone());
    showSafe();
    EXPECT_FALSE(level->getHintHandler()->isPuzzleActive());
    click(0, true);
    level->update(0.2f);
    EXPECT_EQ(lock->rollingTumbler(), -1);
    EXPECT_EQ(lock->digitOf(0), 0);
    EXPECT_EQ(tumbler(0)->getPosition().y, 0.0f);
}

TEST_F(ComboLockTest, ClosingThePopupEndsTheHoldOnTheHintHandler)
{
    enter();
    HintHandler* hints = level->getHintHandler();
    for (int visit = 0; visit < 2; ++visit) {
        showSafe();
        EXPECT_TRUE(hints->isPuzzleActive()) << visit;
        level->closePopupBackground();
        EXPECT_FALSE(hints->isPuzzleActive()) << visit;
    }
}

TEST_F(ComboLockTest, OnlyTheStudyHasALock)
{
    for (const char* levelId : {"level_1_1", "level_12_1"}) {
        Level other(GameData::level(levelId));
        EXPECT_EQ(other.getComboLock(), nullptr) << levelId;
    }
}
