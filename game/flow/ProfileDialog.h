#pragma once

#include "engine/gui/Dialog.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class Button;
class ButtonDialog;
class DynamicLabel;
class ProfileNewDialog;
class ToggleButton;

// The player chooser of the title menu, made from "changeplayer_window" at layer 10: four
// slots show the players of the options store, a click on one makes it the current player,
// the delete button removes the current player after the confirmation window "delete_window"
// (layer 20) and the new button beside the first empty slot opens the name entry. Every change
// of the players or of the current player is saved to the player file at once.
class ProfileDialog : public Dialog
{
    Q_OBJECT

public:
    // Builds the tree, the delete window and the name entry with the sprite caches of their
    // widgets loaded, and wires their buttons.
    ProfileDialog();
    // Deletes the delete window and the name entry, then the tree.
    ~ProfileDialog() override;

    // The delete window and the name entry, which the dialog owns.
    ButtonDialog* getDeleteWindow() const;
    ProfileNewDialog* getNewDialog() const;

signals:
    // The play button closed the dialog.
    void close();

public slots:
    // Shows the dialog modal with the players in the slots; without a current player the
    // name entry opens at once.
    void show() override;
    // Refreshes the slots, the new buttons and the play and delete buttons from the options
    // store.
    void displayProfiles();
    // A slot was clicked: its player becomes current (and is saved), an empty slot stays off
    // and the current player's slot stays on.
    void profileSelected(bool on, int buttonId);
    // Opens the name entry.
    void newInternal();
    // Asks whether to delete the current player.
    void deleteInternal(int id);
    // Hides the dialog and emits close().
    void closeInternal(int id);
    // The delete window's answer: the confirming button's id deletes the current player and
    // makes the first remaining one current (saved); any other id keeps it.
    void deleteChoice(int id);

private:
    // Shows and enables, or hides and disables, a button of the tree.
    static void setButtonActive(Button* button, bool active);
    // The button of the tree by widget id, or null.
    Button* button(const QString& widgetId) const;

    QStringList profileIds;
    // Guarded: the GUI manager's shutdown deletes every top-level tree, this one included.
    QList<QPointer<ToggleButton>> playerToggles;
    QList<QPointer<DynamicLabel>> nameLabels;
    QList<QPointer<Button>> newButtons;
    std::unique_ptr<ButtonDialog> deleteWindow;
    std::unique_ptr<ProfileNewDialog> newDialog;
    // The button id of "delete_button_yes" as its widget file gives it; -1 without that
    // button, so that no answer deletes.
    int deleteConfirmId = -1;
};
