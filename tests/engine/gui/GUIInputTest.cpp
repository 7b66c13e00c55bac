// Input through the GUI manager's queue: real QMouseEvent and QKeyEvent objects as the render
// window reports them, delivered by GUIManager::update.
#include "GuiTestSupport.h"

#include <QPointer>

namespace {

using GUIInputTest = GuiTest;

// The point (60, 60) lies in both widgets. The one in layer 1 is asked first, at local (10, 10)
// since it starts at (50, 50), and it swallows the press, so the lower one logs nothing. Accepting
// a press is also what gives it the mouse capture.
TEST_F(GUIInputTest, EventsArriveOneTickLateHighestLayerFirst)
{
    RecordingWidget low("low", &log, nullptr, 0);
    low.placed(0, 0, 100, 100);
    RecordingWidget high("high", &log, nullptr, 1);
    high.placed(50, 50, 100, 100);

    press(60, 60);
    EXPECT_TRUE(log.isEmpty()) << "the slot only queues";
    tick();
    EXPECT_EQ(log, (QStringList{"high:press(10,10)", "high:pressed"}));
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), &high);
}

TEST_F(GUIInputTest, ChildrenAreOfferedLastFirstInLocalCoordinatesUntilOneSwallows)
{
    RecordingWidget low("low", &log, nullptr, 0);
    low.placed(0, 0, 200, 200);
    RecordingWidget panel("panel", &log, nullptr, 1);
    RecordingWidget first("first", &log, &panel);
    first.setPosition(5, 5);
    first.setSize(Float2{50, 50});
    RecordingWidget second("second", &log, &panel);
    second.setPosition(30, 30);
    second.setSize(Float2{50, 50});
    panel.placed(10.5f, 20.5f, 100, 100);
    // With swallowing off everywhere, a press passes through the whole stack, and the log shows
    // the complete order: later child, earlier child, their parent, then the lower layer.
    for (Widget* w : std::initializer_list<Widget*>{&low, &panel, &first, &second})
        w->setSwallowEvents(false);

    // Fractions are kept on the way down and dropped only in the log. In the panel the point is
    // (50.2, 39.7), logged as (50,39); in the second child it is (20.2, 9.7), logged as (20,9).
    press(60.7, 60.2);
    tick();
    EXPECT_EQ(log, (QStringList{"second:press(20,9)", "second:pressed", "first:press(45,34)",
                                "first:pressed", "panel:press(50,39)", "panel:pressed",
                                "low:press(60,60)", "low:pressed"}));
    // Nobody swallowed the press, so nobody captures the mouse.
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);

    log.clear();
    // The first child now stops the event, so the panel and the low widget are missing from the
    // log below. Unlike a press, a swallowed double click leaves the capture empty.
    first.setSwallowEvents(true);
    mouse(QEvent::MouseButtonDblClick, 60, 60);
    tick();
    EXPECT_EQ(log, (QStringList{"second:double(19,9)", "second:doubleClicked",
                                "first:double(44,34)", "first:doubleClicked"}));
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr) << "a double click never captures";
}

TEST_F(GUIInputTest, MovesDecideEnterAndExitAgainstThePreviousPointerPosition)
{
    RecordingWidget widget("w", &log, nullptr);
    auto* tip = new Widget("tip", 0, nullptr);
    // The tool tip follows the pointer: entering the widget activates it at the pointer's
    // position, and leaving deactivates it.
    widget.setToolTip(tip);
    widget.placed(10, 10, 20, 20);

    moveTo(15, 15);
    tick();
    EXPECT_EQ(log, (QStringList{"w:move(5,5)", "w:enter(5,5)", "w:entered"}));
    EXPECT_TRUE(tip->isActive());
    EXPECT_EQ(tip->getPosition(), (Float2{15, 15}));
    EXPECT_EQ(GUIManager::getMousePosition(), (Float2{15, 15}));

    log.clear();
    // The widget covers 10 to 30 on both axes. The first move goes from inside to inside and is
    // only a move; the second ends outside and is an exit, reported at local (40,40), beyond the
    // widget's own size.
    moveTo(20, 22);
    moveTo(50, 50);
    tick();
    EXPECT_EQ(log, (QStringList{"w:move(10,12)", "w:exit(40,40)", "w:exited"}));
    EXPECT_FALSE(tip->isActive());
    // The move that left the widget did not shift the tip, which keeps the last position inside.
    EXPECT_EQ(tip->getPosition(), (Float2{20, 22}));
}

