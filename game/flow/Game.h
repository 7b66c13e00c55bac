#pragma once

#include <QObject>
#include <QString>

class World;

// The game-flow singleton: it owns the active screen and switches screens on request. Other
// parts never switch screens themselves; they call the static request setState, and the switch
// happens in a later frame.
//
// Every static call does nothing, or returns null or 0, while no Game exists.
class Game : public QObject
{
    Q_OBJECT

public:
    // The states of the game; a request names one with its argument (a menu screen's name, a
    // level id or a story screen id).
    enum State { NoState = 0, MenuState = 1, LevelState = 2, StoryState = 3 };

    // Builds the singleton once (a second call does nothing): the sprite caches "common",
    // "gui_use_items" and "cursor_sprites" for the game's whole life, the eight named cursors
    // of the levels, the cursor the player's option chooses, and the content database.
    static void create();
    // Removes what create added and deletes the singleton; nothing when none exists.
    static void destroy();

    // Records a request for the state with its argument, replacing any earlier request. A
    // state above StoryState is ignored.
    static void setState(int state, const QString& argument);
    // The state a pending request names (NoState when there is none) and its argument.
    static int pendingState();
    static QString pendingArgument();

    // The first world of the content database, in world order, whose level list holds the
    // level id (case-sensitive); null when none.
    static World* findWorldOfLevel(const QString& levelId);

private:
    Game() = default;

    // Registers the eight named cursors with the engine, each holding a new sprite.
    static void addCursors();
    // Shows "default_cursor", or the blank cursor under the system arrow when the player's
    // option turns the game's cursors off.
    static void applyCursorOption();

    static Game* game;

    int state = NoState;
    int requestedState = NoState;
    QString requestedArgument;
};
