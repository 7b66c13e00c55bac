/*
 * Moves the game between menus, levels and story screens. setState only checks and records a
 * request; update carries it out through switchState once no fade is running, so a screen that
 * asks for a change is not deleted inside its own call. Entering or leaving a level first consults
 * the story steps, which may place a request of their own. The state lives in one object that
 * create makes and destroy deletes.
 */
#include "game/flow/Game.h"

#include "engine/Cursor.h"
#include "engine/Mage.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteManager.h"
#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"
#include "game/content/World.h"
#include "game/flow/MenuManager.h"
#include "game/flow/SaveFailureNotice.h"
#include "game/flow/ScreenFade.h"
#include "game/flow/StoryScreen.h"
#include "game/level/Level.h"

#include <QCursor>

// Null before create and after destroy; accessors such as currentState test it and then return a
// neutral value.
Game* Game::game = nullptr;

namespace {

// The sprite caches and the sound cache that the game keeps loaded for its whole life.
const char* const gameCaches[] = {"common", "gui_use_items", "cursor_sprites"};
const char* const gameSoundCache = "common";

// The layer of the pause screen, above every other screen element.
const int pauseLayer = 1000;

// The menu screens a menu request may name.
const char* const menuScreenNames[] = {"title", "credits", "menu"};

// One row of the cursor table. The name is what the cursor is selected by and may differ from its
// sprite. With the pointer at (100, 100), the offset -35, -9 of "move_cursor" gives (65, 91).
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

void warnGame(const QString& message)
{
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__, message);
}

bool isMenuScreenName(const QString& name)
{
    for (const char* known : menuScreenNames)
        if (name == QLatin1String(known))
            return true;
    return false;
}

// The state a story element's target kind leads to; NoState for a kind that names no
// destination (level_exit and unknown kinds).
int stateOfStoryTarget(int gotoKind)
{
    switch (gotoKind) {
    case STORY_LEVEL_ENTER:
        return Game::LevelState;
    case STORY_STORY:
        return Game::StoryState;
    case STORY_MENU:
        return Game::MenuState;
    default:
        return Game::NoState;
    }
}

// Why a request cannot be carried out; empty when it can.
QString refusalOf(int state, const QString& argument)
{
    switch (state) {
    case Game::MenuState:
        if (!isMenuScreenName(argument))
            return QStringLiteral("there is no menu screen \"%1\"").arg(argument);
        return QString();
    case Game::LevelState:
        if (!GameData::level(argument))
            return QStringLiteral("there is no level \"%1\"").arg(argument);
        // Levels and story screens leave the switch here to reach the player check below; menu
        // requests have returned already, so they work without a current player.
        break;
    case Game::StoryState:
        if (!GUIManager::getDefinition(argument))
            return QStringLiteral("the story screen \"%1\" has no widget definition").arg(argument);
        break;
    default:
        // NoState ends up here and is accepted, so a setState call with it withdraws a pending
        // request.
        return QString();
    }
    if (!OptionsStore::currentProfile())
        return QStringLiteral("the story flow of \"%1\" needs a current player").arg(argument);
    return QString();
}

} // namespace

Game::Game() : screenFade(new ScreenFade())
{
}

Game::~Game() = default;

void Game::create()
{
    if (game)
        return;
    game = new Game();
    // The caches come first because widgets, such as those of the pause screen, take their size
    // from their sprites when they are made.
    for (const char* cache : gameCaches)
        SpriteManager::loadCache(QString::fromLatin1(cache));
    addCursors();
    applyCursorOption();
    // This only records the request; the menu itself is built by a later update.
    setState(MenuState, QStringLiteral("menu"));
    game->connectEngine();
    GameData::instance();
    game->pauseScreen = new Dialog(QStringLiteral("pause_screen"), pauseLayer);
    game->saveFailureNotice = new SaveFailureNotice();
    // Forgets a focus loss noted since connectEngine, so that the first update does not return
    // early because of it.
    game->focusLost = false;
    SoundManager::loadSoundCache(QString::fromLatin1(gameSoundCache));
}

void Game::destroy()
{
    if (!game)
        return;
    // The screens go first, while the content and sprites they use are still loaded; GameData and
    // the caches follow further down. Clearing each pointer keeps the accessors from handing out a
    // deleted object during the remaining steps.
    delete game->menuManager;
    game->menuManager = nullptr;
    delete game->level;
    game->level = nullptr;
    delete game->storyScreen;
    game->storyScreen = nullptr;
    delete game->screenFade;
    game->screenFade = nullptr;
    delete game->pauseScreen;
    game->pauseScreen = nullptr;
    delete game->saveFailureNotice;
    game->saveFailureNotice = nullptr;
    // "blank_cursor" stays until the engine's shutdown deletes it.
    for (const NamedCursor& cursor : namedCursors)
        if (qstrcmp(cursor.name, "blank_cursor") != 0)
            Mage::removeCursor(QString::fromLatin1(cursor.name));
    GameData::destroy();
    if (game->musicStream != -1)
        SoundManager::stopMusic(game->musicStream, 0.0f);
    SoundManager::stopAllSoundEffects();
    SoundManager::unloadSoundCache(QString::fromLatin1(gameSoundCache));
    for (const char* cache : gameCaches)
        SpriteManager::unloadCache(QString::fromLatin1(cache));
    delete game;
    game = nullptr;
}

