#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct DoorProgress;
struct LevelProgress;
class StoryElement;
class XmlWriter;

// One player's saved record: the name, a few settings and counters, the progress of every
// level, the state of every door and use item, and the story scripts run, dialogs shown and
// story steps completed.
//
// What a profile can record is fixed when it is made: initLevelProgress() fills it from the
// level definitions of the content database, and the player-file reader adds what the file
// lists through the record* calls. The marking calls of level play change only what is
// recorded and never add a key. The profile owns its level and door records.
class PlayerProfile
{
public:
    // One (story kind, id) step that the player has taken.
    using StoryStep = QPair<int, QString>;

    // The level a new player starts in, "level_1_1".
    static const QString firstLevelId;

    // A player of that name with one hint, current level firstLevelId, tutorials on and no
    // records.
    explicit PlayerProfile(const QString& id);

    // Deletes every level and door record.
    ~PlayerProfile();

    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // The player's name, the key of the profile.
    QString id() const;

    // Settings and counters, stored as given (the partial hint is clamped) and never saved
    // by the setters.
    bool tutorialsEnabled() const;
    void setTutorialsEnabled(bool enabled);
    QString currentLevelId() const;
    void setCurrentLevelId(const QString& levelId);
    int highestWorldIndex() const;
    void setHighestWorldIndex(int index);
    uint hints() const;
    void setHints(uint hints);
    float partialHintPercentage() const;
    // Stores 0 for f <= 0, 1 for f >= 1 and for NaN 0 (the default), else f.
    void setPartialHintPercentage(float f);
    bool comboLockDone() const;
    void setComboLockDone(bool done);
    bool gameDone() const;
    void setGameDone(bool done);

    // Story scripts run and dialogs shown: ids in the order first added, each once
    // (case-sensitive).
    bool hasRanScript(const QString& scriptId) const;
    void addRanScript(const QString& scriptId);
    QStringList ranScripts() const;
    bool hasDialogShown(const QString& dialogId) const;
    void addDialogShown(const QString& dialogId);
    QStringList dialogsShown() const;

    // Story steps taken: a step counts as the (current kind, current id) of its element, so
    // elements that differ only in where they lead are the same step.
    bool hasCompletedStoryElement(const StoryElement& element) const;
    void addCompletedStoryElement(const StoryElement& element);
    QList<StoryStep> completedStoryElements() const;

    // Level progress. A level without a record gives false, 0 or an empty list.
    bool itemFound(const QString& levelId, const QString& itemId) const;
    bool differenceFound(const QString& levelId, const QString& differenceId) const;
    bool barrelSmashed(const QString& levelId, const QString& barrelId) const;
    bool levelEntered(const QString& levelId) const;
    bool completeParticlePlayed(const QString& levelId) const;
    float playTime(const QString& levelId) const;
    // The recorded ids of the level, done or not, sorted.
    QStringList itemIds(const QString& levelId) const;
    QStringList differenceIds(const QString& levelId) const;
    QStringList barrelIds(const QString& levelId) const;
    // True when every recorded object of that kind is done (also when none is recorded);
    // false for a level without a record.
    bool allItemsFound(const QString& levelId) const;
    bool allDifferencesFound(const QString& levelId) const;
    bool allBarrelsSmashed(const QString& levelId) const;
    // The ids of the recorded levels, sorted.
    QStringList levelIds() const;

    // Marking during play: each changes a recorded level or key and ignores all others.
    void markItemFound(const QString& levelId, const QString& itemId);
    void markDifferenceFound(const QString& levelId, const QString& differenceId);
    void markBarrelSmashed(const QString& levelId, const QString& barrelId);
    void setLevelEntered(const QString& levelId, bool entered);
    void setCompleteParticlePlayed(const QString& levelId, bool played);
    void setPlayTime(const QString& levelId, float seconds);

    // Doors: the record of a door (null when not recorded), its state, the sorted ids.
    void setDoorOpen(const QString& doorId, bool open);
    DoorProgress* doorProgress(const QString& doorId) const;
    QStringList doorIds() const;

    // Use items. A state above 3 is ignored; an unrecorded use item is not added.
    void setUseItemState(const QString& useItemId, int state);
    // The recorded state; 4 (invalid) when the use item is not recorded.
    int useItemState(const QString& useItemId) const;
    // The sorted ids of the recorded use items in that state, or of all of them.
    QStringList useItemsInState(int state) const;
    QStringList useItemIds() const;

    // Loading calls of the player-file reader: each adds a record that is absent and leaves
    // one that exists (the first record of a key wins); an object of an unrecorded level is
    // not added.
    void recordLevel(const QString& levelId);
    void recordItem(const QString& levelId, const QString& itemId, bool found);
    void recordDifference(const QString& levelId, const QString& differenceId, bool found);
    void recordBarrel(const QString& levelId, const QString& barrelId, bool smashed);
    void recordDoor(const QString& doorId, bool open);
    // Stores a state up to 3, adding the use item or overwriting its state; ignores others.
    void recordUseItemState(const QString& useItemId, int state);

    // Gives the profile every record that a new player has: for each level of the content
    // database (worlds and levels in its order) the level's record, its doors, items,
    // differences, barrels and taken use items, from the level's widget definitions. Existing
    // records are reused and never changed, so a level listed under two worlds has one record
    // and a profile read from a file only gains what the file lacks.
    void initLevelProgress();

    // Writes the `player` element with all records, children in a stable order: levels,
    // objects, doors and use items sorted by id, scripts, dialogs and story steps in list
    // order.
    void write(XmlWriter& writer) const;

private:
    LevelProgress* level(const QString& levelId) const;
    void writeLevel(XmlWriter& writer, const LevelProgress* progress) const;

    QString name;
    bool tutorials = true;
    QString currentLevel;
    int highestWorld = 0;
    QHash<QString, LevelProgress*> levels;
    QHash<QString, DoorProgress*> doors;
    uint hintCount = 1;
    float partialHint = 0.0f;
    bool comboLock = false;
    bool game = false;
    QHash<QString, int> useItemStates;
    QStringList scripts;
    QStringList dialogs;
    QList<StoryStep> storySteps;
};
