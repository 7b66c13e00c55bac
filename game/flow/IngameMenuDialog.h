#pragma once

#include "engine/gui/Dialog.h"

class ButtonDialog;
class OptionsDialog;

// The pause menu of a level, made from "menu_window": return to the level, exit to the title
// screen (asked again in "main_window"), the options, and quit the game (asked again in
// "quit_window"). The in-level interface pauses the level while it shows and resumes it on
// close().
class IngameMenuDialog : public Dialog
{
    Q_OBJECT

public:
    // Builds the menu, its two confirmation windows and its options dialog, and connects the
    // menu's buttons.
    IngameMenuDialog();
    // Deletes the confirmation windows and the options dialog; the base deletes the menu's
    // tree.
    ~IngameMenuDialog() override;

    // The window that asks whether to quit the game, and the one that asks whether to leave
    // the level for the title screen.
    ButtonDialog* getQuitWindow() const;
    ButtonDialog* getMainWindow() const;
    // The menu's own options dialog.
    OptionsDialog* getOptionsDialog() const;

signals:
    // The menu was closed by its return button.
    void close();

public slots:
    // Click sound, hides the menu, emits close().
    void closeInternal();
    // Click sound, shows the window that asks whether to leave for the title screen.
    void exitSeleted();
    // Id 1 requests the title menu (the level switch saves the player file and says so on
    // the title menu when that failed); others nothing.
    void exitLevel(int id);
    // Click sound, then shows the options dialog.
    void showOptions();
    // Click sound, shows the window that asks whether to quit.
    void quitSelected();
    // Id 1 saves and ends the game, or asks whether to quit all the same when the save
    // failed (MenuActions::quitWhenConfirmed); others nothing.
    void quit(int id);

private:
    // Connects the clicks of the menu's button of the id to the slot; nothing when missing.
    void connectButton(const QString& buttonId, const char* slot);

    ButtonDialog* quitWindow = nullptr;
    ButtonDialog* mainWindow = nullptr;
    OptionsDialog* optionsDialog = nullptr;
};