bool Game::setState(int state, const QString& argument)
{
    // A number out of range is turned down silently, a request that cannot be met with a warning.
    // In both cases a request recorded earlier stays pending.
    if (!game || state < NoState || state > StoryState || !acceptsRequest(state, argument))
        return false;
    // From level to level a fade runs before the switch, because update waits for it; enterLevel
    // starts the opposite one when the new level stands.
    if (game->state == LevelState && state == LevelState)
        game->screenFade->start(false);
    // There is one slot for requests, so a later one accepted before the switch replaces the
    // earlier.
    game->requestedState = state;
    game->requestedArgument = argument;
    return true;
}

bool Game::acceptsRequest(int state, const QString& argument)
{
    const QString refusal = refusalOf(state, argument);
    if (refusal.isEmpty())
        return true;
    warnGame(QStringLiteral("Request refused, the game stays where it is: ") + refusal);
    return false;
}

int Game::pendingState()
{
    return game ? game->requestedState : NoState;
}

QString Game::pendingArgument()
{
    return game ? game->requestedArgument : QString();
}

int Game::currentState()
{
    return game ? game->state : NoState;
}

// Takes the first story element, in stored order, that starts at this kind and id, is not yet
// completed and has a target that setState accepts. An element whose target is refused is passed
// over without being marked, so it can still be taken another time. With two elements for the same
// step, the first call takes the first and the next call the second. True means that a new request
// is pending.
bool Game::runStoryStep(int kind, const QString& id)
{
    if (!game)
        return false;
    PlayerProfile* player = OptionsStore::currentProfile();
    if (!player) {
        warnGame(QStringLiteral("No story step without a current player"));
        return false;
    }
    for (StoryElement* element : GameData::storyElements()) {
        if (player->hasCompletedStoryElement(*element))
            continue;
        if (element->currentKind() != kind || element->currentId() != id)
            continue;
        const int target = stateOfStoryTarget(element->gotoKind());
        if (target == NoState || !setState(target, element->gotoId()))
            continue;
        // Marking the element is what lets an interrupted level open later: when entering it leads
        // to a story screen and the level is then requested again, this element no longer matches
        // and enterLevel can go on to build the level.
        player->addCompletedStoryElement(*element);
        return true;
    }
    return false;
}

World* Game::findWorldOfLevel(const QString& levelId)
{
    return GameData::worldOfLevel(levelId);
}

MenuManager* Game::getMenuManager()
{
    return game ? game->menuManager : nullptr;
}

Level* Game::getLevel()
{
    return game ? game->level : nullptr;
}

StoryScreen* Game::getStoryScreen()
{
    return game ? game->storyScreen : nullptr;
}

ScreenFade* Game::getScreenFade()
{
    return game ? game->screenFade : nullptr;
}

Dialog* Game::getPauseScreen()
{
    return game ? game->pauseScreen : nullptr;
}

SaveFailureNotice* Game::getSaveFailureNotice()
{
    return game ? game->saveFailureNotice : nullptr;
}

QString Game::currentMusicName()
{
    return game ? game->musicName : QString();
}

int Game::currentMusicStream()
{
    return game ? game->musicStream : -1;
}

void Game::update(float deltaTime)
{
    // Set after a switch: the next update is dropped, so that loading time counted in its
    // deltaTime does not reach the new screen or its fade as one large step.
    if (skipNextUpdate) {
        skipNextUpdate = false;
        return;
    }
    if (focusLost) {
        focusLost = false;
        // Turns the engine's pause back on, now that the one update that focusChange let through
        // has arrived.
        Mage::setPauseWhenUnfocused(true);
        return;
    }
    screenFade->update(deltaTime);
    // Requests and screens both wait here, so a level being left stands still during its fade, and
    // a new level does not run until the fade begun on entering it has ended.
    if (screenFade->isActive())
        return;
    if (requestedState != NoState) {
        switchState();
        skipNextUpdate = true;
        return;
    }
    // At most one of the three exists. None does after a story step has taken the place of a level
    // being entered or left; the request it placed is then handled above.
    if (menuManager)
        menuManager->update(deltaTime);
    else if (level)
        level->update(deltaTime);
    else if (storyScreen)
        storyScreen->update(deltaTime);
}

