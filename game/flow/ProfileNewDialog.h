#pragma once

#include "engine/gui/Dialog.h"

#include <QPointer>
#include <QString>

class StaticLabel;
class TextField;

// The name entry of a new player, made from "new_window" at layer 20: a text field that shows
// the default player name as a placeholder, a create and a cancel button, and a status line
// that tells for five seconds why a name was refused (empty, or the name of an existing
// player in another letter case). A created player is added to the options store, made
// current and saved at once.
class ProfileNewDialog : public Dialog
{
    Q_OBJECT

public:
    // Builds the tree with the sprite caches of its widgets loaded and wires the text field
    // and the two buttons.
    ProfileNewDialog();

signals:
    // The dialog closed; nameCreated tells whether a player was made.
    void close(bool nameCreated);

public slots:
    // Shows the dialog modal with no status, the default name in the field, the key focus on
    // it and the status countdown running on the engine's frames.
    void show() override;
    // Creates the player of the typed name, or shows why the name is refused.
    void textEnterOk();
    // Closes the dialog without creating a player.
    void textEnterCancel(int id);
    // Counts the status message's time down and clears it when it runs out.
    void textEnterUpdate(float deltaTime);
    // Lets the default name act as a placeholder: the first typed character replaces it and
    // Backspace clears it.
    void textChanged(QString oldText, QString newText);

private:
    // Shows the string-table id in the status line, for seconds.
    void showStatus(const QString& stringId, float seconds);
    // Stops the countdown, clears the key focus and hides the dialog.
    void leave();
    // Whether a player's id equals name when both are upper-cased.
    static bool nameTaken(const QString& name);
    // The runtime constant "i18n_default_player_name".
    static QString defaultName();

    // Guarded: the GUI manager's shutdown deletes every top-level tree, this one included.
    QPointer<TextField> nameField;
    QPointer<StaticLabel> statusLabel;
    float statusTime = 0.0f;
};
