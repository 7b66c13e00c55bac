/*
 * Rebuilds the options and the players from parse events, using the name of the innermost accepted
 * element as its state. startElement() picks a read method by that state, and endElement() steps
 * back to the enclosing one. A player is created and handed to the store as soon as its start tag
 * is read, and the elements inside it then add to it through currentProfile and currentLevelId.
 * The state guards both fields: player records are read only after a player was accepted, and
 * level records only after a level was.
 */
#include "game/content/ProfileReader.h"

#include "game/content/ContentEnums.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"

#include <QSet>

#include <algorithm>

namespace {

// Player and Level serve both as element names and as states, which works because startElement()
// stores the element name as the state. Top is only a state: no branch here accepts an element of
// that name.
const QString Top = QStringLiteral("top");
const QString Player = QStringLiteral("player");
const QString Level = QStringLiteral("level");

// The world numbers the game has: "world_1" to "world_12".
const int LastWorldIndex = 11;

} // namespace

ProfileReader::ProfileReader() = default;

// State "top": options, player and curr_profile. State "player": level, door, use_item,
// ran_script, dialog_shown and completed_story_element. State "level": play_time and the
// item, difference and barrel records. An element read makes its name the state; any other
// pair, and a player, level or current player without an id, leaves the state as it is.
bool ProfileReader::startElement(const QString&, const QString&, const QString& qName,
                                 const QXmlAttributes& atts)
{
    bool handled = false;
    if (state == Top) {
        if (qName == "options") {
            readOptions(atts);
            handled = true;
        } else if (qName == Player) {
            handled = readPlayer(atts);
        } else if (qName == "curr_profile") {
            handled = readCurrentProfile(atts);
        }
    } else if (state == Player) {
        handled = readPlayerChild(qName, atts);
    } else if (state == Level) {
        handled = readLevelChild(qName, atts);
    }
    // A rejected element must not change the state. For a level without an id the state stays
    // "player", where "item_to_find" is not accepted, so its items are dropped instead of landing
    // in another level.
    if (handled)
        state = qName;
    // In Qt's SAX interface false would end the parse, so unknown elements are passed over with
    // true.
    return true;
}

bool ProfileReader::endElement(const QString&, const QString&, const QString& qName)
{
    // These sets must name each child element that readLevelChild() and readPlayerChild() accept.
    // One left out would fall through to "top" when it closes, and the rest of that player's
    // records would be skipped.
    static const QSet<QString> levelChildren{"item_to_find", "difference_to_find",
                                             "barrel_to_smash", "play_time"};
    static const QSet<QString> playerChildren{"door", "use_item", "ran_script", "dialog_shown",
                                              "completed_story_element"};
    // The closing tag of a rejected element does not match the state and is ignored. With an
    // unknown element around a door inside a player, the state goes from "player" to "door" and
    // back, and the outer closing tag changes nothing.
    if (qName != state)
        return true;
    if (qName == Level) {
        currentLevelId.clear();
        state = Player;
    } else if (levelChildren.contains(qName)) {
        state = Level;
    } else if (playerChildren.contains(qName)) {
        state = Player;
    } else {
        // Reached by the elements accepted at the top: options, player and curr_profile.
        state = Top;
    }
    return true;
}

QString ProfileReader::readId(const QXmlAttributes& atts, const QString& name) const
{
    return readString(name, atts, false, QString());
}

// Each option is set even when its attribute is missing, so an options element without
// "music_volume" sets the music to 0.5 instead of keeping the store's value.
void ProfileReader::readOptions(const QXmlAttributes& atts)
{
    OptionsStore::setSoundEffectsVolume(readFloat("sound_effects_volume", atts, false, 1.0f),
                                        false, false);
    OptionsStore::setMusicVolume(readFloat("music_volume", atts, false, 0.5f), false, false);
    OptionsStore::setFullScreen(readBool("full_screen", atts, false, true), false, false);
    OptionsStore::setLanguage(readString("language", atts, false, "english"), false, false);
    OptionsStore::setCustomCursorEnabled(readBool("custom_cursor_enabled", atts, false, true));
}