void Game::focusChange(bool haveFocus)
{
    if (haveFocus) {
        if (pauseScreen->isVisible())
            pauseScreen->hide();
        return;
    }
    focusLost = true;
    // With the pause off, the engine can deliver one more update while the pause screen is up;
    // that update does no game work and restores the setting.
    Mage::setPauseWhenUnfocused(false);
    if (!pauseScreen->isVisible())
        pauseScreen->show();
}

void Game::switchState()
{
    if (requestedState == NoState)
        return;
    if (menuManager && requestedState != MenuState) {
        delete menuManager;
        menuManager = nullptr;
    }
    // A story step taken on leaving the level has replaced the request; the next switch
    // carries it out.
    if (level && leaveLevel())
        return;
    delete storyScreen;
    storyScreen = nullptr;
    state = requestedState;
    // The request is copied out and cleared before the new screen is entered, because enterLevel
    // may record a new one through a story step, and clearing afterwards would erase it.
    requestedState = NoState;
    const QString argument = requestedArgument;
    requestedArgument.clear();
    switch (state) {
    case MenuState:
        enterMenu(argument);
        break;
    case LevelState:
        enterLevel(argument);
        break;
    case StoryState:
        storyScreen = new StoryScreen(argument);
        break;
    default:
        break;
    }
}

// Returns true when a story step has placed its own request, which makes switchState stop. The
// request that led out of the level is then lost: a player who left for the menu gets the step's
// target instead.
bool Game::leaveLevel()
{
    // The id is taken first, since it is reached through the level, which is deleted next, and the
    // story step still needs it.
    const QString levelId = level->getLevelEntry()->id();
    delete level;
    level = nullptr;
    // The window outlives the switch, so it shows on the screen the player lands on.
    if (!OptionsStore::save())
        saveFailureNotice->showSaveFailed();
    return runStoryStep(STORY_LEVEL_EXIT, levelId);
}

void Game::enterMenu(const QString& name)
{
    // A switch from menu to menu keeps the manager and the music.
    if (!menuManager) {
        setMusic(QStringLiteral("menu_music"));
        menuManager = new MenuManager();
    }
    menuManager->setScreen(name);
}

void Game::enterLevel(const QString& levelId)
{
    // A story step taken on entering replaces the level; the next switch carries it out.
    if (runStoryStep(STORY_LEVEL_ENTER, levelId))
        return;
    // acceptsRequest has already checked that this id names a level entry.
    level = new Level(GameData::level(levelId));
    if (!level->hasScene()) {
        leaveLevelWithoutScene();
        return;
    }
    // Music and fade wait until the scene is known to exist, so the way back to the title menu has
    // neither to undo.
    setMusic(QStringLiteral("ingame_music"));
    screenFade->start(true);
}

// A level without a scene would leave the screen black with no way on. It recorded nothing for
// the player, so it is simply deleted and the title menu shows in its place, in the same switch,
// as after any menu request: no fade, the menu's music, and the player file left as it was.
void Game::leaveLevelWithoutScene()
{
    warnGame(QStringLiteral("The scene of the level \"%1\" cannot be built: back to the title menu")
             .arg(level->getLevelEntry()->id()));
    delete level;
    level = nullptr;
    // switchState has already set LevelState, so it is corrected by hand; otherwise currentState
    // would report a level, and the next level request would start a fade as if one were being
    // left.
    state = MenuState;
    enterMenu(QStringLiteral("title"));
}

// Keeps one music stream for the whole game. The same id again changes nothing, so the music plays
// on from one level to the next.
void Game::setMusic(const QString& id)
{
    if (id == musicName)
        return;
    if (musicStream == -1)
        musicStream = SoundManager::playMusic(id, 1.0f);
    else
        musicStream = SoundManager::changeMusic(musicStream, id, 1.0f);
    // A stream of -1 means that nothing plays; the name is then left empty, so a later call with
    // the same id tries again.
    musicName = musicStream == -1 ? QString() : id;
}

// Each connection is made only if its source exists, so a game can be created without an engine or
// a render system.
void Game::connectEngine()
{
    if (Mage* engine = Mage::instance())
        connect(engine, &Mage::update, this, &Game::update);
    if (RenderSystem* system = RenderManager::getRenderSystem())
        connect(system, &RenderSystem::windowFocusChange, this, &Game::focusChange);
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

// Runs after addCursors, because it selects cursors by name. With the option off, the game's own
// cursor shows the empty sprite and the system's arrow is used in its place.
void Game::applyCursorOption()
{
    if (OptionsStore::customCursorEnabled()) {
        Mage::setCursor(QStringLiteral("default_cursor"));
        return;
    }
    Mage::setCursor(QStringLiteral("blank_cursor"));
    RenderManager::setCursor(QCursor(Qt::ArrowCursor));
}
