#pragma once

#include <QString>
#include <QUrl>

class Settings;

// The program: brings the engine up, mounts the content pack "done.yay" found beside the
// program or in the installed data folder (DataFolder), reads the player file, opens the
// window, registers the game's widget loaders, makes the Game and runs the event loop; when the
// loop ends it saves the player file, opens the survey page when the game asks for one, and
// tears everything down in order.
//
// The arguments go to the engine, which hands them to the Qt application object; the program
// reads no option of its own.
class GameProgram
{
public:
    // Keeps the argument count and vector for the engine; nothing starts yet.
    GameProgram(int& argc, char** argv);

    // Starts the program, runs the event loop until it ends and shuts down. 0 after a normal
    // run; -1, with everything started so far shut down again, when no display can be opened,
    // PhysicsFS cannot start, the pack is found nowhere or cannot be mounted, the window cannot
    // be opened or the widget files read give no title menu (said on standard error).
    int run();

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
    // The program's folder: the current directory while the program runs.
    QString folder;
    // The folder that holds the pack, "web.txt" and the window icon (DataFolder).
    QString dataFolder;
};
