// The door handler on the real engine: doors set up from the player's records, presses that
// request the exit level (or are ignored when the exit is unknown), doors opened by the story,
// the glow pulse and the all-open query.
#include "game/level/mage/HandlerSceneFixture.h"

#include "game/level/Door.h"
#include "game/level/DoorHandler.h"
#include "support/LoggedLines.h"
#include "support/MountedPack.h"

#include <iterator>

// Tests add doors with makeDoor(), which also writes the player's record, then call buildHandler()
// and press or hover through the scene. A press is judged by the state that Game holds as pending.
class DoorHandlerTest : public HandlerSceneTest
{
protected:
    void deleteHandlers() override { handler.reset(); }

    // A door with the sprite "door" at (x, 100), 100 x 200, leading to exit; recorded in the
    // profile as open or locked unless unrecorded.
    Door* makeDoor(const QString& id, float x, bool open, const QString& exit = "level_1_2",
                   bool required = true, bool unrecorded = false)
    {
        // Without a record the open argument has no effect, as it is only ever written to the
        // profile.
        if (!unrecorded)
            profile->recordDoor(id, open);
        auto* door = make<Door>(id, {x, 100, 100, 200}, 0, nullptr, "door");
        door->setExitLevelId(exit);
        door->setLevelCompleteRequirement(required);
        doors << door;
        return door;
    }

    void buildHandler()
    {
        // The records and the exit ids are read here, so doors must be complete before the call.
        // If a handler is still held, the new one is built before the old one is destroyed.
        handler = std::make_unique<DoorHandler>(profile, doors, cursors.get());
    }

    // The alpha of the door's glow sprite.
    static float glowAlpha(const Door* door) { return door->getGlowSprite()->getColor()->w; }

    QList<Door*> doors;
    std::unique_ptr<DoorHandler> handler;
};

TEST_F(DoorHandlerTest, AnOpenDoorRequestsItsExitAndALockedDoorNothing)
{
    Door* open = makeDoor("test_door_open", 100, true, "level_1_2");
    Door* locked = makeDoor("test_door_locked", 400, false, "level_12_1");
    buildHandler();
    EXPECT_TRUE(open->isOpen());
    EXPECT_FALSE(locked->isOpen());
    EXPECT_TRUE(cursors->hasObject(open, CursorManager::Move));
    EXPECT_TRUE(cursors->hasObject(locked, CursorManager::MoveLocked));
    EXPECT_FALSE(cursors->hasObject(locked, CursorManager::Move));

    // The locked door, covering x from 400 to 500, is pressed first; after the open door's press a
    // request would already be pending and could hide a wrong one.
    click(450, 200);
    EXPECT_EQ(Game::pendingState(), Game::NoState);
    click(150, 200);
    EXPECT_EQ(Game::pendingState(), Game::LevelState);
    EXPECT_EQ(Game::pendingArgument(), "level_1_2");
}

// A door that leads nowhere is said when its scene loads, naming its widget file, and a press on
// it is ignored.
TEST_F(DoorHandlerTest, ADoorWithoutAKnownExitIsSaidWhenTheSceneLoadsAndIgnoredWhenPressed)
{
    // The three ways to lack an exit: no entry at all, an empty one, and one naming an unknown
    // level. The %1 in each message is filled with the widget file's name.
    const struct
    {
        const char* exitData;
        const char* said;
    } cases[] = {
        {"", R"(%1: door "test_door_0" has no exit_level_id; a click on it leads nowhere)"},
        {R"(<data name="exit_level_id" value="" />)",
         R"(%1: door "test_door_1" has no exit_level_id; a click on it leads nowhere)"},
        {R"(<data name="exit_level_id" value="no_such_level" />)",
         R"(%1: door "test_door_2" leads to "no_such_level", which no level list names; )"
         "a click on it leads nowhere"},
    };
    const QString file = "xml/test_doors.xml";
    QByteArray widgets = "<doc>";
    // The index goes into the widget's id, so the order of the cases has to match the door numbers
    // written in their messages.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        widgets += R"(<widget id="test_door_)" + QByteArray::number(i) + R"(" type="Door">
                        <data name="pos_x" value="100" /><data name="pos_y" value="100" />
                        <data name="width" value="100" /><data name="height" value="200" />
                        <data name="sprite" value="door" />)" + cases[i].exitData + "</widget>";
    }
    const MountedPack pack(QMap<QString, QByteArray>{{file, widgets + "</doc>"}});
    GUIManager::loadWidgetFile(file, true);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString id = QString("test_door_%1").arg(i);
        SCOPED_TRACE(id.toStdString());
        auto* door = qobject_cast<Door*>(GUIManager::createWidget(id, root, 0));
        ASSERT_NE(door, nullptr);
        door->setActive(true);
        // The door is recorded as open, so that a press without effect is due to the exit and not
        // to a lock.
        profile->recordDoor(id, true);
        // The list is replaced, not extended, because the door of the previous round has been
        // deleted.
        doors = {door};
        // Capturing starts just before the handler is built, and the comparison demands exactly
        // one error message from that step.
        LoggedLines logged;
        buildHandler();
        EXPECT_EQ(logged.errorMessages(),
                  QStringList(QString(cases[i].said).arg(file)));
        click(150, 200);
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        // The handler holds a pointer to the door and goes first. The next door takes the same
        // place, so this one must be gone before the next press.
        handler.reset();
        delete door;
    }
}

