/*
 * Clicks on the buttons of a level's pause menu arrive in slots that play a sound and then either
 * close the menu or open a further dialog on top of it. Leaving the level and quitting take two
 * steps: the first slot only shows a confirmation window, and that window's buttonClicked brings
 * the answer to exitLevel or quit, which act on it.
 */
#include "game/flow/IngameMenuDialog.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/gui/Widget.h"
#include "game/flow/Game.h"
#include "game/flow/MenuActions.h"
#include "game/flow/OptionsDialog.h"

IngameMenuDialog::IngameMenuDialog()
    : Dialog(QStringLiteral("menu_window"), MenuActions::windowLayer)
{
    connectButton("menu_button_return", SLOT(closeInternal()));
    // SLOT turns the name into text that is looked up at run time, so this spelling has to match
    // the declared slot; a mismatch still compiles and leaves the button dead.
    connectButton("menu_button_main", SLOT(exitSeleted()));
    connectButton("menu_button_options", SLOT(showOptions()));
    connectButton("menu_button_quit", SLOT(quitSelected()));

    quitWindow = MenuActions::makeConfirmation("quit_window");
    connect(quitWindow, &ButtonDialog::buttonClicked, this, &IngameMenuDialog::quit);
    mainWindow = MenuActions::makeConfirmation("main_window");
    connect(mainWindow, &ButtonDialog::buttonClicked, this, &IngameMenuDialog::exitLevel);
    optionsDialog = new OptionsDialog();
}

IngameMenuDialog::~IngameMenuDialog()
{
    delete quitWindow;
    delete mainWindow;
    delete optionsDialog;
}

ButtonDialog* IngameMenuDialog::getQuitWindow() const
{
    return quitWindow;
}

ButtonDialog* IngameMenuDialog::getMainWindow() const
{
    return mainWindow;
}

OptionsDialog* IngameMenuDialog::getOptionsDialog() const
{
    return optionsDialog;
}

void IngameMenuDialog::connectButton(const QString& buttonId, const char* slot)
{
    Widget* root = getWidget();
    Widget* button = root ? root->findWidget(buttonId) : nullptr;
    if (button)
        connect(button, SIGNAL(clicked(int)), this, slot);
}

void IngameMenuDialog::closeInternal()
{
    MenuActions::playClick();
    // The menu is hidden before the signal, so whoever handles close() finds it already gone.
    hide();
    emit close();
}

void IngameMenuDialog::exitSeleted()
{
    MenuActions::playClick();
    mainWindow->show();
}

void IngameMenuDialog::exitLevel(int id)
{
    // The request is carried out in a later frame, so the level and this menu are not deleted
    // while their own slot runs.
    if (id == 1)
        Game::setState(Game::MenuState, QStringLiteral("title"));
}

void IngameMenuDialog::showOptions()
{
    MenuActions::playClick();
    optionsDialog->show();
}

void IngameMenuDialog::quitSelected()
{
    MenuActions::playClick();
    quitWindow->show();
}

void IngameMenuDialog::quit(int id)
{
    MenuActions::quitWhenConfirmed(id);
}
