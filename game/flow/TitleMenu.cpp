/*
 * Connects the title screen's buttons to the dialogs, the story flow and the switch to a level.
 * The windows, dialogs and script are built once in the constructor and shown on demand, and the
 * player's name is refreshed whenever the screen is shown or the profile dialog closes. update()
 * makes sure that a player exists by opening the profile dialog while there is none.
 */
#include "game/flow/TitleMenu.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/Widget.h"
#include "engine/script/Script.h"
#include "game/content/ContentEnums.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/Game.h"
#include "game/flow/MenuActions.h"
#include "game/flow/MenuManager.h"
#include "game/flow/OptionsDialog.h"
#include "game/flow/ProfileDialog.h"

TitleMenu::TitleMenu() : MenuScreen(widgetId())
{
    // The slots are passed as text and matched at run time, so renaming one without changing its
    // string here still compiles but leaves the button dead.
    connectButton("title_button_play", SLOT(playSelected()));
    connectButton("title_button_options", SLOT(optionsSelected()));
    connectButton("title_button_profiles", SLOT(profileSelected()));
    connectButton("title_button_credits", SLOT(creditsSelected()));
    connectButton("title_button_quit", SLOT(quitSelected()));
    if (widget)
        playerName = qobject_cast<DynamicLabel*>(widget->findWidget("title_playername"));

    quitWindow = MenuActions::makeConfirmation(QStringLiteral("quit_window"));
    connect(quitWindow, &ButtonDialog::buttonClicked, this, &TitleMenu::quit);
    gameCompleteWindow = MenuActions::makeConfirmation(QStringLiteral("game_complete_window"));
    profileDialog = new ProfileDialog();
    // The current player may have changed in the dialog, so its closing refreshes the name label.
    connect(profileDialog, &ProfileDialog::close, this, &TitleMenu::setCurrentPlayerName);
    optionsDialog = new OptionsDialog();

    script = new Script(QStringLiteral("scripts/title_menu.js"), true);
    if (widget)
        script->exposeWidget(widget, QStringLiteral("background"));
    // The tree has to be exposed first, or init() would run without "background".
    script->init();
}

QString TitleMenu::widgetId()
{
    return QStringLiteral("title_menu");
}

TitleMenu::~TitleMenu()
{
    delete quitWindow;
    delete gameCompleteWindow;
    delete profileDialog;
    delete optionsDialog;
    delete script;
}

void TitleMenu::setVisible(bool visible)
{
    MenuScreen::setVisible(visible);
    if (visible)
        setCurrentPlayerName();
}

void TitleMenu::update(float deltaTime)
{
    // While the dialog is open the script stands still, and the check below cannot open the dialog
    // again on every frame.
    if (profileDialog->isVisible())
        return;
    script->update(deltaTime);
    // Also catches a dialog that was closed without a player being chosen: the next update opens
    // it again, with the click sound of the button's slot.
    if (!OptionsStore::currentProfile())
        profileSelected();
}

ButtonDialog* TitleMenu::getQuitWindow() const
{
    return quitWindow;
}

ButtonDialog* TitleMenu::getGameCompleteWindow() const
{
    return gameCompleteWindow;
}

ProfileDialog* TitleMenu::getProfileDialog() const
{
    return profileDialog;
}

OptionsDialog* TitleMenu::getOptionsDialog() const
{
    return optionsDialog;
}

void TitleMenu::setCurrentPlayerName()
{
    // The label is missing when the tree has none of that name or has already been deleted.
    if (!playerName)
        return;
    const PlayerProfile* profile = OptionsStore::currentProfile();
    playerName->setText(profile ? profile->id() : QString());
}

void TitleMenu::playSelected()
{
    // Comes before the click sound, so an ignored press is silent too.
    if (Game::pendingState() != Game::NoState)
        return;
    MenuActions::playClick();
    const PlayerProfile* profile = OptionsStore::currentProfile();
    if (!profile) {
        profileDialog->show();
        return;
    }
    // Checked before the story step and the level, so a finished player sees only the window and
    // no switch is requested.
    if (profile->gameDone()) {
        gameCompleteWindow->show();
        return;
    }
    // A true result means that the story flow has taken over. Requesting the level as well would
    // compete with its choice, so the level is only the fallback.
    if (Game::runStoryStep(STORY_MENU, QStringLiteral("SCREEN_TITLE")))
        return;
    Game::setState(Game::LevelState, profile->currentLevelId());
}

void TitleMenu::optionsSelected()
{
    MenuActions::playClick();
    optionsDialog->show();
}

void TitleMenu::profileSelected()
{
    MenuActions::playClick();
    profileDialog->show();
}

void TitleMenu::creditsSelected()
{
    if (MenuManager* manager = Game::getMenuManager())
        manager->setScreen(QStringLiteral("credits"));
    MenuActions::playClick();
}

void TitleMenu::quitSelected()
{
    MenuActions::playClick();
    quitWindow->show();
}

void TitleMenu::quit(int id)
{
    MenuActions::quitWhenConfirmed(id);
}

void TitleMenu::connectButton(const char* buttonId, const char* slot)
{
    // A null button covers both a missing tree and a missing id, so a definition may leave buttons
    // out.
    Widget* button = widget ? widget->findWidget(QString::fromLatin1(buttonId)) : nullptr;
    // The signal carries an int that the slots do not take; Qt allows a slot to have fewer
    // arguments than its signal.
    if (button)
        connect(button, SIGNAL(clicked(int)), this, slot);
}
