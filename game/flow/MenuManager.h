#pragma once

#include "engine/core/NamedTable.h"

#include <QString>

class MenuScreen;

// Owns the full-screen menu screens of the menu state, by name, and switches between them: a
// request names the screen, and the next update hides the current screen and shows the new
// one. Only the current screen is visible, enabled and updated. The manager keeps the sprite
// cache "menu" loaded while it lives.
class MenuManager
{
public:
    // Loads the sprite cache "menu" and builds the game's menu screens, each hidden and
    // disabled: "title" (the title menu), "credits" and "menu" (the splash screens).
    MenuManager();
    // Deletes every screen, then unloads the sprite cache "menu".
    ~MenuManager();

    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // Takes ownership of the screen under the name; false, the caller keeping the screen, when
    // the screen is null or the name has a screen already.
    bool addScreen(const QString& name, MenuScreen* screen);
    // The screen of the name, or null.
    MenuScreen* getScreen(const QString& name) const;

    // Asks for the screen of the name, shown by the next update; a later call before that
    // replaces the request. A name without a screen is refused with a log line, and the
    // current screen and any earlier request stay.
    void setScreen(const QString& name);
    // The screen shown now (empty before the first switch) and the one asked for (empty when
    // there is no request).
    QString getCurrentName() const;
    QString getRequestedName() const;

    // Once per frame: with a request, the current screen is disabled and hidden, the requested
    // one becomes current and is shown and enabled, and nothing else happens this frame;
    // otherwise the current screen is updated.
    void update(float deltaTime);

private:
    NamedTable<MenuScreen> screens;
    QString currentName;
    QString requestedName;
};
