#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DoorHandler;
class Level;
class PlayerProfile;
class Script;
class ScriptInfo;
struct ScriptRequirement;
class Widget;

// The story scripts of one level. When asked to check (and in its first update), it starts the
// level's scripts that have not run, are not running and whose requirements all hold, highest
// priority first; it drives the running scripts once per frame, and when a script is done it
// applies the script's results in order (doors, clickability, dialogs, popup items) and records
// the script as run in the player's profile. On entry it replays the rerunnable scripts that
// have run before, so that their lasting effects are in place again.
//
// A script that the script host gave up (stopped for running past its time limit, also in a
// handler of a signal, or whose file did not open) did not run to its end, so it never
// finishes here, although the host reports it done: its results are not applied and it is not
// recorded. It stays running, doing nothing, until the level ends, as a script that never
// reports done does, so it starts again on a later entry of the level; a replayed one is
// dropped without its results.
//
// Every script sees the globals "DoorHandler", "Level", "level" (the scene's root widget),
// "scriptIsRerun" and the script host's own "SoundManager" and "Log".
class ScriptHandler : public QObject
{
    Q_OBJECT

public:
    // The replay at entry advances a rerunnable script in steps of this many seconds...
    static constexpr float ReplayStep = 0.1f;
    // ...at most this many times (a minute of script time); a script that is still not done
    // then, or was given up, is dropped without its results, with a log line, so that a faulty
    // script cannot hang the level's entry.
    static constexpr int ReplayStepLimit = 600;

    // A handler of level's scripts; none of the four is owned. The first update checks.
    ScriptHandler(Level* level, Widget* rootWidget, PlayerProfile* profile, DoorHandler* doorHandler);
    // Deletes the running scripts without applying their results or recording them.
    ~ScriptHandler() override;

    // Drives the running scripts, finishes those that are done, then checks for new ones when a
    // check was asked for. Scripts started here get their first update in the next frame.
    void update(float deltaTime);

    // Replays, highest priority first, every rerunnable script of the level that the player
    // has run: started with "scriptIsRerun" true, advanced until done and its results applied.
    // The profile's list of run scripts is left as it is. Called once, when the level is built.
    void replayRerunnableScripts();

    // Whether some script is running.
    bool hasRunningScripts() const;
    // The ids of the running scripts, in start order.
    QStringList getRunningScriptIds() const;
    // The running script of the id; null when none runs.
    Script* findRunningScript(const QString& scriptId) const;

public slots:
    // Asks the next update to check which scripts may start.
    void setScriptsNeedChecking();

signals:
    // The results of a finished script, each with its id.
    void doorOpened(QString id);
    void makeClickable(QString id);
    void makeUnclickable(QString id);
    void popupItemOpened(QString id);
    void popupItemClosed(QString id);

private:
    // The script infos of this level that pass the filter, ordered by ascending priority; among
    // equal priorities a later info stands later.
    template <typename Filter>
    QList<ScriptInfo*> candidates(Filter passes) const;
    // Starts every script of the level that may start now.
    void checkScripts();
    // Whether the script has not run, is not running and its requirements hold.
    bool mayStart(const ScriptInfo* info) const;
    bool isRunning(const QString& scriptId) const;
    bool requirementHolds(const ScriptRequirement& requirement) const;
    bool widgetActive(const QString& widgetId) const;
    // A new script of the info with its globals set and init() called.
    Script* startScript(const ScriptInfo* info, bool scriptIsRerun);
    // Advances a replayed script until it has finished; false when it never does.
    static bool runToEnd(Script* script);
    // Whether the script reports done and was not given up.
    static bool hasFinished(Script* script);
    // Applies the results of the script's info, records it as run and deletes it.
    void finishScript(Script* script);
    void applyResults(const ScriptInfo* info);
    QString levelId() const;

    Level* level;
    Widget* rootWidget;
    PlayerProfile* profile;
    bool needsChecking = true;
    DoorHandler* doorHandler;
    QList<Script*> running;
};
