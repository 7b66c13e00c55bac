#pragma once

#include "game/flow/MenuScreen.h"

#include <QPointer>

class Button;
class Script;

// The menu screen "credits": the tree "credits" animated by the script
// "scripts/credits_screen.js", which sees the tree as the global "widget" and starts anew at
// every showing. Its exit button "credits_button_exit" goes back to the title screen.
class CreditsMenu : public MenuScreen
{
    Q_OBJECT

public:
    // Builds the tree hidden, wires the exit button, loads the script from the pack, exposes
    // the tree to it and runs its init().
    CreditsMenu();
    // Deletes the script, then the tree.
    ~CreditsMenu() override;

    // Shows or hides the tree; showing runs the script's init() again.
    void setVisible(bool visible) override;
    // One frame of the script.
    void update(float deltaTime) override;

public slots:
    // Click sound, the exit button back in its normal frame, and a request for the title
    // screen.
    void doneSelected();

private:
    Script* script = nullptr;
    // Guarded: the button lies in the tree, which the GUI manager's shutdown may delete.
    QPointer<Button> exitButton;
};
