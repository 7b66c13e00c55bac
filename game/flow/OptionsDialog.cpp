/*
 * Links the widgets of the options window to the options store, the current player and the
 * display. A press runs a slot that writes the new value to its target, and the volume bars are
 * then redrawn from the store. The full-screen toggle also works the other way round: the
 * per-frame update copies the display's real mode into the toggle and the store, which corrects
 * both after a refused switch. The tutorial and cursor toggles are read afresh at each showing.
 */
#include "game/flow/OptionsDialog.h"

#include "engine/Mage.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/SpriteProgressBar.h"
#include "engine/gui/ToggleButton.h"
#include "engine/gui/Widget.h"
#include "engine/render/RenderManager.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/MenuActions.h"

#include <QCursor>

namespace {


// The toggle states this dialog sets for off and on.
constexpr int toggleOff = 0;
constexpr int toggleOn = 2;

int toggleState(bool on)
{
    return on ? toggleOn : toggleOff;
}

// Whether a render system exists, whose settings then tell the display's mode.
bool displayIsKnown()
{
    return RenderManager::getRenderSystem() != nullptr;
}

} // namespace

OptionsDialog::OptionsDialog()
    : Dialog(QStringLiteral("options_window"), 10)
{
    // The widgets are wired by id, and an id that is missing or belongs to another widget type is
    // passed over, so the slots below must cope with absent toggles and bars.
    connectButton("options_button_done", SLOT(closeInternal(int)));
    connectButton("options_plus_sfx", SLOT(soundIncrease(int)));
    connectButton("options_minus_sfx", SLOT(soundDecrease(int)));
    connectButton("options_plus_music", SLOT(musicIncrease(int)));
    connectButton("options_minus_music", SLOT(musicDecrease(int)));
    connectToggle("options_toggle", SLOT(toggleFullScreen(bool, int)));
    connectToggle("options_tutorial_toggle", SLOT(toggleTutorials(bool, int)));
    connectToggle("options_cursor_toggle", SLOT(toggleCustomCursor(bool, int)));
    fullScreenToggle = find<ToggleButton>("options_toggle");
    tutorialToggle = find<ToggleButton>("options_tutorial_toggle");
    cursorToggle = find<ToggleButton>("options_cursor_toggle");
    soundEffectsBar = find<SpriteProgressBar>("options_sfx");
    musicBar = find<SpriteProgressBar>("options_music");

    if (fullScreenToggle)
        fullScreenToggle->setState(toggleState(OptionsStore::fullScreen()));
    showVolumes();

    smallScreenWindow = new ButtonDialog(QStringLiteral("small_screen_resolution"), 10);
    smallScreenWindow->setClickSound(QString::fromLatin1(MenuActions::clickSound));
    smallScreenWindow->setHideOnClick(true);

    // Qt ends this connection when the dialog is destroyed, so the destructor need not do it.
    connect(Mage::instance(), &Mage::update, this, &OptionsDialog::update);
}

OptionsDialog::~OptionsDialog()
{
    delete smallScreenWindow;
}

ButtonDialog* OptionsDialog::getSmallScreenWindow() const
{
    return smallScreenWindow;
}

// The cast gives null for a widget of another type as well as for a missing one, so callers need a
// single check.
template <typename T>
T* OptionsDialog::find(const char* id) const
{
    Widget* root = getWidget();
    return root ? qobject_cast<T*>(root->findWidget(QString::fromLatin1(id))) : nullptr;
}

// The slot is given as text by SLOT(), so its signature is matched at run time: a renamed slot
// still compiles, but its button then does nothing apart from a Qt warning.
void OptionsDialog::connectButton(const char* id, const char* slot)
{
    if (Button* button = find<Button>(id))
        connect(button, SIGNAL(clicked(int)), this, slot);
}

void OptionsDialog::connectToggle(const char* id, const char* slot)
{
    if (ToggleButton* toggle = find<ToggleButton>(id))
        connect(toggle, SIGNAL(toggled(bool, int)), this, slot);
}