// A press accepted by a button inside a panel captures it until the release; the release
// goes to the button only, and then every widget is shown a move from the press position to
// the release position.
TEST_F(GUIInputTest, CaptureKeepsMouseEventsForThePressedWidgetUntilTheRelease)
{
    RecordingWidget panel("panel", &log, nullptr);
    RecordingWidget button("button", &log, &panel);
    button.setPosition(10, 10);
    button.setSize(Float2{50, 50});
    RecordingWidget other("other", &log, &panel);
    other.setPosition(100, 10);
    other.setSize(Float2{50, 50});
    panel.placed(5, 5, 300, 300);

    // The button's screen position is (15, 15), its own offset plus the panel's. The move reaches
    // both button and panel, whereas the press stops at the button, which then holds the capture.
    moveTo(20, 20);
    press(20, 20);
    tick();
    EXPECT_EQ(log, (QStringList{"button:move(5,5)", "button:enter(5,5)", "button:entered",
                                "panel:move(15,15)", "panel:enter(15,15)", "panel:entered",
                                "button:press(5,5)", "button:pressed"}));
    ASSERT_EQ(GUIManager::getMouseCaptureWidget(), &button);

    log.clear();
    // (150, 20) lies over the other widget, yet only the button hears of it, as an exit. Coming
    // back to (25, 25) enters the button again, still under the same capture.
    moveTo(150, 20);
    moveTo(25, 25);
    tick();
    EXPECT_EQ(log, (QStringList{"button:exit(135,5)", "button:exited", "button:move(10,10)",
                                "button:enter(10,10)", "button:entered"}));

    log.clear();
    // The release happens outside the button, so no release is logged for it. The replayed move
    // then runs from (20, 20) to (150, 20): the other widget is entered, the button gets its exit
    // a second time, and the panel, which holds both points, sees a plain move.
    moveTo(150, 20);
    release(150, 20);
    tick();
    EXPECT_EQ(log, (QStringList{"button:exit(135,5)", "button:exited",
                                // the replayed move, from the press position (20, 20)
                                "other:move(45,5)", "other:enter(45,5)", "other:entered",
                                "button:exit(135,5)", "button:exited", "panel:move(145,15)"}));
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
    EXPECT_EQ(GUIManager::getMousePosition(), (Float2{150, 20}));
}

TEST_F(GUIInputTest, ModalWidgetTakesAllInputAndLeavesWithAPointerRestore)
{
    RecordingWidget low("low", &log, nullptr, 0);
    low.placed(5, 5, 100, 100);
    RecordingWidget dialog("dialog", &log, nullptr, 1);
    dialog.placed(200, 200, 50, 50);
    RecordingWidget field("field", &log, &dialog);
    field.placed(0, 0, 10, 10);
    // Puts the pointer over the low widget before the dialog becomes modal. This is the position
    // saved at the push, and the exit expected at the end of the test depends on it.
    moveTo(10, 10);
    tick();
    log.clear();

    dialog.setModal(true);
    click(10, 10);
    moveTo(60, 60);
    tick();
    EXPECT_TRUE(log.isEmpty()) << "nothing outside the modal widget is handled";

    // Press and release fall on the same point, so the move replayed after the capture starts and
    // ends inside the dialog and brings no enter. The low widget is left out of the replay while
    // the dialog is modal.
    click(230, 230);
    tick();
    EXPECT_EQ(log, (QStringList{"dialog:press(30,30)", "dialog:pressed", "dialog:release(30,30)",
                                "dialog:released", "dialog:move(30,30)"}));

    log.clear();
    // Ending the modal state does not log anything by itself; the replay follows the next move.
    // That move is first handled normally from (230, 230), then replayed from (10, 10), so that
    // the low widget finally learns that the pointer has left it.
    dialog.setModal(false);
    moveTo(220, 220);
    tick();
    EXPECT_EQ(log, (QStringList{"dialog:move(20,20)",
                                // the replayed move, from the position saved at the push
                                "dialog:move(20,20)", "dialog:enter(20,20)", "dialog:entered",
                                "low:exit(215,215)", "low:exited"}));
    EXPECT_EQ(GUIManager::getMousePosition(), (Float2{220, 220}));
}

