/*
 * Builds confirmation windows, plays the shared click and carries out the confirmed quit, which
 * saves before it stops the engine.
 */
#include "game/flow/MenuActions.h"

#include "engine/Mage.h"
#include "engine/audio/SoundManager.h"
#include "engine/gui/ButtonDialog.h"
#include "game/content/OptionsStore.h"
#include "game/flow/Game.h"
#include "game/flow/SaveFailureNotice.h"

ButtonDialog* MenuActions::makeConfirmation(const QString& widgetId, int layer)
{
    ButtonDialog* window = new ButtonDialog(widgetId, layer);
    window->setClickSound(clickSound);
    window->setHideOnClick(true);
    return window;
}

void MenuActions::playClick()
{
    SoundManager::playSoundEffect(clickSound, 0);
}

// The save comes before the end, while the player can still be told that it failed.
void MenuActions::quitWhenConfirmed(int id)
{
    if (id != 1)
        return;
    SaveFailureNotice* notice = Game::getSaveFailureNotice();
    // The save stands first in the condition, so it runs even without a notice. A failed save
    // without a notice still ends the game, as there is nothing to ask the player with.
    if (OptionsStore::save() || !notice)
        endGame();
    else
        notice->askToQuitUnsaved();
}

void MenuActions::endGame()
{
    if (Mage* engine = Mage::instance())
        engine->quit();
}
