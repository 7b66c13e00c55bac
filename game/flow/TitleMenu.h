#pragma once

#include "game/flow/MenuScreen.h"

#include <QPointer>

class ButtonDialog;
class DynamicLabel;
class OptionsDialog;
class ProfileDialog;
class Script;

// The menu screen "title", made from "title_menu": the buttons play, options, profiles,
// credits and quit, the current player's name in "title_playername", a background animated by
// "scripts/title_menu.js" (which sees the tree as the global "background"), the quit window,
// the game-complete window and the options and profile dialogs. Play follows the story flow of
// the title screen or enters the player's current level. While there is no current player the
// screen opens the profile dialog by itself.
class TitleMenu : public MenuScreen
{
    Q_OBJECT

public:
    // Builds the tree hidden, wires the five buttons, builds the two windows and the two
    // dialogs, loads the script from the pack, exposes the tree to it and runs its init().
    TitleMenu();
    // Deletes the windows, the dialogs and the script, then the tree.
    ~TitleMenu() override;

    // Shows or hides the tree; showing refreshes the player's name.
    void setVisible(bool visible) override;
    // While the profile dialog is closed: one frame of the script, and the profile dialog
    // opened when there is no current player.
    void update(float deltaTime) override;

    // The widget definition of the screen, "title_menu": the screen the game cannot do
    // without, whatever else the content lacks.
    static QString widgetId();

    // The windows and dialogs the screen owns.
    ButtonDialog* getQuitWindow() const;
    ButtonDialog* getGameCompleteWindow() const;
    ProfileDialog* getProfileDialog() const;
    OptionsDialog* getOptionsDialog() const;

public slots:
    // The current player's id in the name label, or an empty text without a player.
    void setCurrentPlayerName();
    // Click sound, then: without a player the profile dialog; for a player who finished the
    // game the game-complete window; else the title screen's story step, or without one the
    // player's current level. Ignored while a switch of the game is pending, so that a second
    // press in the same frame cannot replace the first one's request.
    void playSelected();
    // Click sound, then the options dialog.
    void optionsSelected();
    // Click sound, then the profile dialog.
    void profileSelected();
    // Requests the credits screen, then the click sound.
    void creditsSelected();
    // Click sound, then the quit window.
    void quitSelected();
    // The quit window's answer: id 1 saves and ends the game, or asks whether to quit all the
    // same when the save failed (MenuActions::quitWhenConfirmed); others only closed it.
    void quit(int id);

private:
    // Connects the clicks of the tree's button of the id to the slot; nothing when missing.
    void connectButton(const char* buttonId, const char* slot);

    ButtonDialog* quitWindow = nullptr;
    ButtonDialog* gameCompleteWindow = nullptr;
    ProfileDialog* profileDialog = nullptr;
    OptionsDialog* optionsDialog = nullptr;
    Script* script = nullptr;
    // Guarded: the label lies in the tree, which the GUI manager's shutdown may delete.
    QPointer<DynamicLabel> playerName;
};
