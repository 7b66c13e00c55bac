/*
 * Runs the story scripts of the current level: infos from the game data are filtered by level and
 * requirements, started as Script objects, updated each frame and, at their end, turned into
 * results and a profile record. A script stays in the running list until it finishes, and the
 * record then stops it from starting again. New scripts are looked for only in an update that
 * finds needsChecking set. Replays bypass the running list and are driven to their end within one
 * call.
 */
#include "game/level/ScriptHandler.h"

#include "engine/core/Logger.h"
#include "engine/gui/Widget.h"
#include "engine/script/Script.h"
#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/PlayerProfile.h"
#include "game/content/ScriptInfo.h"
#include "game/level/Level.h"
#include "game/level/ScriptDoorHandler.h"
#include "game/level/ScriptLevel.h"

#include <algorithm>

ScriptHandler::ScriptHandler(Level* level, Widget* rootWidget, PlayerProfile* profile,
                             DoorHandler* doorHandler)
    : level(level)
    , rootWidget(rootWidget)
    , profile(profile)
    , doorHandler(doorHandler)
{
}

ScriptHandler::~ScriptHandler()
{
    // Scripts still running are dropped without results or a profile record, so a later handler
    // may start them afresh.
    qDeleteAll(running);
}

void ScriptHandler::update(float deltaTime)
{
    for (int i = 0; i < running.size();) {
        Script* script = running.at(i);
        script->update(deltaTime);
        if (!hasFinished(script)) {
            ++i;
            continue;
        }
        // The entry leaves the list before its results go out, so slots asking for running scripts
        // no longer see it. The index stays put because the next script has moved into this place.
        running.removeAt(i);
        finishScript(script);
    }
    // Checking after the loop lets the results of scripts that finished in this update count.
    // Scripts started here get their first update in the next call.
    if (needsChecking) {
        checkScripts();
        needsChecking = false;
    }
}

void ScriptHandler::replayRerunnableScripts()
{
    const QList<ScriptInfo*> replayed = candidates([this](const ScriptInfo* info) {
        return info->isRerunnable() && profile->hasRanScript(info->getId());
    });
    for (auto it = replayed.crbegin(); it != replayed.crend(); ++it) {
        Script* script = startScript(*it, true);
        if (runToEnd(script))
            applyResults(*it);
        else
            Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                        QStringLiteral("ScriptHandler: the replayed script %1 was given up or not "
                                       "done after %2 steps; dropped without its results")
                            .arg((*it)->getId())
                            .arg(ReplayStepLimit));
        // Deleted on both paths, since a replay never joins the running list, whose scripts are
        // deleted by finishScript or the destructor.
        delete script;
    }
}

bool ScriptHandler::hasRunningScripts() const
{
    return !running.isEmpty();
}

QStringList ScriptHandler::getRunningScriptIds() const
{
    QStringList ids;
    for (const Script* script : running)
        ids << script->getName();
    return ids;
}

Script* ScriptHandler::findRunningScript(const QString& scriptId) const
{
    const auto found = std::find_if(running.cbegin(), running.cend(), [&scriptId](const Script* script) {
        return script->getName() == scriptId;
    });
    return found != running.cend() ? *found : nullptr;
}

void ScriptHandler::setScriptsNeedChecking()
{
    needsChecking = true;
}

// Inserts each passing info after the last one of lower or equal priority, so the list stays
// ascending and, among equal priorities, in the database's (file) order.
template <typename Filter>
QList<ScriptInfo*> ScriptHandler::candidates(Filter passes) const
{
    QList<ScriptInfo*> list;
    const QString currentLevel = levelId();
    for (const QString& id : GameData::scriptInfos()) {
        ScriptInfo* info = GameData::scriptInfo(id);
        if (!info || info->getLevelId() != currentLevel || !passes(info))
            continue;
        // With infos a, b and c of priorities 2, 1 and 2, b goes before a and c after it: the list
        // reads b, a, c, and the callers' backward walk starts c, a, b.
        const auto after = std::upper_bound(list.begin(), list.end(), info->getPriority(),
                                            [](int priority, const ScriptInfo* entry) {
                                                return priority < entry->getPriority();
                                            });
        list.insert(after, info);
    }
    return list;
}

// Starts the candidates from the last to the first: highest priority first and, among equal
// priorities, the later info first.
void ScriptHandler::checkScripts()
{
    const QList<ScriptInfo*> startable = candidates([this](const ScriptInfo* info) {
        return mayStart(info);
    });
    for (auto it = startable.crbegin(); it != startable.crend(); ++it)
        running.append(startScript(*it, false));
}

bool ScriptHandler::mayStart(const ScriptInfo* info) const
{
    // A script is ruled out once recorded and also while it runs, so a repeated check does not
    // start a second copy.
    if (profile->hasRanScript(info->getId()) || isRunning(info->getId()))
        return false;
    for (const ScriptRequirement& requirement : info->getRequirements())
        if (!requirementHolds(requirement))
            return false;
    return true;
}

