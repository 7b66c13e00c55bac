#include "game/flow/IngameMenuDialog.h"

#include "engine/Mage.h"
#include "engine/audio/SoundManager.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/Widget.h"
#include "game/flow/Game.h"
#include "game/flow/OptionsDialog.h"

namespace {

const int dialogLayer = 10;
const char* const clickSound = "default_menu_click";

// A confirmation window: the click sound on its buttons, hidden by any click.
ButtonDialog* makeConfirmation(const QString& widgetId)
{
    ButtonDialog* window = new ButtonDialog(widgetId, dialogLayer);
    window->setClickSound(clickSound);
    window->setHideOnClick(true);
    return window;
}

void playClick()
{
    SoundManager::playSoundEffect(clickSound, 0);
}

} // namespace

IngameMenuDialog::IngameMenuDialog() : Dialog(QStringLiteral("menu_window"), dialogLayer)
{
    connectButton("menu_button_return", SLOT(closeInternal()));
    connectButton("menu_button_main", SLOT(exitSeleted()));
    connectButton("menu_button_options", SLOT(showOptions()));
    connectButton("menu_button_quit", SLOT(quitSelected()));

    quitWindow = makeConfirmation("quit_window");
    connect(quitWindow, &ButtonDialog::buttonClicked, this, &IngameMenuDialog::quit);
    mainWindow = makeConfirmation("main_window");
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
    playClick();
    hide();
    emit close();
}

void IngameMenuDialog::exitSeleted()
{
    playClick();
    mainWindow->show();
}

void IngameMenuDialog::exitLevel(int id)
{
    if (id == 1)
        Game::setState(Game::MenuState, QStringLiteral("title"));
}

void IngameMenuDialog::showOptions()
{
    playClick();
    optionsDialog->show();
}

void IngameMenuDialog::quitSelected()
{
    playClick();
    quitWindow->show();
}

void IngameMenuDialog::quit(int id)
{
    Mage* engine = Mage::instance();
    if (id == 1 && engine)
        engine->quit();
}
