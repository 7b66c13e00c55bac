// Push buttons and toggle buttons made from widget files, driven by real mouse events through
// the GUI manager and seen in the software device's pixels.
#include "ControlsFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/ToggleButton.h"

#include <QPointer>

namespace {

// One distinct colour per frame, so a single pixel tells which frame a button shows.
const QRgb normal = qRgb(200, 0, 0);
const QRgb hover = qRgb(0, 200, 0);
const QRgb down = qRgb(0, 0, 200);
const QRgb off = qRgb(128, 128, 128);
const QRgb onColour = qRgb(200, 200, 0);
const QRgb onHover = qRgb(0, 200, 200);
const QRgb grey = qRgb(60, 60, 60);

// Records the signals of buttons as "name(id)" and "toggled(on,id)".
class ButtonTest : public ControlsTest
{
protected:
    // The base fixture is set up first, then the sprites, then the widget files whose buttons name
    // those sprites.
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Frames follow the state numbers: 0 normal, 1 hover, 2 pressed, with the optional
        // disabled frame last. A toggle button has four states, 0 off, 1 off with hover, 2 on, 3
        // on with hover, which puts its disabled frame at index 4.
        addSolidSprite("push4", {normal, hover, down, grey}, 40, 20);
        addSolidSprite("push3", {normal, hover, down}, 40, 20);
        addSolidSprite("toggle5", {off, hover, onColour, onHover, grey}, 20, 20);
        // The button "ok" covers x 100 to 140 and y 100 to 120, so the tests use 110,110 as a
        // point on it and 10,10 as one off every placed button. The values "tall" and "x" are
        // deliberately not numbers.
        mountWidgets(R"xml(
  <widget id="ok" type="Button"><data name="sprite" value="push4"/><data name="button_id" value="7"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>
  <widget id="three" type="Button"><data name="sprite" value="push3"/><data name="button_id" value="3"/>
    <data name="pos_x" value="200"/><data name="pos_y" value="100"/></widget>
  <widget id="wide" type="Button"><data name="sprite" value="push4"/><data name="width" value="60"/>
    <data name="height" value="tall"/></widget>
  <widget id="plain" type="Button"><data name="width" value="10"/><data name="height" value="12"/>
    <data name="button_id" value="x"/></widget>
  <widget id="switch" type="ToggleButton"><data name="sprite" value="toggle5"/>
    <data name="button_id" value="9"/><data name="pos_x" value="300"/><data name="pos_y" value="100"/></widget>)xml");
    }

    // Logs the signals that both kinds of button send with their id.
    template <typename T>
    void recordIds(T* button)
    {
        // Pointers to members of T let one table serve both classes, which share these four
        // signals but differ in the one that reports a click or a flip.
        const std::pair<void (T::*)(int), QString> signalNames[] = {
            {&T::pressed, "pressed"}, {&T::released, "released"}, {&T::entered, "entered"}, {&T::exited, "exited"}};
        for (const auto& signal : signalNames) {
            // The lambda needs its own copy of the name, because the table is gone by the time a
            // signal arrives.
            const QString name = signal.second;
            QObject::connect(button, signal.first,
                             [this, name](int id) { log.append(QString("%1(%2)").arg(name).arg(id)); });
        }
    }

    // Call this before connecting a handler that deletes or changes the button: Qt runs handlers
    // in the order of connection, so the log then gets its entry first.
    void record(Button* button)
    {
        recordIds(button);
        QObject::connect(button, &Button::clicked, [this](int id) { log.append(QString("clicked(%1)").arg(id)); });
    }

    // The flag is logged as a number, so switching on the button with id 9 reads "toggled(1,9)".
    void record(ToggleButton* button)
    {
        recordIds(button);
        QObject::connect(button, &ToggleButton::toggled,
                         [this](bool on, int id) { log.append(QString("toggled(%1,%2)").arg(on).arg(id)); });
    }

    QStringList log;
};