void OptionsDialog::show()
{
    Dialog::show();
    // The current player may have changed since the last showing, so the tutorial setting is read
    // here and not in the constructor.
    PlayerProfile* player = OptionsStore::currentProfile();
    if (player && tutorialToggle)
        tutorialToggle->setState(toggleState(player->tutorialsEnabled()));
    if (cursorToggle)
        cursorToggle->setState(toggleState(OptionsStore::customCursorEnabled()));
}

void OptionsDialog::update(float)
{
    // Without a render system there is no mode to follow, and the stored flag keeps its value.
    if (!displayIsKnown())
        return;
    const bool fullScreen = RenderManager::getDisplaySettings().fullScreen;
    // Compares on with on, not the state numbers: 2 and 3 both count as on, so a toggle in state 3
    // is left alone while the display is full screen instead of being set to 2 in each frame.
    if (fullScreenToggle && fullScreenToggle->isOn() != fullScreen)
        fullScreenToggle->setState(toggleState(fullScreen));
    // Stored without saving (nothing when the flag agrees): it reaches the player file with
    // the next save.
    OptionsStore::setFullScreen(fullScreen, false, false);
}

void OptionsDialog::soundIncrease(int)
{
    stepSoundEffects(volumeStep);
}

void OptionsDialog::soundDecrease(int)
{
    stepSoundEffects(-volumeStep);
}

void OptionsDialog::musicIncrease(int)
{
    stepMusic(volumeStep);
}

void OptionsDialog::musicDecrease(int)
{
    stepMusic(-volumeStep);
}

// Adds the signed step to the stored volume. From 0, eleven presses of plus give 11 x 0.0909 =
// 0.9999, and going past either end relies on the store's clamping.
void OptionsDialog::stepSoundEffects(float step)
{
    OptionsStore::setSoundEffectsVolume(OptionsStore::soundEffectsVolume() + step, true, true);
    // Played after the change, so the player hears the new volume.
    MenuActions::playClick();
    showVolumes();
}

void OptionsDialog::stepMusic(float step)
{
    OptionsStore::setMusicVolume(OptionsStore::musicVolume() + step, true, true);
    showVolumes();
}

void OptionsDialog::showVolumes()
{
    if (soundEffectsBar)
        soundEffectsBar->setProgress(OptionsStore::soundEffectsVolume());
    if (musicBar)
        musicBar->setProgress(OptionsStore::musicVolume());
}

// The display settings are read after the attempt, so they tell its outcome and not the mode
// before it.
void OptionsDialog::toggleFullScreen(bool on, int)
{
    // Only a window that the display really refused is reported: the display then stays full
    // screen. A refused full screen shows nothing; the next update puts the toggle back.
    if (!OptionsStore::setFullScreen(on, true, true) && !on
        && RenderManager::getDisplaySettings().fullScreen)
        smallScreenWindow->show();
}

void OptionsDialog::toggleTutorials(bool on, int)
{
    // Without a current player there is nowhere to keep the setting, so the press stores nothing.
    if (PlayerProfile* player = OptionsStore::currentProfile())
        player->setTutorialsEnabled(on);
}

void OptionsDialog::toggleCustomCursor(bool on, int)
{
    OptionsStore::setCustomCursorEnabled(on);
    // The game's cursor and the system's cursor are switched as a pair. Changing just one of them
    // would leave two pointers on the screen or none.
    if (on) {
        Mage::setCursor(QStringLiteral("default_cursor"));
        RenderManager::setCursor(QCursor(Qt::BlankCursor));
    } else {
        Mage::setCursor(QStringLiteral("blank_cursor"));
        RenderManager::setCursor(QCursor(Qt::ArrowCursor));
    }
}

void OptionsDialog::closeInternal(int)
{
    MenuActions::playClick();
    // Hidden before the signal goes out, so that whoever receives close() finds the dialog already
    // out of the way.
    hide();
    emit close();
}
