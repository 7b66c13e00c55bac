/*
 * Keeps one player's progress in hashes keyed by id and writes it out as XML. Records arrive in
 * two ways: the player-file reader adds them one by one through the record calls, and
 * initLevelProgress() adds what the content database defines. Level play then uses the marking
 * calls, which look a key up and change its value but do not insert, so a key must be recorded
 * before it can be marked. Level queries go through level(), which gives null for an unknown
 * level, and turn that into false, 0 or an empty list. Ids are sorted before they are listed or
 * written, because a hash has no order to rely on.
 */
#include "game/content/PlayerProfile.h"

#include "engine/core/XmlWriter.h"
#include "game/content/ContentEnums.h"
#include "game/content/DoorProgress.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/LevelObjectCollector.h"
#include "game/content/LevelProgress.h"
#include "game/content/StoryElement.h"
#include "game/content/World.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

// The constructor copies this string, so a profile must not be made during the static
// initialization of another source file, where it may not be built yet.
const QString PlayerProfile::firstLevelId = QStringLiteral("level_1_1");

namespace {

// The order is by character code, not by number: "level_1_10" comes before "level_1_2". Use it for
// a stable order, not for the order of play.
template <typename Value>
QStringList sortedKeys(const QHash<QString, Value>& hash)
{
    QStringList keys = hash.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// True when every flag is set; also for none.
bool allSet(const QHash<QString, bool>& flags)
{
    return std::all_of(flags.cbegin(), flags.cend(), [](bool set) { return set; });
}

// Sets a flag that is recorded; nothing for another key.
void setRecorded(QHash<QString, bool>& flags, const QString& id)
{
    // find() is used because operator[] on a hash would insert a missing key, and marking must not
    // add records.
    auto found = flags.find(id);
    if (found != flags.end())
        *found = true;
}

// QHash::insert() replaces the value of a key that exists, so the test is what makes the first
// value win. An item recorded as true and then again as false stays true.
void addFirst(QHash<QString, bool>& flags, const QString& id, bool value)
{
    if (!flags.contains(id))
        flags.insert(id, value);
}

// One child per flag, sorted by id: <element id="…" flagName="…" />. The flags are sorted in
// place of their ids, which spares a copy of the ids on every save.
void writeFlags(XmlWriter& writer, const QString& element, const QString& flagName,
                const QHash<QString, bool>& flags)
{
    using Flag = QHash<QString, bool>::const_iterator;
    // Holds up to 64 iterators without a heap allocation and grows onto the heap beyond that. The
    // iterators stay valid because the hash is not changed while they are in use.
    QVarLengthArray<Flag, 64> sorted;
    for (Flag flag = flags.cbegin(); flag != flags.cend(); ++flag)
        sorted.append(flag);
    // Keys in a hash are unique, so no two entries compare equal and the result does not depend on
    // how std::sort treats ties.
    std::sort(sorted.begin(), sorted.end(), [](Flag a, Flag b) { return a.key() < b.key(); });
    for (Flag flag : sorted) {
        writer.startElement(element);
        writer.writeAttribute(QStringLiteral("id"), flag.key());
        writer.writeBoolAttribute(flagName, flag.value());
        writer.endElement();
    }
}

// One child per id: <element id="…" />.
void writeIds(XmlWriter& writer, const QString& element, const QStringList& ids)
{
    for (const QString& id : ids) {
        writer.startElement(element);
        writer.writeAttribute(QStringLiteral("id"), id);
        writer.endElement();
    }
}

} // namespace

PlayerProfile::PlayerProfile(const QString& id)
    : name(id), currentLevel(firstLevelId)
{
}

// The hashes hold plain pointers and would not free the records themselves. Pointers handed out by
// doorProgress() are invalid from here on.
PlayerProfile::~PlayerProfile()
{
    qDeleteAll(levels);
    qDeleteAll(doors);
}

QString PlayerProfile::id() const { return name; }

bool PlayerProfile::tutorialsEnabled() const { return tutorials; }
void PlayerProfile::setTutorialsEnabled(bool enabled) { tutorials = enabled; }
QString PlayerProfile::currentLevelId() const { return currentLevel; }
void PlayerProfile::setCurrentLevelId(const QString& levelId) { currentLevel = levelId; }
int PlayerProfile::highestWorldIndex() const { return highestWorld; }
void PlayerProfile::setHighestWorldIndex(int index) { highestWorld = index; }
uint PlayerProfile::hints() const { return hintCount; }
void PlayerProfile::setHints(uint hints) { hintCount = hints; }
float PlayerProfile::partialHintPercentage() const { return partialHint; }
bool PlayerProfile::comboLockDone() const { return comboLock; }
void PlayerProfile::setComboLockDone(bool done) { comboLock = done; }
bool PlayerProfile::gameDone() const { return game; }
void PlayerProfile::setGameDone(bool done) { game = done; }

// A NaN would pass both comparisons and stop the hint recharge for good.
void PlayerProfile::setPartialHintPercentage(float f)
{
    // Besides NaN, this catches negative values: -0.2 is stored as 0, 0.4 stays 0.4 and 1.7
    // becomes 1 in the next branch.
    if (std::isnan(f) || f <= 0.0f)
        partialHint = 0.0f;
    else if (f >= 1.0f)
        partialHint = 1.0f;
    else
        partialHint = f;
}

bool PlayerProfile::hasRanScript(const QString& scriptId) const
{
    return scripts.contains(scriptId);
}

void PlayerProfile::addRanScript(const QString& scriptId)
{
    // The list is searched from the start on each call. A list rather than a set keeps the order
    // in which the scripts were first added, which write() passes on to the file.
    if (!hasRanScript(scriptId))
        scripts.append(scriptId);
}

QStringList PlayerProfile::ranScripts() const { return scripts; }

bool PlayerProfile::hasDialogShown(const QString& dialogId) const
{
    return dialogs.contains(dialogId);
}

void PlayerProfile::addDialogShown(const QString& dialogId)
{
    if (!hasDialogShown(dialogId))
        dialogs.append(dialogId);
}

QStringList PlayerProfile::dialogsShown() const { return dialogs; }

bool PlayerProfile::hasCompletedStoryElement(const StoryElement& element) const
{
    // Only the current kind and id are compared. This must build the same pair as
    // addCompletedStoryElement(), or a step that was added would not be found again.
    return storySteps.contains(StoryStep(element.currentKind(), element.currentId()));
}

void PlayerProfile::addCompletedStoryElement(const StoryElement& element)
{
    if (!hasCompletedStoryElement(element))
        storySteps.append(StoryStep(element.currentKind(), element.currentId()));
}

QList<PlayerProfile::StoryStep> PlayerProfile::completedStoryElements() const
{
    return storySteps;
}

// Gives null for a level without a record, since that is the default value of a pointer in
// QHash::value(). The record can be changed through the result although the method is const, which
// is how the marking and record calls reach it.
LevelProgress* PlayerProfile::level(const QString& levelId) const
{
    return levels.value(levelId);
}

bool PlayerProfile::itemFound(const QString& levelId, const QString& itemId) const
{
    const LevelProgress* progress = level(levelId);
    // value() gives false for an id that is not recorded, so the answer does not tell an unknown
    // item from one that is still to be found. The queries for differences and barrels work the
    // same way.
    return progress && progress->itemsFound.value(itemId);
}

bool PlayerProfile::differenceFound(const QString& levelId, const QString& differenceId) const
{
    const LevelProgress* progress = level(levelId);
    return progress && progress->differencesFound.value(differenceId);
}

bool PlayerProfile::barrelSmashed(const QString& levelId, const QString& barrelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress && progress->barrelsSmashed.value(barrelId);
}

bool PlayerProfile::levelEntered(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress && progress->entered;
}

bool PlayerProfile::completeParticlePlayed(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress && progress->completeParticlePlayed;
}

float PlayerProfile::playTime(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress ? progress->playTime : 0.0f;
}

QStringList PlayerProfile::itemIds(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress ? sortedKeys(progress->itemsFound) : QStringList();
}

QStringList PlayerProfile::differenceIds(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress ? sortedKeys(progress->differencesFound) : QStringList();
}

QStringList PlayerProfile::barrelIds(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress ? sortedKeys(progress->barrelsSmashed) : QStringList();
}

bool PlayerProfile::allItemsFound(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    // A missing record gives false, while a record with no items gives true, because allSet()
    // finds no unset flag in an empty hash.
    return progress && allSet(progress->itemsFound);
}

bool PlayerProfile::allDifferencesFound(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress && allSet(progress->differencesFound);
}

bool PlayerProfile::allBarrelsSmashed(const QString& levelId) const
{
    const LevelProgress* progress = level(levelId);
    return progress && allSet(progress->barrelsSmashed);
}

QStringList PlayerProfile::levelIds() const { return sortedKeys(levels); }

// Goes through setRecorded(), which can turn a flag on but not off, so marking an item twice does
// no harm.
void PlayerProfile::markItemFound(const QString& levelId, const QString& itemId)
{
    if (LevelProgress* progress = level(levelId))
        setRecorded(progress->itemsFound, itemId);
}

void PlayerProfile::markDifferenceFound(const QString& levelId, const QString& differenceId)
{
    if (LevelProgress* progress = level(levelId))
        setRecorded(progress->differencesFound, differenceId);
}

void PlayerProfile::markBarrelSmashed(const QString& levelId, const QString& barrelId)
{
    if (LevelProgress* progress = level(levelId))
        setRecorded(progress->barrelsSmashed, barrelId);
}

void PlayerProfile::setLevelEntered(const QString& levelId, bool entered)
{
    if (LevelProgress* progress = level(levelId))
        progress->entered = entered;
}

void PlayerProfile::setCompleteParticlePlayed(const QString& levelId, bool played)
{
    if (LevelProgress* progress = level(levelId))
        progress->completeParticlePlayed = played;
}

// Replaces the stored time instead of adding to it, so the caller passes the total: 30 and then 45
// leaves 45, not 75.
void PlayerProfile::setPlayTime(const QString& levelId, float seconds)
{
    if (LevelProgress* progress = level(levelId))
        progress->playTime = seconds;
}

void PlayerProfile::setDoorOpen(const QString& doorId, bool open)
{
    if (DoorProgress* door = doors.value(doorId))
        door->open = open;
}

// The profile keeps ownership, so the caller must not delete the record. A change made through the
// pointer is a change to the profile and is saved by the next write().
DoorProgress* PlayerProfile::doorProgress(const QString& doorId) const
{
    return doors.value(doorId);
}

QStringList PlayerProfile::doorIds() const { return sortedKeys(doors); }

void PlayerProfile::setUseItemState(const QString& useItemId, int state)
{
    auto found = useItemStates.find(useItemId);
    // The range test keeps the invalid state out of the hash, where it would look the same as an
    // unrecorded item to useItemState(). Writing through the iterator changes the entry in place
    // and cannot add one.
    if (state >= USE_ITEM_NOT_FOUND && state < USE_ITEM_INVALID && found != useItemStates.end())
        *found = state;
}

int PlayerProfile::useItemState(const QString& useItemId) const
{
    return useItemStates.value(useItemId, USE_ITEM_INVALID);
}

QStringList PlayerProfile::useItemsInState(int state) const
{
    QStringList ids;
    // Walking the sorted ids instead of the hash makes the result sorted without another pass.
    for (const QString& id : useItemIds()) {
        if (useItemStates.value(id) == state)
            ids.append(id);
    }
    return ids;
}

QStringList PlayerProfile::useItemIds() const { return sortedKeys(useItemStates); }

void PlayerProfile::recordLevel(const QString& levelId)
{
    // Without this test, insert() would replace the pointer of an existing level: its progress
    // would be lost and the old record would leak.
    if (!levels.contains(levelId))
        levels.insert(levelId, new LevelProgress(levelId));
}

void PlayerProfile::recordItem(const QString& levelId, const QString& itemId, bool found)
{
    if (LevelProgress* progress = level(levelId))
        addFirst(progress->itemsFound, itemId, found);
}

void PlayerProfile::recordDifference(const QString& levelId, const QString& differenceId,
                                     bool found)
{
    if (LevelProgress* progress = level(levelId))
        addFirst(progress->differencesFound, differenceId, found);
}

void PlayerProfile::recordBarrel(const QString& levelId, const QString& barrelId, bool smashed)
{
    if (LevelProgress* progress = level(levelId))
        addFirst(progress->barrelsSmashed, barrelId, smashed);
}

void PlayerProfile::recordDoor(const QString& doorId, bool open)
{
    // As with levels, the test protects the existing record from being replaced and leaked. For a
    // door already recorded, the open argument has no effect.
    if (!doors.contains(doorId))
        doors.insert(doorId, new DoorProgress(doorId, open));
}

void PlayerProfile::recordUseItemState(const QString& useItemId, int state)
{
    // Unlike the other record calls, this one lets the last value win: insert() overwrites, so of
    // two valid states given for the same use item the second stays.
    if (state >= USE_ITEM_NOT_FOUND && state < USE_ITEM_INVALID)
        useItemStates.insert(useItemId, state);
}

void PlayerProfile::initLevelProgress()
{
    for (const QString& worldId : GameData::worldIds()) {
        const World* world = GameData::world(worldId);
        for (const QString& levelId : world->levelIds()) {
            // Must come before the collector is made, which is given the level's record: for a new
            // level, level() would still return null.
            recordLevel(levelId);
            // The collector gets the door and use-item hashes of the whole profile but the record
            // of this one level. Doors and use items are therefore shared by all levels, while
            // items, differences and barrels belong to a level.
            LevelObjectCollector collector(world->level(levelId)->widgetId(), doors,
                                           useItemStates, level(levelId));
            collector.run();
        }
    }
}

// The element and attribute names are a contract with ProfileReader, which takes a default for an
// attribute it does not find. If "hints" were renamed only here, a player saved with 5 hints would
// be read back with 1. Attributes belong to the start tag, so those of the player are written
// before the first child element.
void PlayerProfile::write(XmlWriter& writer) const
{
    writer.startElement(QStringLiteral("player"));
    writer.writeAttribute(QStringLiteral("id"), name);
    writer.writeBoolAttribute(QStringLiteral("tutorials_enabled"), tutorials);
    writer.writeAttribute(QStringLiteral("current_level_id"), currentLevel);
    writer.writeIntAttribute(QStringLiteral("highest_world_index"), highestWorld);
    writer.writeUIntAttribute(QStringLiteral("hints"), hintCount);
    writer.writeFloatAttribute(QStringLiteral("partial_hint_percentage"), partialHint);
    writer.writeBoolAttribute(QStringLiteral("combo_lock_done"), comboLock);
    writer.writeBoolAttribute(QStringLiteral("game_done"), game);
    // The ids come from the same hash, so value() finds a record for each and writeLevel() needs
    // no null test. The same holds for the doors below.
    for (const QString& levelId : levelIds())
        writeLevel(writer, levels.value(levelId));
    for (const QString& doorId : doorIds()) {
        writer.startElement(QStringLiteral("door"));
        writer.writeAttribute(QStringLiteral("id"), doorId);
        writer.writeBoolAttribute(QStringLiteral("open"), doors.value(doorId)->open);
        writer.endElement();
    }
    for (const QString& useItemId : useItemIds()) {
        writer.startElement(QStringLiteral("use_item"));
        writer.writeAttribute(QStringLiteral("id"), useItemId);
        // The state is saved by name, so saved files depend on the names and not on the numbers
        // behind them. The reader turns the name back with useItemStateFromName().
        writer.writeAttribute(QStringLiteral("state"),
                              useItemStateName(useItemStates.value(useItemId)));
        writer.endElement();
    }
    // These lists are not sorted: their order is the order of first adding, and the reader
    // restores it by adding the ids one after another.
    writeIds(writer, QStringLiteral("ran_script"), scripts);
    writeIds(writer, QStringLiteral("dialog_shown"), dialogs);
    for (const StoryStep& step : storySteps) {
        writer.startElement(QStringLiteral("completed_story_element"));
        // Only the kind and id that identify the step are saved. Where the element leads is not
        // part of the record.
        writer.writeAttribute(QStringLiteral("current_type"), storyKindName(step.first));
        writer.writeAttribute(QStringLiteral("current_id"), step.second);
        writer.endElement();
    }
    writer.endElement();
}

void PlayerProfile::writeLevel(XmlWriter& writer, const LevelProgress* progress) const
{
    writer.startElement(QStringLiteral("level"));
    writer.writeAttribute(QStringLiteral("id"), progress->levelId);
    writer.writeBoolAttribute(QStringLiteral("complete_particle_played"),
                              progress->completeParticlePlayed);
    writer.writeBoolAttribute(QStringLiteral("entered"), progress->entered);
    // The play time is a child element and not an attribute of the level, so the level's own
    // attributes must all be written before this point.
    writer.startElement(QStringLiteral("play_time"));
    writer.writeFloatAttribute(QStringLiteral("time"), progress->playTime);
    writer.endElement();
    const QString found = QStringLiteral("found");
    writeFlags(writer, QStringLiteral("item_to_find"), found, progress->itemsFound);
    writeFlags(writer, QStringLiteral("difference_to_find"), found, progress->differencesFound);
    // Barrels use "smashed" where items and differences use "found". The reader looks for exactly
    // these names and would take a flag under another name as false.
    writeFlags(writer, QStringLiteral("barrel_to_smash"), QStringLiteral("smashed"),
               progress->barrelsSmashed);
    writer.endElement();
}
