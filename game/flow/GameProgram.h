#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class Settings;

// The program: brings the engine up, mounts the content pack "done.yay" found beside the
// program or in the installed data folder (DataFolder), reads the player file, opens the
// window, registers the game's widget loaders, makes the Game and runs the event loop; when the
// loop ends it saves the player file, opens the survey page when the game asks for one, and
// tears everything down in order.
//
// The arguments go to the engine, which hands them to the Qt application object. The program
// reads one option of its own, for game makers: "--level <level id>" starts that level at once
// with a fresh player, past the splash and title screens and the story's way there. Such a run
// keeps out of the player's way: it takes only the options from the player file, and what it
// saves goes to a temporary folder that is removed when it ends, so the player's file and
// players stay as they were.
class GameProgram
{
public:
    // Keeps the argument count and vector for the engine; nothing starts yet.
    GameProgram(int& argc, char** argv);

    // Starts the program, runs the event loop until it ends and shuts down. 0 after a normal
    // run; -1, with everything started so far shut down again, when no display can be opened,
    // PhysicsFS cannot start, the pack is found nowhere or cannot be mounted, the window cannot
    // be opened, the widget files read give no title menu, "--level" is given without a level
    // id or its level is not in the pack (each said on standard error).
    int run();

    // The name of the maker's option that starts a level: "--level".
    static const char* levelOption();

    // Why the program cannot show a window: a message when the Qt platform the arguments or
    // QT_QPA_PLATFORM choose is X (the default) and no X display is named or the named one
    // cannot be opened; empty otherwise. Checked before Qt starts, which would abort.
    static QString displayProblem(int argc, char** argv);

    // The address in the text file fileName (its bytes before the first zero byte, white space
    // trimmed): valid only when it is an http or https address with a host; an empty URL for
    // a missing file or any other text.
    static QUrl surveyAddress(const QString& fileName);

    // Hands surveyAddress(fileName) to the desktop's handler when the constant
    // "survey_launch_website" of constants is exactly "true" and the address is valid; the
    // file is not read otherwise. True when an address was handed over.
    static bool openSurveyPage(const Settings* constants, const QString& fileName);

private:
    // Start-up in order; each returns false after shutting down what it had started.
    bool startEngine();
    bool mountPack();
    void readPlayerFile();
    bool openWindow();
    void loadResources();
    bool checkTitleMenu();
    void registerGameTypes();
    void startGame();
    // With "--level": whether the option names a level id; without it, true.
    bool checkLevelOption();
    // With "--level": sends what is saved to a temporary folder and drops the players read,
    // keeping the options.
    void setAsideThePlayerFile();
    // With "--level": a fresh current player, and the request for the level; false, with
    // everything shut down, when the pack has no such level.
    bool startLevelForMaker();
    // Saves the player file (a save that fails here, with the window gone, is said on
    // standard error only), opens the survey page and tears down the game, the options
    // store, the engine and PhysicsFS.
    void shutdown();
    // Tears down what the start made once the window is open: the game, the engine, the options
    // store and PhysicsFS; nothing is saved.
    void abandonStart();
    // Tears down the engine, then PhysicsFS when it was started.
    void shutdownEngine(bool physicsFsStarted);

    // A file of the data folder: the one that holds the pack.
    QString inDataFolder(const QString& name) const;

    int& argc;
    char** argv;
    // Whether "--level" was given, and the level id that follows it (empty when none does).
    bool levelGiven = false;
    QString levelId;
    // The folder of a "--level" run's saves.
    std::unique_ptr<QTemporaryDir> makerData;
    // The program's folder: the current directory while the program runs.
    QString folder;
    // The folder that holds the pack, "web.txt" and the window icon (DataFolder).
    QString dataFolder;
};
