#pragma once

#include "engine/gui/Dialog.h"

#include <QPointer>

class Button;
class ButtonDialog;
class SpriteProgressBar;
class ToggleButton;

// The options window "options_window" at layer 10: steps the sound-effect and music volumes,
// switches between full screen and a window, and turns the current player's tutorials and the
// game's own cursor on and off. Every change goes to the options store or the current player
// at once. Toggles read 0 and 1 as off, 2 and 3 as on; the dialog sets 0 and 2.
//
// The full-screen toggle and the stored full-screen flag follow the display every frame (the
// engine switches the display on Alt+Return behind the dialog's back), shown or not.
class OptionsDialog : public Dialog
{
    Q_OBJECT

public:
    // The change of a volume per press of plus or minus; the options store clamps the last.
    static constexpr float volumeStep = 0.0909f;

    // Builds the window hidden, wires its buttons and toggles, sets the full-screen toggle and
    // the volume bars from the options store, builds the hidden "small_screen_resolution"
    // window and connects the engine's per-frame update for the dialog's whole life. Widgets
    // missing from the definition are skipped.
    OptionsDialog();
    // Deletes the small-screen window, then the tree.
    ~OptionsDialog() override;

    // The window that says that the display refused a window, made from
    // "small_screen_resolution".
    ButtonDialog* getSmallScreenWindow() const;

signals:
    // The player closed the dialog with "options_button_done".
    void close();

public slots:
    // Shows the dialog modal, then sets the tutorial toggle from the current player (when
    // there is one) and the cursor toggle from the options store.
    void show() override;
    // Keeps the full-screen toggle and the stored flag in step with the display.
    void update(float deltaTime);
    // One volume step up or down, stored, applied and saved; the sound-effect steps then play
    // the click at the new volume. The bar shows the value read back from the store.
    void soundIncrease(int id);
    void soundDecrease(int id);
    void musicIncrease(int id);
    void musicDecrease(int id);
    // Switches the display; a window the display refused shows the small-screen window.
    void toggleFullScreen(bool on, int buttonId);
    // Turns the current player's tutorials on or off (saved with the player file later).
    void toggleTutorials(bool on, int buttonId);
    // Turns the game's own cursor on (the system cursor blank) or off (the game's blank cursor
    // and the system arrow).
    void toggleCustomCursor(bool on, int buttonId);
    // Click sound, hides the dialog, then close().
    void closeInternal(int id);

private:
    template <typename T>
    T* find(const char* id) const;
    void connectButton(const char* id, const char* slot);
    void connectToggle(const char* id, const char* slot);
    void stepSoundEffects(float step);
    void stepMusic(float step);
    void showVolumes();

    ButtonDialog* smallScreenWindow = nullptr;
    // Guarded: the GUI manager's shutdown may delete the tree before the dialog.
    QPointer<ToggleButton> fullScreenToggle;
    QPointer<ToggleButton> tutorialToggle;
    QPointer<ToggleButton> cursorToggle;
    QPointer<SpriteProgressBar> soundEffectsBar;
    QPointer<SpriteProgressBar> musicBar;
};
