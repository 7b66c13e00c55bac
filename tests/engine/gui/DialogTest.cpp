// The sample game's dialogs as the build packs them: built from its widget files, shown modal,
// clicked and typed into with real input through the GUI manager, with their sounds played on
// OpenAL Soft's null device and their pixels drawn on the software device.
#include "ControlsFixture.h"

#include "engine/audio/OpenALSoundEffect.h"
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundEffectInfo.h"
#include "engine/audio/SoundManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/TextField.h"
#include "engine/gui/ToggleButton.h"
#include "support/OpenALOutput.h"

namespace {

// Both ids are matched by playing() against the id of the sound info a source carries, so they
// have to be spelled as in the sound files loaded in SetUp.
const char* const clickSound = "default_menu_click";
const char* const hoverSound = "click_popup";

// Screen points of the message box's buttons (the box lies at (312, 274)).
const QPoint okButton(312 + 30 + 80, 274 + 150 + 20);
// Both points are button centres: the box's corner, plus the button's offset in the box, plus half
// of its 160 x 40 size. Cancel is at (602, 444), OK at (422, 444).
const QPoint cancelButton(312 + 210 + 80, 274 + 150 + 20);

// Runs each test at 1024 x 768 with the game's widgets and sounds loaded. The fixed screen points
// in the tests hold only for that size.
class DialogTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Done before any dialog is built, because the screen points above are for this mode and
        // not for the base fixture's 640 x 480.
        ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(1024, 768, 32, false)));
        useOpenALNullDevice();
        // A test tree that mixes the sample's toggle and push buttons.
        mountWidgets(R"xml(
  <widget id="mixed" type="Widget"><data name="width" value="1024"/><data name="height" value="768"/>
    <child id="sample_check_box"/><child id="sample_message_ok"/></widget>)xml");
        // The children named by "mixed" come from the widget files loaded here. Loading them after
        // "mixed" is fine, as no test builds that tree before SetUp has ended.
        loadGameContent();
        SpriteManager::loadCache("sample_controls");
        // The null device has to be selected before this call, which opens the sound output. Tests
        // that count sounds depend on it having succeeded.
        ASSERT_TRUE(SoundManager::init(false, 8, 1, true));
        SoundManager::loadSoundInfos("xml/sounds.xml");
        SoundManager::loadSoundCaches("xml/sound_cache.xml");
        SoundManager::loadSoundCache("common");
    }

    // The sound system goes first, while the pack its sounds were loaded from is still mounted;
    // the base class then destroys the GUI and text managers and releases the pack.
    void TearDown() override
    {
        SoundManager::shutdown();
        ControlsTest::TearDown();
    }

    // The number of effect sources that play the effect now.
    static int playing(const QString& soundId)
    {
        // Without a sound system the loop below does not run and the count is 0. The cast relies
        // on OpenAL being the system that init() set up.
        auto* system = static_cast<OpenALSoundSystem*>(SoundManager::system());
        int count = 0;
        for (int i = 0; system && i < system->getEffectCount(); ++i) {
            const OpenALSoundEffect* effect = system->getEffect(i);
            // A source counts only while it is still playing, so totals such as 2 after two clicks
            // need the first sound to outlast the ticks in between.
            count += effect->getState() == OpenALSoundEffect::Playing && effect->getInfo()
                     && effect->getInfo()->getId() == soundId;
        }
        return count;
    }

    static void clickAt(const QPoint& p) { moveAndClick(p.x(), p.y()); }
};