TEST_F(GUIInputTest, OnlyTheTopModalWidgetGrantsInput)
{
    RecordingWidget first("first", &log, nullptr, 0);
    first.placed(0, 0, 50, 50);
    RecordingWidget second("second", &log, nullptr, 0);
    second.placed(100, 0, 50, 50);
    first.setModal(true);
    second.setModal(true);
    // Asking again for a widget that is already modal does not raise it, so the second widget
    // stays on top and only its click is delivered.
    first.setModal(true);

    click(10, 10);
    click(110, 10);
    tick();
    EXPECT_EQ(log, (QStringList{"second:press(10,10)", "second:pressed", "second:release(10,10)",
                                "second:released", "second:move(10,10)"}));

    log.clear();
    // Takes the first widget out from beneath the top one. This must not free the input: the
    // second widget is still modal and remains the only one served.
    first.setModal(false);
    click(10, 10);
    click(110, 10);
    tick();
    EXPECT_EQ(log.filter("first:"), QStringList());
    EXPECT_TRUE(log.contains("second:pressed"));
}

TEST_F(GUIInputTest, DisabledWidgetsHideTheirSubtreeAndInvisibleOnesStillListen)
{
    RecordingWidget hidden("hidden", &log, nullptr, 0);
    hidden.placed(0, 0, 50, 50);
    hidden.setVisible(false);
    RecordingWidget parent("parent", &log, nullptr, 1);
    RecordingWidget child("child", &log, &parent);
    child.placed(0, 0, 50, 50);
    parent.placed(0, 0, 50, 50);
    // Disabling the parent takes its child out of the input as well, although the child itself was
    // not disabled. The press therefore falls through layer 1 to the invisible widget, which still
    // listens.
    parent.setEnabled(false);

    press(10, 10);
    tick();
    EXPECT_EQ(log, (QStringList{"hidden:press(10,10)", "hidden:pressed"}));
}

