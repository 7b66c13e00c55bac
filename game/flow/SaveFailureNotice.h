#pragma once

#include <QObject>

class ButtonDialog;

// Tells the player that the player file could not be saved, in two message windows drawn over
// every screen and its windows (below the pause screen), each with the system's reason in its
// dynamic label: "save_failed_window" after a level was left, whose button only closes it,
// and "quit_unsaved_window" when a quit was confirmed, which asks whether to quit all the same
// (button 1) or to stay in the game (any other button). Both hide on a click. The game owns
// one for its whole life, so that a window shown while the screens switch stays on the screen
// the player lands on.
class SaveFailureNotice : public QObject
{
    Q_OBJECT

public:
    // The layer of the two windows.
    static constexpr int layer = 100;

    // Builds both windows hidden.
    SaveFailureNotice();
    // Deletes both windows.
    ~SaveFailureNotice() override;

    // Shows the save-failed window with the reason of the last failed save.
    void showSaveFailed();
    // Shows the quit-unsaved window with the reason of the last failed save.
    void askToQuitUnsaved();

    // The two windows.
    ButtonDialog* getSaveFailedWindow() const;
    ButtonDialog* getQuitUnsavedWindow() const;

private slots:
    // The quit-unsaved window's answer: 1 ends the engine's event loop; others stay.
    void quitUnsavedAnswer(int id);

private:
    static void showWithReason(ButtonDialog* window);

    ButtonDialog* saveFailedWindow = nullptr;
    ButtonDialog* quitUnsavedWindow = nullptr;
};
