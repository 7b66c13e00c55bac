/*
 * Builds the menu screens from a table and switches between them in two steps. setScreen() only
 * records a checked name, and update() later does the switch, so a screen may ask for another one
 * in the middle of its own update without being hidden under its running code.
 */
#include "game/flow/MenuManager.h"

#include "engine/core/Logger.h"
#include "engine/render/SpriteManager.h"
#include "game/flow/CreditsMenu.h"
#include "game/flow/MenuScreen.h"
#include "game/flow/SplashMenu.h"
#include "game/flow/TitleMenu.h"

#include <vector>

namespace {

const char* const menuCache = "menu";

struct ScreenMaker
{
    const char* name;
    MenuScreen* (*make)();
};

// Gives the constructors of different screen classes one function type, so that a single table can
// hold them.
template <typename Screen>
MenuScreen* makeScreen()
{
    return new Screen();
}

// The menu screens, made in this order: the title menu, the credits and the splash screens.
const std::vector<ScreenMaker> screenMakers = {
    {"title", &makeScreen<TitleMenu>},
    {"credits", &makeScreen<CreditsMenu>},
    {"menu", &makeScreen<SplashMenu>},
};

} // namespace

MenuManager::MenuManager()
{
    SpriteManager::loadCache(QString::fromLatin1(menuCache));
    for (const ScreenMaker& maker : screenMakers)
        addScreen(QString::fromLatin1(maker.name), maker.make());
}

MenuManager::~MenuManager()
{
    // The screens go before the cache is unloaded, the reverse of the constructor's order, so the
    // cache outlasts them.
    screens.deleteAll();
    SpriteManager::unloadCache(QString::fromLatin1(menuCache));
}

bool MenuManager::addScreen(const QString& name, MenuScreen* screen)
{
    return screens.insert(name, screen);
}

MenuScreen* MenuManager::getScreen(const QString& name) const
{
    return screens.value(name);
}

void MenuManager::setScreen(const QString& name)
{
    // Refusing unknown names here is what lets update() use the requested screen without a null
    // check.
    if (!screens.contains(name)) {
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QStringLiteral("No menu screen \"%1\"; the screen stays").arg(name));
        return;
    }
    requestedName = name;
}

QString MenuManager::getCurrentName() const
{
    return currentName;
}

QString MenuManager::getRequestedName() const
{
    return requestedName;
}

void MenuManager::update(float deltaTime)
{
    if (!requestedName.isEmpty()) {
        if (MenuScreen* current = screens.value(currentName)) {
            current->setEnabled(false);
            current->setVisible(false);
        }
        currentName = requestedName;
        // Cleared before the new screen is shown, so a request made while it is being shown or
        // enabled survives until the next update.
        requestedName.clear();
        MenuScreen* shown = screens.value(currentName);
        shown->setVisible(true);
        shown->setEnabled(true);
        return;
    }
    if (MenuScreen* current = screens.value(currentName))
        current->update(deltaTime);
}
