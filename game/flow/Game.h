#pragma once

#include <QObject>
#include <QString>

class Dialog;
class Level;
class MenuManager;
class SaveFailureNotice;
class ScreenFade;
class StoryScreen;
class World;

// The game-flow singleton: it owns the active screen (the menu manager with its menu screens,
// one level, or one story screen), switches screens on request, cross-fades the music between
// menu and play, saves the player file whenever a level is left (and says so on the next screen
// when that save failed), follows the story flow of the content database and shows a pause
// screen while the window has no focus. The engine's
// per-frame update and the render window's focus signal drive it.
//
// Other parts never switch screens themselves; they call the static request setState, and the
// switch happens in a later frame, one switch a frame at most, never while the screen fades,
// and the frame after a switch does nothing else. A level whose scene cannot be built is not
// entered: the same switch shows the title menu instead.
//
// Every static call does nothing, or returns false, null or 0, while no Game exists.
class Game : public QObject
{
    Q_OBJECT

public:
    // The states of the game; a request names one with its argument (a menu screen's name, a
    // level id or a story screen id).
    enum State { NoState = 0, MenuState = 1, LevelState = 2, StoryState = 3 };

    // Builds the singleton once (a second call does nothing): the screen fade, the sprite
    // caches "common", "gui_use_items" and "cursor_sprites" for the game's whole life, the
    // eight named cursors of the levels, the cursor the player's option chooses, the request
    // for the splash screens (menu "menu"), the connections to the engine's frame and the
    // window's focus, the content database, the pause screen, the save-failure notice and the
    // sound cache "common".
    static void create();
    // Deletes the active screen, the screen fade, the pause screen and the save-failure
    // notice, removes what create added, stops the music at once and deletes the singleton;
    // nothing when none exists. Nothing is saved here.
    static void destroy();

    // Records a request for the state with its argument, replacing any earlier request, and
    // returns whether it was recorded. A request for NoState clears any pending request; a
    // state below NoState or above StoryState is ignored. Refused with a log line, leaving the
    // game and any earlier request as they are: a menu other than "title", "credits" and
    // "menu", a level id the content does not know, a story screen without a widget
    // definition, and a level or story request without a current player (the story flow needs
    // one). A level request while a level is shown starts the fade to black.
    static bool setState(int state, const QString& argument);
    // The state a pending request names (NoState when there is none) and its argument.
    static int pendingState();
    static QString pendingArgument();
    // The state shown now.
    static int currentState();

    // One step of the story flow for the step (kind, id) just reached (StoryKind numbers):
    // the first story element in file order that the current player has not completed, whose
    // trigger is the step and whose target names a level, story screen or menu, and whose
    // request is accepted, is requested and recorded as completed. Whether a step was taken;
    // false without a current player.
    static bool runStoryStep(int kind, const QString& id);

    // The first world of the content database, in world order, whose level list holds the
    // level id (case-sensitive); null when none. The content database's index answers.
    static World* findWorldOfLevel(const QString& levelId);

    // The active screen of each state: null outside its state.
    static MenuManager* getMenuManager();
    static Level* getLevel();
    static StoryScreen* getStoryScreen();
    // The veil of the level fades.
    static ScreenFade* getScreenFade();
    // The screen shown while the window has no focus.
    static Dialog* getPauseScreen();
    // The windows that tell the player that a save failed.
    static SaveFailureNotice* getSaveFailureNotice();
    // The music started last and its stream: empty and -1 when none plays.
    static QString currentMusicName();
    static int currentMusicStream();

public slots:
    // One frame: after a switch the frame does nothing; after focus was lost it only turns
    // pausing on; otherwise the screen fade runs, and once no fade runs a pending request is
    // carried out or else the active screen is updated.
    void update(float deltaTime);
    // Window focus: losing it shows the pause screen (drawn by the next frame, after which the
    // engine pauses); gaining it hides the pause screen.
    void focusChange(bool haveFocus);

private:
    Game();
    ~Game() override;

    // Registers the eight named cursors with the engine, each holding a new sprite.
    static void addCursors();
    // Shows "default_cursor", or the blank cursor under the system arrow when the player's
    // option turns the game's cursors off.
    static void applyCursorOption();
    // Whether the request may be recorded; logs the reason when not.
    static bool acceptsRequest(int state, const QString& argument);
    // Connects the engine's frame and the render window's focus to the slots.
    void connectEngine();

    // Carries out the pending request: tears the active screen down and builds the new one.
    void switchState();
    // Deletes the level, saves the player file (showing the save-failed window when that
    // failed) and runs the story step of leaving it; whether that step was taken.
    bool leaveLevel();
    // Builds the screen of the new state from the request's argument.
    void enterMenu(const QString& name);
    void enterLevel(const QString& levelId);
    // Deletes a level whose scene could not be built and shows the title menu instead.
    void leaveLevelWithoutScene();
    // Cross-fades the music to the id over one second on the game's one stream.
    void setMusic(const QString& id);

    static Game* game;

    int state = NoState;
    int requestedState = NoState;
    QString requestedArgument;
    MenuManager* menuManager = nullptr;
    Level* level = nullptr;
    StoryScreen* storyScreen = nullptr;
    int musicStream = -1;
    QString musicName;
    bool skipNextUpdate = false;
    ScreenFade* screenFade = nullptr;
    Dialog* pauseScreen = nullptr;
    SaveFailureNotice* saveFailureNotice = nullptr;
    bool focusLost = false;
};
