/*
 * Runs the credits screen by pairing a widget tree with a script that animates it. The constructor
 * prepares both, update then drives the script frame by frame, and a click on the exit button asks
 * the menu manager for another screen.
 */
#include "game/flow/CreditsMenu.h"

#include "engine/gui/Button.h"
#include "engine/gui/Widget.h"
#include "engine/script/Script.h"
#include "game/flow/Game.h"
#include "game/flow/MenuActions.h"
#include "game/flow/MenuManager.h"

CreditsMenu::CreditsMenu() : MenuScreen(QStringLiteral("credits"))
{
    if (widget)
        exitButton = qobject_cast<Button*>(widget->findWidget(QStringLiteral("credits_button_exit")));
    if (exitButton)
        connect(exitButton, &Button::clicked, this, &CreditsMenu::doneSelected);
    script = new Script(QStringLiteral("scripts/credits_screen.js"), true);
    // The tree is exposed before init() so that the script can already reach it there; if no tree
    // was built, the script runs without that global.
    if (widget)
        script->exposeWidget(widget, QStringLiteral("widget"));
    script->init();
}

CreditsMenu::~CreditsMenu()
{
    delete script;
}

void CreditsMenu::setVisible(bool visible)
{
    MenuScreen::setVisible(visible);
    if (visible)
        script->init();
}

void CreditsMenu::update(float deltaTime)
{
    script->update(deltaTime);
}

void CreditsMenu::doneSelected()
{
    MenuActions::playClick();
    if (exitButton)
        exitButton->setState(0);
    if (MenuManager* manager = Game::getMenuManager())
        manager->setScreen(QStringLiteral("title"));
}
