#pragma once

#include "engine/EngineConfig.h"
#include "engine/core/FrameClock.h"
#include "platform/display/FramePacer.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QVector>

class Cursor;
class LogDialog;
class QApplication;
class QTimer;
class Widget;

// The engine's process-wide singleton. It owns the Qt application object, the frame timer and
// clock, the named custom cursors, the engine configuration and the optional log window.
// create brings every engine service up in a fixed order; run enters the event loop, in which
// a timer calls tick() once a refresh of the screen (FramePacer) and the thread sleeps between
// ticks; shutdown tears the services down in a fixed order.
//
// Every static call does nothing and returns false, 0 or null while no singleton exists,
// except dumpWidgetTree and loadConfig (which still parses, storing nothing).
class Mage : public QObject
{
    Q_OBJECT

public:
    // Opens the log unless logFile is "none", then, unless a Qt application object exists
    // already, makes the singleton with the application object and brings up, in order, the
    // platform, the resource tracker (trackerFile "none": in memory only), the render facade of
    // renderType (0 OpenGL, 1 Direct3D 9), the texture, text and sprite managers, the GUI
    // manager, the particle registry, the script wrappers and the sound manager; a service that
    // fails stays absent. Returns the singleton, which a second call returns unchanged; null
    // when another application object kept the engine from being made.
    static Mage* create(int& argc, char** argv, const QString& logFile, int renderType,
                        int soundEffectCount, int musicStreamCount, const QString& trackerFile,
                        bool fromPack);
    // The singleton or null.
    static Mage* instance();
    // Starts the frame clock and runs the event loop, with a tick at once and then at every
    // refresh of the render window's screen (60 Hz when unknown): the thread sleeps between
    // ticks, and after a tick that came late the next comes at the next refresh, with no
    // ticks made up. While ticks do nothing (paused while unfocused) or the window is hidden
    // or minimised, four ticks a second; regaining focus ticks again at the next refresh. A
    // render system that is not paced (D3DPRESENT_INTERVAL_IMMEDIATE, the switch
    // OSTREL_UNPACED) ticks as fast as the event loop allows. Returns the loop's exit code.
    static int run();
    // Deletes the cursors and the log window and destroys every service in order (script
    // wrappers, particles, sound, GUI, sprites, text, textures, rendering, platform, tracker,
    // log), then the singleton. The application object stays.
    static void shutdown();

    // While set, ticks do nothing while the render window has no focus (off at start).
    static void setPauseWhenUnfocused(bool pause);
    static bool pauseWhenUnfocused();
    // While set, losing focus pauses all sound and gaining it resumes it (off at start).
    static void setPauseSoundWhenUnfocused(bool pause);
    static bool pauseSoundWhenUnfocused();
    // While set, Alt held and Return pressed toggles full screen (on at start).
    static void setAltEnterTogglesFullscreen(bool toggles);
    static bool altEnterTogglesFullscreen();

    // Walks the widget tree of root, or of every top-level widget for null, with the tree
    // printer.
    static void dumpWidgetTree(Widget* root);

    // Custom cursors.
    // Registers the cursor and owns it from now on; null and a cursor registered already are
    // ignored.
    static void addCursor(Cursor* cursor);
    // The first registered cursor of the name, or null.
    static Cursor* findCursor(const QString& name);
    // The current cursor, or null.
    static Cursor* currentCursor();
    // Makes the first cursor of the name current: the previous one is hidden, the new one shown
    // and the system cursor blanked. A null name deselects (the system arrow returns); an
    // unknown name keeps the current cursor; the current cursor's own name changes nothing.
    static void setCursor(const QString& name);
    // Deletes the first cursor of the name, deselecting it first when it is current.
    static void removeCursor(const QString& name);

    // Configuration and resources.
    // The singleton's own configuration record.
    static EngineConfig* config();
    // Copies the record's settings into the singleton's; whether resources are loaded stays
    // the singleton's own.
    static void setConfig(const EngineConfig& config);
    // Reads a config file from disk over the default record and, when the read succeeds,
    // stores it with setConfig; the result of the read.
    static bool loadConfig(const QString& fileName);
    // Remembers the working directory, then loads the record's resource lists.
    static bool loadResources(bool fromPack);
    // Unloads the resources and returns to the working directory remembered by loadResources.
    static void unloadResources();

signals:
    // Once per tick in which time has passed, with the time step in seconds.
    void update(float deltaTime);

public slots:
    // Minimises the window, stops the frame timer and leaves the event loop with 0.
    void quit();
    // Follows the render window's focus: pauses or resumes sound when asked to, and on gaining
    // focus resets the GUI's input state and, in a running loop, ticks at the next refresh
    // (rather than at the end of a rest).
    void focusChange(bool haveFocus);
    // One frame: input and widgets, sprites, sound, update(), the cursor, then drawing and
    // Alt+Return; a tick with no whole millisecond passed only draws.
    void tick();
    // Draws the current cursor over everything else.
    void postRender();

private:
    Mage();
    ~Mage() override;

    static void createServices(int renderType, int soundEffectCount, int musicStreamCount,
                               const QString& trackerFile, bool fromPack);
    static void destroyServices();
    void connectRenderSystem();
    // The frame timer's tick: ticks when the schedule says one is due, then sets the timer
    // for the next.
    void timedTick();
    // Sets the schedule's mode from the focus, the window and the render system, and the
    // single-shot timer to the time until the next tick is due.
    void scheduleNextTick();
    // The updating half of a tick; false when a slot of update() shut the engine down.
    bool updateFrame(float deltaTime);
    void checkFullscreenToggle();
    int indexOfCursor(const QString& name) const;

    static Mage* singleton;

    QApplication* application = nullptr;
    QTimer* frameTimer = nullptr;
    FrameClock frameClock;
    FramePacer framePacer;
    bool running = false; // between run and quit: the timer ticks
    QVector<Cursor*> cursors;
    LogDialog* logDialog = nullptr;
    bool haveFocus = true;
    bool pauseUnfocused = false;
    bool pauseSoundUnfocused = false;
    bool altEnterToggles = true;
    Cursor* current = nullptr;
    EngineConfig engineConfig;
    QDir savedDirectory{QString()};
};
