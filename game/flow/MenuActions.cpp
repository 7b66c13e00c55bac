#include "game/flow/MenuActions.h"

#include "engine/Mage.h"
#include "engine/audio/SoundManager.h"
#include "engine/gui/ButtonDialog.h"

ButtonDialog* MenuActions::makeConfirmation(const QString& widgetId)
{
    ButtonDialog* window = new ButtonDialog(widgetId, windowLayer);
    window->setClickSound(clickSound);
    window->setHideOnClick(true);
    return window;
}

void MenuActions::playClick()
{
    SoundManager::playSoundEffect(clickSound, 0);
}

void MenuActions::quitWhenConfirmed(int id)
{
    Mage* engine = Mage::instance();
    if (id == 1 && engine)
        engine->quit();
}