// Width and height fall back separately: "wide" takes 60 from its data but 20 from the sprite,
// since "tall" is no number. A missing or unreadable button id becomes 0, and "plain" needs no
// sprite because it gives both sizes.
TEST_F(ButtonTest, LoaderTakesTheSpriteSizeUnlessWidthOrHeightAreNumbers)
{
    const struct
    {
        const char* id;
        Float2 size;
        int buttonId;
    } cases[] = {{"ok", {40, 20}, 7}, {"wide", {60, 20}, 0}, {"plain", {10, 12}, 0}, {"switch", {20, 20}, 9}};
    for (const auto& c : cases) {
        Widget* widget = GUIManager::createWidget(c.id, nullptr, 0);
        ASSERT_NE(widget, nullptr) << c.id;
        EXPECT_EQ(widget->getSize(), c.size) << c.id;
        if (auto* button = qobject_cast<Button*>(widget))
            EXPECT_EQ(button->getButtonId(), c.buttonId) << c.id;
        else if (auto* toggle = qobject_cast<ToggleButton*>(widget))
            EXPECT_EQ(toggle->getButtonId(), c.buttonId) << c.id;
        else
            ADD_FAILURE() << c.id << " is a " << widget->metaObject()->className();
    }
}

// The log fixes the order of signals: released comes before clicked, and leaving afterwards sends
// exited alone.
TEST_F(ButtonTest, ClickShowsTheStateFramesAndSignalsWithTheButtonId)
{
    auto* ok = createShown<Button>("ok");
    ASSERT_NE(ok, nullptr);
    record(ok);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(normal));

    moveTo(110, 110);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(hover));
    press(110, 110);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(down));
    // The pressed button captures the mouse, so it goes on receiving events when the pointer
    // leaves it.
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), ok);
    release(110, 110);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(hover)) << "released under the pointer";
    EXPECT_EQ(ok->getState(), 1);
    EXPECT_EQ(log, (QStringList{"entered(7)", "pressed(7)", "released(7)", "clicked(7)"}));

    log.clear();
    moveTo(10, 10);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(normal));
    EXPECT_EQ(log, (QStringList{"exited(7)"}));
}

// While held, leaving and returning switch between the normal and pressed frames, never hover, and
// send exited and entered. Releasing away from the button sends neither released nor clicked but
// still gives up the mouse capture.
TEST_F(ButtonTest, HeldButtonShowsPressedAgainWhenThePointerComesBackAndReleasingAwayDoesNotClick)
{
    auto* ok = createShown<Button>("ok");
    ASSERT_NE(ok, nullptr);
    record(ok);
    moveTo(110, 110);
    press(110, 110);
    moveTo(10, 10);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(normal)) << "off the button while held";
    moveTo(112, 112);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(down)) << "back on it while held";
    moveTo(10, 10);
    release(10, 10);
    EXPECT_EQ(rgbAt(tick(), 110, 110), rgb(normal));
    // The last exit comes from the move replayed from the press position to the release.
    EXPECT_EQ(log, (QStringList{"entered(7)", "pressed(7)", "exited(7)", "entered(7)", "exited(7)",
                                "exited(7)"}));
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
}

TEST_F(ButtonTest, ButtonDeletedByItsReleasedSignalSendsNoClick)
{
    // The guarded pointer turns null when the button dies, which is how the test sees the deletion
    // without touching freed memory.
    QPointer<Button> ok = createShown<Button>("ok");
    ASSERT_FALSE(ok.isNull());
    record(ok);
    // Deletes the sender in the middle of its release handling. The button must notice this before
    // it would send clicked, and the capture must not keep pointing at it.
    QObject::connect(ok, &Button::released, [ok] { delete ok.data(); });
    moveAndClick(110, 110);
    tick();
    EXPECT_TRUE(ok.isNull());
    EXPECT_EQ(log, (QStringList{"entered(7)", "pressed(7)", "released(7)"}));
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
}