TEST_F(GUIInputTest, KeyEventsGoToTheFocusWidgetAndUpdateThePolledState)
{
    RecordingWidget a("a", &log, nullptr);
    a.placed(0, 0, 10, 10);
    RecordingWidget b("b", &log, nullptr);
    b.placed(0, 0, 10, 10);

    // Without a focus widget the event reaches no handler, but the polled key state is still
    // updated.
    key(QEvent::KeyPress, Qt::Key_Escape);
    tick();
    EXPECT_TRUE(log.isEmpty()) << "no focus widget: state only";
    EXPECT_TRUE(GUIManager::isKeyDown(Qt::Key_Escape));
    EXPECT_TRUE(GUIManager::wasKeyPressed(Qt::Key_Escape));
    // Makes the current state the previous one. wasKeyPressed() is true for a key that is down now
    // and was not down in that stored state, so the Escape key stops counting as new from here.
    GUIManager::storePreviousInputState();

    key(QEvent::KeyPress, Qt::Key_Escape, true);
    tick();
    EXPECT_TRUE(GUIManager::isKeyDown(Qt::Key_Escape));
    EXPECT_FALSE(GUIManager::wasKeyPressed(Qt::Key_Escape)) << "held, only auto-repeats since";
    key(QEvent::KeyRelease, Qt::Key_Escape, true);
    tick();
    EXPECT_TRUE(GUIManager::isKeyDown(Qt::Key_Escape)) << "auto-repeated releases change nothing";
    key(QEvent::KeyRelease, Qt::Key_Escape);
    tick();
    EXPECT_FALSE(GUIManager::isKeyDown(Qt::Key_Escape));

    GUIManager::setKeyFocusWidget(&a);
    key(QEvent::KeyPress, Qt::Key_A);
    // An auto-repeat is delivered to the focus widget like a first press, hence two key+ entries,
    // even though it does not make the polled state report a new press.
    key(QEvent::KeyPress, Qt::Key_A, true);
    key(QEvent::KeyRelease, Qt::Key_A);
    tick();
    const QString code = QString::number(Qt::Key_A);
    EXPECT_EQ(log, (QStringList{"a:key+" + code, "a:key+" + code, "a:key-" + code}));
    EXPECT_FALSE(GUIManager::isKeyDown(Qt::Key_A));
    EXPECT_FALSE(GUIManager::wasKeyPressed(Qt::Key_A)) << "pressed and released within one tick";
    EXPECT_FALSE(GUIManager::isKeyDown(Qt::Key_B));

    // While b holds the mouse capture, not even the focus widget gets keys.
    log.clear();
    // The widgets overlap completely and b was created later, so it is offered the press first and
    // captures the mouse. The key press is then withheld from a, but its release arrives after the
    // capture has ended, so a sees a release without a press.
    press(5, 5);
    key(QEvent::KeyPress, Qt::Key_B);
    release(5, 5);
    key(QEvent::KeyRelease, Qt::Key_B);
    tick();
    EXPECT_EQ(log, (QStringList{"b:press(5,5)", "b:pressed", "b:release(5,5)", "b:released",
                                "b:move(5,5)", "a:move(5,5)", "a:key-" + QString::number(Qt::Key_B)}));
}

TEST_F(GUIInputTest, ResetInputStateNeedsANewPressToReportAKey)
{
    key(QEvent::KeyPress, Qt::Key_Space);
    mouse(QEvent::MouseButtonPress, 5, 5, Qt::RightButton);
    tick();
    // Clears keys and mouse buttons without any release event. After the state is stored, the next
    // press of Space counts as new although the key was never reported as released.
    GUIManager::resetInputState();
    EXPECT_FALSE(GUIManager::isKeyDown(Qt::Key_Space));
    EXPECT_FALSE(GUIManager::isMouseButtonDown(Qt::RightButton));
    GUIManager::storePreviousInputState();

    key(QEvent::KeyPress, Qt::Key_Space);
    tick();
    EXPECT_TRUE(GUIManager::wasKeyPressed(Qt::Key_Space));
}

TEST_F(GUIInputTest, ButtonStatesCountPressesAndReleasesOnly)
{
    press(1, 1);
    tick();
    EXPECT_TRUE(GUIManager::isMouseButtonDown(Qt::LeftButton));
    EXPECT_TRUE(GUIManager::wasMouseButtonPressed(Qt::LeftButton));
    GUIManager::storePreviousInputState();
    // Like the key query, this compares the current state with the stored one, so storing the
    // state ends the report while the button is still down.
    EXPECT_FALSE(GUIManager::wasMouseButtonPressed(Qt::LeftButton));

    release(1, 1);
    // The double click comes after the release and must not mark the button as down again; only a
    // plain press does that.
    mouse(QEvent::MouseButtonDblClick, 1, 1);
    tick();
    EXPECT_FALSE(GUIManager::isMouseButtonDown(Qt::LeftButton));
    EXPECT_FALSE(GUIManager::isMouseButtonDown(Qt::MiddleButton));
}