bool ScriptHandler::isRunning(const QString& scriptId) const
{
    return findRunningScript(scriptId) != nullptr;
}

bool ScriptHandler::requirementHolds(const ScriptRequirement& requirement) const
{
    const QString& id = requirement.id;
    switch (requirement.type) {
    case REQUIREMENT_FIND_ITEM:
        return profile->itemFound(levelId(), id);
    case REQUIREMENT_TAKE_USE_ITEM:
        // Holds only while the use item is taken but inactive; once the state moves on to active
        // or placed, this requirement fails.
        return profile->useItemState(id) == USE_ITEM_TAKEN_INACTIVE;
    case REQUIREMENT_PLACE_USE_ITEM:
        return profile->useItemState(id) == USE_ITEM_PLACED;
    case REQUIREMENT_COMBO_LOCK_DONE:
        return profile->comboLockDone();
    case REQUIREMENT_DIFFERENCES_DONE:
        return profile->allDifferencesFound(levelId());
    case REQUIREMENT_BARREL_SMASHED:
        return profile->barrelSmashed(levelId(), id);
    case REQUIREMENT_WIDGET_ACTIVE:
        return widgetActive(id);
    case REQUIREMENT_DIALOG_SHOWN:
        return profile->hasDialogShown(id);
    case REQUIREMENT_LEVEL_DONE:
        return profile->completeParticlePlayed(id);
    default:
        // An unlisted type counts as met and so does not hold a script back.
        return true;
    }
}

// A widget that the scene does not have is not active.
bool ScriptHandler::widgetActive(const QString& widgetId) const
{
    Widget* widget = rootWidget ? rootWidget->findWidget(widgetId) : nullptr;
    return widget && widget->isActive();
}

Script* ScriptHandler::startScript(const ScriptInfo* info, bool scriptIsRerun)
{
    auto* script = new Script(info->getScriptFile(), true);
    // The info's id doubles as the script's name, by which findRunningScript and finishScript
    // trace it back.
    script->setName(info->getId());
    script->exposeObject(new ScriptDoorHandler(doorHandler, profile, script), QStringLiteral("DoorHandler"));
    script->exposeObject(new ScriptLevel(level, script), QStringLiteral("Level"));
    script->setGlobal(QScriptValue(scriptIsRerun), QStringLiteral("scriptIsRerun"));
    // Script names are case-sensitive: "level" is the root widget, while "Level" above is the
    // wrapper of the level object.
    script->exposeWidget(rootWidget, QStringLiteral("level"));
    script->init();
    return script;
}

bool ScriptHandler::runToEnd(Script* script)
{
    // Replays in fixed steps instead of frame times. The step limit keeps a script that waits for
    // something that never comes from looping here forever.
    for (int step = 0; step < ReplayStepLimit; ++step) {
        script->update(ReplayStep);
        if (hasFinished(script))
            return true;
        if (script->isGivenUp())
            return false;
    }
    return false;
}

// A given-up script reports done without having run to its end; isDone() itself may be the
// call that is stopped, so the test follows it.
bool ScriptHandler::hasFinished(Script* script)
{
    const bool done = script->isDone();
    return done && !script->isGivenUp();
}

// The script is recorded in the frame it finishes, so a check in the same frame no longer
// sees it as a candidate.
void ScriptHandler::finishScript(Script* script)
{
    const QString scriptId = script->getName();
    if (const ScriptInfo* info = GameData::scriptInfo(scriptId))
        applyResults(info);
    profile->addRanScript(scriptId);
    delete script;
}

void ScriptHandler::applyResults(const ScriptInfo* info)
{
    for (const ScriptResult& result : info->getResults()) {
        switch (result.type) {
        case RESULT_OPEN_DOOR:
            // The profile is written before the signal, so a slot called directly already reads
            // the door as open. The clickable and popup results are only announced; nothing here
            // records them.
            profile->setDoorOpen(result.id, true);
            emit doorOpened(result.id);
            break;
        case RESULT_MAKE_CLICKABLE:
            emit makeClickable(result.id);
            break;
        case RESULT_MAKE_UNCLICKABLE:
            emit makeUnclickable(result.id);
            break;
        case RESULT_SHOW_DIALOG:
            if (level)
                level->showDialog(result.id);
            break;
        case RESULT_OPEN_POPUP:
            emit popupItemOpened(result.id);
            break;
        case RESULT_CLOSE_POPUP:
            emit popupItemClosed(result.id);
            break;
        default:
            break;
        }
    }
}

QString ScriptHandler::levelId() const
{
    // Looked up on each call, so it follows the level's present entry; without a level or an entry
    // the id is empty.
    const LevelEntry* entry = level ? level->getLevelEntry() : nullptr;
    return entry ? entry->id() : QString();
}