TEST_F(ButtonTest, DisabledButtonShowsItsFourthFrameOnlyWhenItHasOne)
{
    auto* ok = createShown<Button>("ok");
    auto* three = createShown<Button>("three");
    ASSERT_TRUE(ok && three);
    moveTo(110, 110);
    tick();
    // Only "ok" is hovered here, so the two buttons enter the disabled state with states 1 and 0.
    ok->setEnabled(false);
    three->setEnabled(false);
    QImage frame = tick();
    // The disabled look is a choice of frame, not a state, which is why state 1 survives under the
    // grey frame.
    EXPECT_EQ(rgbAt(frame, 110, 110), rgb(grey));
    EXPECT_EQ(rgbAt(frame, 210, 110), rgb(normal)) << "three frames: the state's frame stays";
    EXPECT_EQ(ok->getState(), 1) << "disabling keeps the state";

    // Re-enabling shows the hover state by the stored pointer position.
    ok->setEnabled(true);
    three->setEnabled(true);
    frame = tick();
    EXPECT_EQ(rgbAt(frame, 110, 110), rgb(hover));
    EXPECT_EQ(rgbAt(frame, 210, 110), rgb(normal));

    // A button given its sprite while disabled starts on the disabled frame.
    Button late("late", 0, nullptr);
    // Frame index 3 is the fourth frame: setting the sprite has to pick the frame from the enabled
    // flag as well as from the state.
    late.setSprite(new Sprite("push4"));
    EXPECT_EQ(late.getSprite()->getCurrentFrame(), 3u);
    late.setState(5);
    EXPECT_EQ(late.getState(), 0) << "states above 2 are ignored";
}

TEST_F(ButtonTest, MovedButtonRefreshesItsHoverStateInItsNextUpdate)
{
    auto* ok = createShown<Button>("ok");
    ASSERT_NE(ok, nullptr);
    moveTo(20, 20);
    tick();
    // The move puts the button over x 10 to 50 and y 10 to 30, under the resting pointer at 20,20.
    // No mouse event follows, so the state stays 0 until the next tick works it out again.
    ok->setPosition(10, 10);
    EXPECT_EQ(ok->getState(), 0);
    EXPECT_EQ(rgbAt(tick(), 20, 20), rgb(hover)) << "the button came under the pointer";
}

// A full click from outside takes the state from 0 to 1 on entering and to 3 on release. The
// second click goes back to 1 and logs no entered, since the pointer never left.
TEST_F(ButtonTest, ToggleButtonFlipsOnReleaseAndReportsBeforeReleased)
{
    auto* toggle = createShown<ToggleButton>("switch");
    ASSERT_NE(toggle, nullptr);
    record(toggle);
    EXPECT_EQ(rgbAt(tick(), 310, 110), rgb(off));

    moveAndClick(310, 110);
    EXPECT_EQ(rgbAt(tick(), 310, 110), rgb(onHover));
    EXPECT_EQ(toggle->getState(), 3);
    EXPECT_EQ(log, (QStringList{"entered(9)", "pressed(9)", "toggled(1,9)", "released(9)"}));

    log.clear();
    moveAndClick(310, 110);
    EXPECT_EQ(rgbAt(tick(), 310, 110), rgb(hover));
    EXPECT_EQ(log, (QStringList{"pressed(9)", "toggled(0,9)", "released(9)"}));

    // Switches on once more, and leaving then drops only the hover part: 3 becomes 2.
    moveAndClick(310, 110);
    moveTo(10, 10);
    EXPECT_EQ(rgbAt(tick(), 310, 110), rgb(onColour));

    toggle->setState(3);
    toggle->setVisible(false);
    EXPECT_EQ(toggle->getState(), 2) << "hiding drops the hover";
    toggle->setVisible(true);
    // Disabling covers the on state with the grey frame but keeps it, so enabling brings the on
    // frame back.
    toggle->setEnabled(false);
    EXPECT_EQ(rgbAt(tick(), 310, 110), rgb(grey));
    toggle->setEnabled(true);
    EXPECT_EQ(rgbAt(tick(), 310, 110), rgb(onColour));
    toggle->setState(4);
    EXPECT_EQ(toggle->getState(), 2) << "states above 3 are ignored";
}