// A screen closed and deleted by a click handler is not touched afterwards: not by the rest
// of the dispatch, not by the capture, not by the update.
TEST_F(GUIInputTest, WidgetDeletedFromItsOwnSignalIsLeftAlone)
{
    RecordingWidget below("below", &log, nullptr, 0);
    below.placed(2, 2, 100, 100);
    below.setSwallowEvents(false);
    auto* screen = new RecordingWidget("screen", &log, nullptr, 1);
    auto* button = new RecordingWidget("button", &log, screen);
    screen->placed(0, 0, 100, 100);
    button->placed(10, 10, 20, 20);
    QPointer<Widget> guard(screen);
    // The signal comes from a child of the screen, so the button that is sending it is destroyed
    // along with its parent.
    QObject::connect(button, &Widget::pressed, [screen] { delete screen; });

    moveTo(15, 15);
    press(15, 15);
    release(15, 15);
    tick();
    EXPECT_FALSE(guard);
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
    // The button accepted the press; the release finds the screen gone.
    EXPECT_EQ(log.filter("below:"), (QStringList{"below:move(13,13)", "below:enter(13,13)", "below:entered",
                                                 "below:release(13,13)", "below:released"}));

    auto* mover = new RecordingWidget("mover", &log, nullptr, 2);
    mover->placed(0, 0, 100, 100);
    // The widget dies on its first move, while the manager is still passing that move down the
    // layers. The widget below must still receive it.
    QObject::connect(mover, &Widget::move, [mover] { delete mover; });
    log.clear();
    moveTo(20, 20);
    tick();
    EXPECT_EQ(log, (QStringList{"mover:move(20,20)", "below:move(18,18)"}));
}

TEST_F(GUIInputTest, DeletionsAskedForDuringTheUpdateWaitForItsEnd)
{
    auto* screen = new RecordingWidget("screen", &log, nullptr, 1);
    auto* button = new RecordingWidget("button", &log, screen);
    screen->placed(0, 0, 100, 100);
    button->placed(10, 10, 20, 20);
    QPointer<Widget> guard(screen);
    bool aliveInHandler = false;
    QObject::connect(button, &Widget::pressed, [&] {
        // The request comes from a handler running within the update, so the screen has to stay
        // alive until the update ends. The flag on the next line records that.
        GUIManager::deleteWidget(screen);
        aliveInHandler = !guard.isNull();
    });
    struct Updater : Widget
    {
        using Widget::Widget;
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto* updated = new Updater("updated", 0, screen);
    updated->setActive(true);

    // Both clicks are queued before the update. The first asks for the deletion, and the second
    // must not reach the button although it still exists at that moment.
    click(15, 15);
    click(15, 15);
    GUIManager::update(0.1f);
    EXPECT_TRUE(aliveInHandler);
    EXPECT_FALSE(guard) << "deleted at the end of the update";
    EXPECT_EQ(log.count("button:pressed"), 1) << "no input after the request";
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);

    // Outside an update the deletion is immediate.
    auto* later = new Widget("later", 0, nullptr);
    QPointer<Widget> laterGuard(later);
    // No update is running, so there is nothing to wait for and the widget is gone when the call
    // returns.
    GUIManager::deleteWidget(later);
    EXPECT_FALSE(laterGuard);
}

TEST_F(GUIInputTest, WidgetsDeletedByAnotherWidgetsUpdateAreSkipped)
{
    struct Killer : Widget
    {
        using Widget::Widget;
        void update(float) override
        {
            // Deletes one widget at once and asks for the deletion of another, both in the middle
            // of the manager's update. The first must be skipped from here on, while the second
            // stays valid until the update is over.
            delete victim;
            GUIManager::deleteWidget(deferred);
            deferredAlive = !deferred.isNull();
        }
        QPointer<Widget> victim;
        QPointer<Widget> deferred;
        bool deferredAlive = false;
    };
    Killer killer("killer", 0, nullptr);
    killer.setEnabled(true);
    killer.victim = new RecordingWidget("victim", &log, nullptr, 1);
    killer.deferred = new RecordingWidget("deferred", &log, nullptr, 1);
    killer.victim->setEnabled(true);
    killer.deferred->setEnabled(true);

    // One update covers both cases. The deferred widget was still alive right after the request,
    // and both pointers are null once the update has returned.
    GUIManager::update(0.1f);
    EXPECT_TRUE(killer.deferredAlive);
    EXPECT_TRUE(killer.deferred.isNull());
    EXPECT_TRUE(killer.victim.isNull());
}

} // namespace
