#include "game/flow/Game.h"

#include "engine/Cursor.h"
#include "engine/Mage.h"
#include "engine/render/RenderManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteManager.h"
#include "game/content/GameData.h"
#include "game/content/OptionsStore.h"
#include "game/content/World.h"

#include <QCursor>

Game* Game::game = nullptr;

namespace {

// The sprite caches that the game keeps loaded for its whole life.
const char* const gameCaches[] = {"common", "gui_use_items", "cursor_sprites"};

struct NamedCursor
{
    const char* name;
    const char* sprite;
    float offsetX;
    float offsetY;
};

// The named cursors of the levels: the sprite each holds and its offset from the pointer.
const NamedCursor namedCursors[] = {
    {"default_cursor", "default_cursor", 0, 0},
    {"gear_cursor", "gear_cursor", 0, 0},
    {"gear_cursor_locked", "gear_cursor_locked", 0, 0},
    {"move_cursor", "move_cursor", -35, -9},
    {"move_cursor_locked", "move_cursor_locked", -35, -9},
    {"magnify_cursor", "magnify_cursor", -20, -22},
    {"magnify_cursor_locked", "magnify_cursor_locked", -20, -22},
    {"blank_cursor", "empty_sprite", 0, 0},
};

} // namespace

void Game::create()
{
    if (game)
        return;
    game = new Game();
    for (const char* cache : gameCaches)
        SpriteManager::loadCache(QString::fromLatin1(cache));
    addCursors();
    applyCursorOption();
    GameData::instance();
}

void Game::destroy()
{
    if (!game)
        return;
    // "blank_cursor" stays until the engine's shutdown deletes it.
    for (const NamedCursor& cursor : namedCursors)
        if (qstrcmp(cursor.name, "blank_cursor") != 0)
            Mage::removeCursor(QString::fromLatin1(cursor.name));
    GameData::destroy();
    for (const char* cache : gameCaches)
        SpriteManager::unloadCache(QString::fromLatin1(cache));
    delete game;
    game = nullptr;
}

void Game::setState(int state, const QString& argument)
{
    if (!game || state > StoryState)
        return;
    game->requestedState = state;
    game->requestedArgument = argument;
}

int Game::pendingState()
{
    return game ? game->requestedState : NoState;
}

QString Game::pendingArgument()
{
    return game ? game->requestedArgument : QString();
}

World* Game::findWorldOfLevel(const QString& levelId)
{
    for (const QString& id : GameData::worldIds()) {
        World* world = GameData::world(id);
        if (world && world->levelIds().contains(levelId))
            return world;
    }
    return nullptr;
}

void Game::addCursors()
{
    if (!Mage::instance())
        return;
    for (const NamedCursor& named : namedCursors) {
        auto* cursor = new Cursor(QString::fromLatin1(named.name));
        cursor->setSprite(new Sprite(QString::fromLatin1(named.sprite)));
        cursor->setOffset(named.offsetX, named.offsetY);
        Mage::addCursor(cursor);
        if (qstrcmp(named.name, "default_cursor") == 0)
            Mage::setCursor(cursor->name());
    }
}

void Game::applyCursorOption()
{
    if (OptionsStore::customCursorEnabled()) {
        Mage::setCursor(QStringLiteral("default_cursor"));
        return;
    }
    Mage::setCursor(QStringLiteral("blank_cursor"));
    RenderManager::setCursor(QCursor(Qt::ArrowCursor));
}