bool ProfileReader::readPlayer(const QXmlAttributes& atts)
{
    const QString id = readId(atts);
    // Tested before the profile is made, so a rejected player leaves nothing to free.
    if (id.isEmpty() || !OptionsStore::exists())
        return false;
    auto* profile = new PlayerProfile(id);
    // The defaults from here on match those of a new PlayerProfile, so a player element with only
    // an id reads as a new player. Change them together, including "level_1_1", which repeats
    // PlayerProfile::firstLevelId.
    profile->setTutorialsEnabled(readBool("tutorials_enabled", atts, false, true));
    profile->setCurrentLevelId(readString("current_level_id", atts, false, "level_1_1"));
    const int world = readInt("highest_world_index", atts, false, 0);
    // The index counts from 0: 15 in the file becomes 11 and -2 becomes 0.
    profile->setHighestWorldIndex(std::clamp(world, 0, LastWorldIndex));
    profile->setHints(readUInt("hints", atts, false, 1));
    profile->setPartialHintPercentage(readFloat("partial_hint_percentage", atts, false, 0.0f));
    profile->setComboLockDone(readBool("combo_lock_done", atts, false, false));
    profile->setGameDone(readBool("game_done", atts, false, false));
    OptionsStore::addProfile(profile);
    // The store owns the profile now. The pointer is kept so that the child elements can add their
    // records, and must not be deleted here.
    currentProfile = profile;
    return true;
}

bool ProfileReader::readCurrentProfile(const QXmlAttributes& atts)
{
    const QString id = readId(atts);
    if (id.isEmpty())
        return false;
    OptionsStore::setCurrentProfile(id);
    return true;
}

bool ProfileReader::readPlayerChild(const QString& element, const QXmlAttributes& atts)
{
    // Returned on its own because a level can be rejected. The other known elements count as
    // handled even when the profile ignores their record.
    if (element == Level)
        return readLevel(atts);
    if (element == "door") {
        currentProfile->recordDoor(readId(atts), readBool("open", atts, false, false));
    } else if (element == "use_item") {
        const int useItemState = useItemStateFromName(readString("state", atts, false, QString()));
        currentProfile->recordUseItemState(readId(atts), useItemState);
    } else if (element == "ran_script") {
        currentProfile->addRanScript(readId(atts));
    } else if (element == "dialog_shown") {
        currentProfile->addDialogShown(readId(atts));
    } else if (element == "completed_story_element") {
        const int kind = storyKindFromName(readString("current_type", atts, false, QString()));
        // The file does not say where the step leads, so the last two arguments are placeholders.
        // They do no harm, as the profile keeps only the current kind and id.
        const StoryElement step(kind, readId(atts, "current_id"), STORY_INVALID, QString());
        currentProfile->addCompletedStoryElement(step);
    } else {
        return false;
    }
    return true;
}

bool ProfileReader::readLevel(const QXmlAttributes& atts)
{
    const QString id = readId(atts);
    if (id.isEmpty())
        return false;
    // Must come first, because the two setters below ignore a level without a record. When a level
    // id appears twice, the second element overwrites these two flags, but items already recorded
    // keep their first value.
    currentProfile->recordLevel(id);
    currentProfile->setCompleteParticlePlayed(
        id, readBool("complete_particle_played", atts, false, false));
    currentProfile->setLevelEntered(id, readBool("entered", atts, false, false));
    currentLevelId = id;
    return true;
}

bool ProfileReader::readLevelChild(const QString& element, const QXmlAttributes& atts)
{
    if (element == "item_to_find") {
        currentProfile->recordItem(currentLevelId, readId(atts),
                                   readBool("found", atts, false, false));
    } else if (element == "difference_to_find") {
        currentProfile->recordDifference(currentLevelId, readId(atts),
                                         readBool("found", atts, false, false));
    } else if (element == "barrel_to_smash") {
        currentProfile->recordBarrel(currentLevelId, readId(atts),
                                     readBool("smashed", atts, false, false));
    } else if (element == "play_time") {
        // Overwrites the time, so the last play_time of a level counts. A level without this
        // element keeps the time its record already has.
        currentProfile->setPlayTime(currentLevelId, readFloat("time", atts, false, 0.0f));
    } else {
        return false;
    }
    return true;
}