TEST_F(DoorHandlerTest, ADoorWithoutARecordIsLocked)
{
    // The arguments ask for an open door, but the last one leaves out the record, and the missing
    // record alone makes it locked.
    Door* door = makeDoor("test_door_unrecorded", 100, true, "level_1_2", true, true);
    buildHandler();
    EXPECT_FALSE(door->isOpen());
    EXPECT_TRUE(cursors->hasObject(door, CursorManager::MoveLocked));
    click(150, 200);
    EXPECT_EQ(Game::pendingState(), Game::NoState);
    // The door is required, so a missing record holds the level back just as a locked door does.
    EXPECT_FALSE(handler->allDoorsOpen());
}

TEST_F(DoorHandlerTest, AStoryOpensALockedDoorOnce)
{
    Door* door = makeDoor("test_door", 100, false, "level_12_1");
    buildHandler();
    // An id that no door has must change nothing.
    handler->doorOpened("no_such_door");
    EXPECT_FALSE(door->isOpen());

    handler->doorOpened("test_door");
    // The repeated call must not register the door again. The manager removes one registration at
    // a time, so a second one would still be found after the single removal below.
    handler->doorOpened("test_door");
    EXPECT_TRUE(door->isOpen());
    EXPECT_FALSE(cursors->hasObject(door, CursorManager::MoveLocked));
    cursors->removeObject(door, CursorManager::Move);
    EXPECT_FALSE(cursors->hasObject(door, CursorManager::Move));

    int presses = 0;
    QObject::connect(door, &Door::doorPressed, [&presses] { ++presses; });
    click(150, 200);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Game::pendingState(), Game::LevelState);
    EXPECT_EQ(Game::pendingArgument(), "level_12_1");
}

TEST_F(DoorHandlerTest, TheGlowRisesAndFallsBetweenExactlyZeroAndOne)
{
    Door* door = makeDoor("test_door", 600, false);
    buildHandler();
    // The door lies at x from 600 to 700; the pointer is kept away from it so that only the pulse
    // is measured.
    movePointer(10, 10);
    handler->update(0.9f);
    // Until the level is done the glow shows a quarter of the pulse: 0.9 gives 0.225.
    EXPECT_FLOAT_EQ(glowAlpha(door), 0.9f * 0.25f);

    handler->levelDone();
    EXPECT_TRUE(door->hasFullGlow());
    struct Step
    {
        float deltaTime;
        float glow;
    } steps[] = {{0.0f, 0.9f}, {0.3f, 1.0f}, {0.9f, 0.1f}, {0.3f, 0.0f}, {0.25f, 0.25f}};
    // The pulse stands at 0.9 and now shows in full, as the step of zero proves. Adding 0.3 would
    // give 1.2 but stops at 1 and turns; then 0.9 less is 0.1, 0.3 less stops at 0 and turns, and
    // 0.25 more is 0.25.
    for (const Step& step : steps) {
        handler->update(step.deltaTime);
        EXPECT_NEAR(glowAlpha(door), step.glow, 1e-6f) << step.deltaTime;
    }
    handler->update(0.3f);
    handler->update(0.3f);
    // Two more steps rise from 0.25 to 0.85, with no turn between them.
    EXPECT_NEAR(glowAlpha(door), 0.85f, 1e-6f);
    handler->update(0.5f);
    // The ends are compared exactly: the excess is cut off, not carried into the way back, so 0.85
    // + 0.5 gives 1 and the following 1.5 ends at 0.
    EXPECT_EQ(glowAlpha(door), 1.0f);
    handler->update(1.5f);
    EXPECT_EQ(glowAlpha(door), 0.0f);
}

TEST_F(DoorHandlerTest, OnlyRequiredDoorsHoldTheLevelBack)
{
    struct Case
    {
        bool open;
        bool required;
        bool allOpen;
    } cases[] = {{false, false, true}, {false, true, false}, {true, true, true}};
    buildHandler();
    // With no doors there is nothing to hold the level back, so the answer is true.
    EXPECT_TRUE(handler->allDoorsOpen());
    for (const Case& c : cases) {
        // Both flags go into the id, so each case has a profile record of its own and none is left
        // over from another.
        const QString id = QString("test_door_%1_%2").arg(c.open).arg(c.required);
        SCOPED_TRACE(id.toStdString());
        doors.clear();
        Door* door = makeDoor(id, 100, c.open, "level_1_2", c.required);
        buildHandler();
        EXPECT_EQ(handler->allDoorsOpen(), c.allOpen);
        handler.reset();
        delete door;
    }
}

TEST_F(DoorHandlerTest, TheDoorsHoverSignalsAreRelayed)
{
    Door* door = makeDoor("test_door", 100, true, "level_1_2");
    buildHandler();
    QList<QPair<QString, bool>> entered;
    QList<QPair<QString, bool>> exited;
    QObject::connect(handler.get(), &DoorHandler::mouseEnteredDoor,
                     [&entered](QString id, bool open) { entered << qMakePair(id, open); });
    QObject::connect(handler.get(), &DoorHandler::mouseExitedDoor,
                     [&exited](QString id, bool open) { exited << qMakePair(id, open); });
    movePointer(150, 200);
    movePointer(600, 600);
    // Entering reports the level the door leads to, not the door's own id, together with whether
    // it is open. Leaving always reports an empty id and false, even for this open door.
    EXPECT_EQ(entered, (QList<QPair<QString, bool>>{{"level_1_2", true}}));
    EXPECT_EQ(exited, (QList<QPair<QString, bool>>{{"", false}}));
    (void)door;
}
