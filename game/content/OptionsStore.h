#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class PlayerProfile;

// The game's options and its players: sound-effect and music volumes, full screen, the
// language, the auto-hint and custom-cursor flags, every PlayerProfile and which of them is
// the current player. One process-wide store made by create(); every call is static, and
// without a store the setters do nothing and the getters give the defaults listed with them.
// save() writes everything to the player file "prof" in dataDirectory() (see PlayerFile).
class OptionsStore
{
public:
    // Makes the store with the defaults: sound effects 1, music 0.5, full screen, language
    // "english", auto hint off, custom cursor on, no players. Nothing when it exists.
    static void create();

    // Deletes every profile and the store; nothing without a store.
    static void destroy();

    // True while the store exists.
    static bool exists();

    // Stored values; without a store: 1, 0.5, true, false, an empty text, false and null.
    static float soundEffectsVolume();
    static float musicVolume();
    static bool fullScreen();
    static bool autoHint();
    static QString language();
    static bool customCursorEnabled();
    static PlayerProfile* currentProfile();

    // Stores v clamped to 0..1 (a NaN gives the default, 1 for sound effects, 0.5 for
    // music); apply passes the stored value to the sound manager; save saves only when the
    // stored value changed.
    static void setSoundEffectsVolume(float v, bool apply, bool save);
    static void setMusicVolume(float v, bool apply, bool save);

    // Switches full screen. Nothing and false when the flag already has that value and, with
    // apply, the display shows that mode too (the engine may have switched the display on
    // Alt+Return without the store). With apply the render window is asked for 1024x768x32
    // in that mode and the flag follows the window: true when the switch took effect (nothing
    // is saved then). Otherwise (not applied, or the window refused) the flag is stored as
    // requested or as the window is, save saves, and the result is false.
    static bool setFullScreen(bool on, bool apply, bool save);

    // Stores the language id; apply makes it the text manager's current language (an unknown
    // id changes nothing there); save saves. False only without a store.
    static bool setLanguage(const QString& id, bool apply, bool save);

    // Stores the auto-hint flag; save saves.
    static void setAutoHint(bool on, bool save);

    // Stores the custom-cursor flag; never saves.
    static void setCustomCursorEnabled(bool on);

    // The first profile of that id (case-sensitive), null when none.
    static PlayerProfile* findProfile(const QString& id);

    // Makes the profile of the id current; an empty or unknown id leaves no current player.
    static void setCurrentProfile(const QString& id);

    // The ids of all profiles in the order they were added.
    static QStringList profileIds();

    // Takes the profile over and appends it; a listed profile of the same id is deleted first
    // (and is no longer current). Nothing for null.
    static void addProfile(PlayerProfile* profile);

    // Deletes a listed profile (no longer current); nothing for null or an unlisted one.
    static void removeProfile(PlayerProfile* profile);

    // Brings every listed profile up to the content database once it is built: each gets the
    // records that a new profile would have (PlayerProfile::initLevelProgress, which never
    // changes a record that exists), so a player file cut short, or a pack that gained a door,
    // level or use item, never leaves a level without its records; a current level that the
    // database does not know becomes "level_1_1". The program's entry calls it once, after
    // the game has built the content database; before that (no levels known) it does nothing.
    static void repairProfiles();

    // The per-user data directory: the XDG data home ($XDG_DATA_HOME, else ~/.local/share)
    // followed by "Marrowlight/ostrel" (userDataDirectory()), without a trailing slash, or the
    // folder that setDataDirectory gave. Nothing is created.
    static QString dataDirectory();

    // Makes dataDirectory() the folder from now on, with or without a store, so that the
    // player file is read from and saved to it; an empty folder gives the per-user one back.
    static void setDataDirectory(const QString& folder);

    // Writes the player file whole (PlayerFile::save): true when it was written, false, with
    // the reason logged and said on standard error (PlayerFile::saveError gives it) and the old
    // file left as it was, when it could not be; false without a store.
    static bool save();

    // The profiles in list order (empty without a store); the store keeps owning them.
    static QVector<PlayerProfile*> profiles();

private:
    OptionsStore() = default;
    ~OptionsStore();
    OptionsStore(const OptionsStore&) = delete;
    OptionsStore& operator=(const OptionsStore&) = delete;

    static void setVolume(float OptionsStore::*field, float v, float defaultValue,
                          void (*applyTo)(float), bool apply, bool save);

    static OptionsStore* store;
    // The folder set by setDataDirectory; empty for the per-user one.
    static QString dataDirectoryOverride;

    QVector<PlayerProfile*> players;
    PlayerProfile* current = nullptr;
    float soundEffects = 1.0f;
    float music = 0.5f;
    bool fullScreenOn = true;
    QString languageId = QStringLiteral("english");
    bool autoHintOn = false;
    bool customCursor = true;
};