// Hiding maps state 1 to 0 and 3 to 2. That change also selects the new state's frame, even while
// disabled: from 3 the button comes back on frame 2. States 0 and 2 do not change, so the disabled
// frame 4 stays.
TEST_F(ButtonTest, HidingAToggleButtonDropsOnlyAHoverState)
{
    // state before hiding, state after, frame shown once shown again while disabled
    const struct {
        int state;
        int hidden;
        uint frame;
    } cases[] = {{0, 0, 4}, {1, 0, 0}, {2, 2, 4}, {3, 2, 2}};
    for (const auto& c : cases) {
        ToggleButton toggle("t", 0, nullptr);
        toggle.setSprite(new Sprite("toggle5"));
        toggle.setState(c.state);
        // Disabled before hiding, so that the frame checked at the end shows whether hiding
        // changed it.
        toggle.setEnabled(false);
        toggle.setVisible(false);
        EXPECT_EQ(toggle.getState(), c.hidden) << c.state;
        toggle.setVisible(true);
        EXPECT_EQ(toggle.getSprite()->getCurrentFrame(), c.frame) << c.state;
    }
}

// Each button is deleted at a different point of the same click, and the remaining events still
// run without it. The guarded pointers prove that the signal was really sent, since nothing else
// deletes the button.
TEST_F(ButtonTest, ButtonsDeletedByAnyOfTheirSignalsEndTheirInputQuietly)
{
    // Enter, press, release and leave the button whose handler of one signal deletes it.
    const auto clickAndLeave = [](int x, int y) {
        moveTo(x, y);
        press(x, y);
        release(x, y);
        // Moving away is what triggers exited, and it leaves the pointer outside so that the next
        // button gets entered again.
        moveTo(10, 10);
        tick();
    };
    using PushSignal = void (Button::*)(int);
    for (PushSignal signal : {&Button::entered, &Button::pressed, &Button::released, &Button::clicked,
                              &Button::exited}) {
        // A fresh button for each signal, as the previous one has been deleted by its handler.
        QPointer<Button> ok = createShown<Button>("ok");
        ASSERT_FALSE(ok.isNull());
        QObject::connect(ok.data(), signal, [ok] { delete ok.data(); });
        clickAndLeave(110, 110);
        EXPECT_TRUE(ok.isNull());
        EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
    }
    using ToggleSignal = void (ToggleButton::*)(int);
    for (ToggleSignal signal :
         {&ToggleButton::entered, &ToggleButton::pressed, &ToggleButton::released, &ToggleButton::exited}) {
        QPointer<ToggleButton> toggle = createShown<ToggleButton>("switch");
        ASSERT_FALSE(toggle.isNull());
        QObject::connect(toggle.data(), signal, [toggle] { delete toggle.data(); });
        clickAndLeave(310, 110);
        EXPECT_TRUE(toggle.isNull());
    }
    // The toggled signal also carries the new on flag, so its type does not fit the list above and
    // it gets its own run.
    QPointer<ToggleButton> toggle = createShown<ToggleButton>("switch");
    // Recording is connected first, so toggled is logged before the handler deletes the button.
    record(toggle);
    QObject::connect(toggle.data(), &ToggleButton::toggled, [toggle] { delete toggle.data(); });
    clickAndLeave(310, 110);
    EXPECT_TRUE(toggle.isNull());
    EXPECT_EQ(log, (QStringList{"entered(9)", "pressed(9)", "toggled(1,9)"})) << "no released after the deletion";
}

// The id is read anew for each signal, not once per release. A handler of released that changes 7
// to 8 makes the following signal clicked(8), and one of toggled that changes 9 to 4 makes it
// released(4).
TEST_F(ButtonTest, ReleaseSignalsCarryTheIdTheButtonHasWhenEachIsSent)
{
    auto* ok = createShown<Button>("ok");
    auto* toggle = createShown<ToggleButton>("switch");
    ASSERT_TRUE(ok && toggle);
    record(ok);
    record(toggle);
    QObject::connect(ok, &Button::released, [ok] { ok->setButtonId(8); });
    QObject::connect(toggle, &ToggleButton::toggled, [toggle] { toggle->setButtonId(4); });
    moveAndClick(110, 110);
    // Leaves the first button before going to the second, which puts exited(8) ahead of entered(9)
    // in the log.
    moveTo(10, 10);
    moveAndClick(310, 110);
    tick();
    EXPECT_EQ(log, (QStringList{"entered(7)", "pressed(7)", "released(7)", "clicked(8)", "exited(8)",
                                "entered(9)", "pressed(9)", "toggled(1,9)", "released(4)"}));
}

} // namespace