TEST_F(DialogTest, MessageBoxIsModalAndReportsTheClickedButtonAfterTheClickSound)
{
    ASSERT_TRUE(SoundManager::isInitialised()) << "OpenAL's null device did not open";
    // Fills the whole screen in layer 0, under the dialog's layer 1, so a click that the modal
    // dialog fails to hold back would be counted here.
    auto* below = new Button("below", 0, nullptr);
    below->setSize(Float2{1024, 768});
    below->setActive(true);
    int belowClicks = 0;
    QObject::connect(below, &Button::clicked, [&] { ++belowClicks; });

    ButtonDialog dialog("sample_message_box", 1);
    ASSERT_NE(dialog.getWidget(), nullptr);
    EXPECT_FALSE(dialog.isVisible()) << "a new dialog is hidden";
    dialog.setClickSound(clickSound);
    dialog.setText("Leave the lighthouse?");
    QList<int> clicked;
    QList<int> soundsAtClick;
    // The sounds are counted inside the handler, which shows that the click sound has started
    // before the signal is sent and not just by the end of the tick.
    QObject::connect(&dialog, &ButtonDialog::buttonClicked, [&](int id) {
        clicked.append(id);
        soundsAtClick.append(playing(clickSound));
    });

    dialog.show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.getWidget()->isModal());
    const QImage frame = tick();
    EXPECT_NE(rgbAt(frame, 312 + 200, 274 + 110), rgbAt(frame, 100, 100)) << "the box is drawn";
    // The OK label's light letters over the button's blue face.
    int letterPixels = 0;
    // Scans the OK button's face, x 342 to 501 and y 424 to 463. Asking for both high red and high
    // blue leaves out a plain blue face, whose red is low.
    for (int y = 274 + 150; y < 274 + 190; ++y)
        for (int x = 312 + 30; x < 312 + 190; ++x)
            letterPixels += qRed(frame.pixel(x, y)) > 200 && qBlue(frame.pixel(x, y)) > 180;
    EXPECT_GT(letterPixels, 20);

    // Cancel is clicked before OK so that the expected ids, 2 and then 1, also prove the order of
    // arrival. The third click, at (50, 50), lies outside the box and must reach nobody.
    clickAt(cancelButton);
    tick();
    clickAt(okButton);
    tick();
    clickAt(QPoint(50, 50));
    tick();
    EXPECT_EQ(clicked, (QList<int>{2, 1}));
    EXPECT_EQ(soundsAtClick, (QList<int>{1, 2})) << "each click sound plays when the click arrives";
    EXPECT_EQ(belowClicks, 0) << "nothing outside the modal dialog gets input";

    // Hiding has to give up the modal state as well; otherwise the same click at (50, 50) would
    // still be lost and belowClicks would stay 0.
    dialog.hide();
    EXPECT_FALSE(dialog.getWidget()->isModal());
    clickAt(QPoint(50, 50));
    tick();
    EXPECT_EQ(belowClicks, 1);
    delete below;
}

TEST_F(DialogTest, HideOnClickHidesTheDialogBeforeTheSignalArrives)
{
    ButtonDialog dialog("sample_message_box", 1);
    dialog.setHideOnClick(true);
    // Both flags start as true, so the checks for false fail if the handler never runs.
    bool visibleAtClick = true;
    bool modalAtClick = true;
    int clicks = 0;
    QObject::connect(&dialog, &ButtonDialog::buttonClicked, [&](int id) {
        EXPECT_EQ(id, 1);
        ++clicks;
        visibleAtClick = dialog.isVisible();
        modalAtClick = dialog.getWidget()->isModal();
    });
    dialog.show();
    clickAt(okButton);
    tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(visibleAtClick);
    EXPECT_FALSE(modalAtClick);
    // The dialog vanishes while its button is still handling the click, so this checks that no
    // hidden button is left holding the mouse.
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);
}

TEST_F(DialogTest, HoverSoundPlaysOncePerEntryAndToggleButtonsAreNotWired)
{
    ButtonDialog dialog("mixed", 1);
    dialog.setHoverSound(hoverSound);
    int clicks = 0;
    QObject::connect(&dialog, &ButtonDialog::buttonClicked, [&] { ++clicks; });
    dialog.show();
    // The tree mixes a toggle button with a push button to show that the dialog connects its click
    // signal and hover sound to the push button only.
    auto* toggle = qobject_cast<ToggleButton*>(dialog.getWidget()->findWidget("sample_check_box"));
    ASSERT_NE(toggle, nullptr);

    clickAt(QPoint(10, 10));
    tick();
    // States from 2 upwards count as switched on here.
    EXPECT_TRUE(toggle->getState() >= 2) << "the toggle switched on";
    EXPECT_EQ(clicks, 0) << "a toggle button is not wired";
    EXPECT_EQ(playing(hoverSound), 0);

    // The OK button lies at (30, 150), 160 x 40.
    moveTo(100, 160);
    // The first move enters the button and the second stays inside it, so only one hover sound may
    // start although both moves are handled in the same tick.
    moveTo(120, 170);
    tick();
    EXPECT_EQ(playing(hoverSound), 1) << "one entry, one sound";
    // (20, 20) is left of and above the button, so the move back is a new entry. The total becomes
    // 2 because the first sound is still playing.
    moveTo(20, 20);
    moveTo(100, 160);
    tick();
    EXPECT_EQ(playing(hoverSound), 2);
}

TEST_F(DialogTest, DialogWithATextFieldHoldsTheKeyFocusWhileShown)
{
    ButtonDialog dialog("sample_name_dialog", 1);
    auto* field = qobject_cast<TextField*>(dialog.getWidget()->findWidget("sample_name_field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr);
    dialog.show();
    EXPECT_EQ(GUIManager::getKeyFocusWidget(), field);
    // Seven keys are queued and the question mark is refused, leaving "Mira 7" for Backspace to
    // shorten. The trailing space stays and is part of the expected text.
    typeText("Mira 7?");
    type(Qt::Key_Backspace);
    tick();
    EXPECT_EQ(dialog.getText(), "Mira ") << "? is not allowed, and Backspace took the 7";

    // Focus is moved to an unrelated widget first, which shows that hide() clears the key focus
    // whoever holds it, not just when the dialog's own field does.
    Widget other("other", 0, nullptr);
    GUIManager::setKeyFocusWidget(&other);
    dialog.hide();
    EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr) << "hiding clears the key focus";
    // This dialog has no label to fill, so the call only has to return without touching anything.
    dialog.setText("no dynamic label here");
}

TEST_F(DialogTest, DialogWithoutATreeDoesNothing)
{
    // Neither id yields a widget tree, and every call on such a dialog must then be harmless: it
    // stays invisible and its text stays empty.
    for (const char* id : {"", "no_such_dialog"}) {
        ButtonDialog dialog(id, 1);
        EXPECT_EQ(dialog.getWidget(), nullptr) << id;
        dialog.show();
        EXPECT_FALSE(dialog.isVisible()) << id;
        dialog.setText("text");
        EXPECT_EQ(dialog.getText(), QString()) << id;
        dialog.hide();
    }
    EXPECT_TRUE(GUIManager::getTopLevelWidgets().isEmpty());
}

TEST_F(DialogTest, DeletingAShownDialogLeavesTheModalStack)
{
    Button below("below", 0, nullptr);
    below.setSize(Float2{100, 100});
    below.setActive(true);
    int clicks = 0;
    QObject::connect(&below, &Button::clicked, [&] { ++clicks; });
    auto* dialog = new Dialog("sample_message_box", 1);
    // The dialog is deleted below without being hidden first, so its destructor must take it off
    // the modal stack. If it stayed there, the second click would never reach the button.
    dialog->show();
    clickAt(QPoint(50, 50));
    tick();
    EXPECT_EQ(clicks, 0);
    delete dialog;
    clickAt(QPoint(50, 50));
    tick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, PartsDeletedByOthersAreForgotten)
{
    ButtonDialog box("sample_message_box", 1);
    ASSERT_NE(box.getWidget(), nullptr);
    // The label is deleted behind the dialog's back. The dialog must notice this, or setText()
    // would write to a dead widget.
    delete box.getWidget()->findWidget("sample_message_label");
    box.setText("no label any more");

    ButtonDialog named("sample_name_dialog", 1);
    delete named.getWidget()->findWidget("sample_name_field");
    named.show();
    EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr) << "no field, no key focus";
    EXPECT_EQ(named.getText(), QString());
    named.hide();

    // The GUI manager's shutdown deletes every top-level tree; a dialog deleted later has none.
    auto* late = new ButtonDialog("sample_message_box", 1);
    // Once the tree is gone getWidget() returns null, show() has no effect, and deleting the
    // dialog must not delete the tree a second time.
    delete late->getWidget();
    EXPECT_EQ(late->getWidget(), nullptr);
    late->show();
    EXPECT_FALSE(late->isVisible());
    late->setText("nothing");
    late->hide();
    delete late;
}

TEST_F(DialogTest, DialogDeletedByItsOwnSignalEndsTheInputQuietly)
{
    // A message box closed and deleted by its click handler, with more clicks queued.
    auto* box = new ButtonDialog("sample_message_box", 1);
    box->setClickSound(clickSound);
    box->setHideOnClick(true);
    int clicks = 0;
    QObject::connect(box, &ButtonDialog::buttonClicked, [&](int) {
        ++clicks;
        // Runs while the box is still sending this signal, so neither the box nor its button may
        // be used once the handler returns. The queued click on Cancel then finds no widget, and
        // clicks stays 1.
        delete box;
    });
    box->show();
    clickAt(okButton);
    clickAt(cancelButton);
    tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GUIManager::getMouseCaptureWidget(), nullptr);

    // A name dialog deleted on Return, with keys typed after it.
    auto* named = new ButtonDialog("sample_name_dialog", 1);
    auto* field = qobject_cast<TextField*>(named->getWidget()->findWidget("sample_name_field"));
    ASSERT_NE(field, nullptr);
    // Return deletes the dialog in the middle of the tick. The "x" queued behind it must be
    // dropped, because the field that held the key focus no longer exists.
    QObject::connect(field, &TextField::returnPressed, [&] { delete named; });
    named->show();
    typeText("Ada");
    type(Qt::Key_Return);
    typeText("x");
    tick();
    EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr);
    // Deleting a dialog takes its widget tree along, so nothing remains at top level from either
    // dialog.
    EXPECT_TRUE(GUIManager::getTopLevelWidgets().isEmpty());
}

} // namespace
