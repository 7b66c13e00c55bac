/*
 * Keeps the options and the players in one heap object behind static calls. The volume and
 * language setters store the value first, then hand it to the engine if asked, and save last:
 * PlayerFile::save reads the options back through the getters here, so a value saved before it was
 * stored would be missing from the file. The store owns the profiles in players, and current is
 * either null or one of them. Call create() before any setter that has to change an option.
 */
#include "game/content/OptionsStore.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/UserDataDirectory.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextManager.h"
#include "game/content/GameData.h"
#include "game/content/PlayerFile.h"
#include "game/content/PlayerProfile.h"

#include <cmath>

OptionsStore* OptionsStore::store = nullptr;
// Kept outside the store object, so the folder survives destroy() and create(), which PlayerFile
// calls in turn before it reads a second file.
QString OptionsStore::dataDirectoryOverride;

namespace {

const float DefaultSoundEffectsVolume = 1.0f;
const float DefaultMusicVolume = 0.5f;

// v within 0..1; NaN, which passes every comparison, gives the default.
float clampedVolume(float v, float defaultValue)
{
    if (std::isnan(v))
        return defaultValue;
    // A v of -0.3 gives 0 and one of 1.7 gives 1; the infinities end at the same limits.
    if (v <= 0.0f)
        return 0.0f;
    return v >= 1.0f ? 1.0f : v;
}

} // namespace

OptionsStore::~OptionsStore()
{
    // current points to one of these profiles, so it needs no delete of its own.
    qDeleteAll(players);
}

void OptionsStore::create()
{
    if (!store)
        store = new OptionsStore();
}

void OptionsStore::destroy()
{
    delete store;
    // The reset lets create() make a new store and sends the getters back to their defaults
    // instead of to freed memory.
    store = nullptr;
}

bool OptionsStore::exists() { return store; }

float OptionsStore::soundEffectsVolume()
{
    return store ? store->soundEffects : DefaultSoundEffectsVolume;
}

float OptionsStore::musicVolume() { return store ? store->music : DefaultMusicVolume; }
bool OptionsStore::fullScreen() { return store ? store->fullScreenOn : true; }
bool OptionsStore::autoHint() { return store && store->autoHintOn; }
QString OptionsStore::language() { return store ? store->languageId : QString(); }
bool OptionsStore::customCursorEnabled() { return store && store->customCursor; }
PlayerProfile* OptionsStore::currentProfile() { return store ? store->current : nullptr; }

// Clamps and stores the volume in the field; apply hands it to the sound manager's setter, and
// save saves when the stored value changed.
void OptionsStore::setVolume(float OptionsStore::*field, float v, float defaultValue,
                             void (*applyTo)(float), bool apply, bool save)
{
    if (!store)
        return;
    float& stored = store->*field;
    const float old = stored;
    stored = clampedVolume(v, defaultValue);
    if (apply)
        applyTo(stored);
    // The comparison uses the clamped value: with 1 stored, a request for 1.4 counts as no change
    // and saves nothing, although apply has still passed 1 on.
    if (!(stored == old) && save)
        OptionsStore::save();
}

void OptionsStore::setSoundEffectsVolume(float v, bool apply, bool save)
{
    setVolume(&OptionsStore::soundEffects, v, DefaultSoundEffectsVolume,
              &SoundManager::setSoundEffectVolume, apply, save);
}

void OptionsStore::setMusicVolume(float v, bool apply, bool save)
{
    setVolume(&OptionsStore::music, v, DefaultMusicVolume, &SoundManager::setMusicVolume, apply,
              save);
}

bool OptionsStore::setFullScreen(bool on, bool apply, bool save)
{
    if (!store)
        return false;
    // The display can change behind the store's back (the engine toggles full screen on
    // Alt+Return): an applied request for the stored flag still goes ahead while the display
    // shows the other mode.
    const bool displayDiffers = apply && RenderManager::getRenderSystem()
                                && RenderManager::getDisplaySettings().fullScreen != on;
    // Without a render system displayDiffers is false, and the stored flag alone decides.
    if (on == store->fullScreenOn && !displayDiffers)
        return false;
    if (apply) {
        RenderManager::changeSettings(DisplaySettings(1024, 768, 32, on));
        // Read back instead of copied from on: if full screen was asked for and the display stays
        // windowed, the flag becomes false and the code goes on to the save below.
        store->fullScreenOn = RenderManager::getDisplaySettings().fullScreen;
        if (store->fullScreenOn == on)
            return true;
    } else {
        store->fullScreenOn = on;
    }
    if (save)
        OptionsStore::save();
    return false;
}

bool OptionsStore::setLanguage(const QString& id, bool apply, bool save)
{
    if (!store)
        return false;
    store->languageId = id;
    if (apply)
        TextManager::setLanguage(id);
    if (save)
        OptionsStore::save();
    return true;
}

void OptionsStore::setAutoHint(bool on, bool save)
{
    if (!store)
        return;
    store->autoHintOn = on;
    if (save)
        OptionsStore::save();
}

void OptionsStore::setCustomCursorEnabled(bool on)
{
    if (store)
        store->customCursor = on;
}

PlayerProfile* OptionsStore::findProfile(const QString& id)
{
    if (!store)
        return nullptr;
    for (PlayerProfile* profile : store->players) {
        if (profile->id() == id)
            return profile;
    }
    return nullptr;
}

void OptionsStore::setCurrentProfile(const QString& id)
{
    // Add the profile before making it current: an id that is not listed yet gives null and clears
    // the current player.
    if (store)
        store->current = id.isEmpty() ? nullptr : findProfile(id);
}

QStringList OptionsStore::profileIds()
{
    QStringList ids;
    for (const PlayerProfile* profile : profiles())
        ids.append(profile->id());
    return ids;
}

void OptionsStore::addProfile(PlayerProfile* profile)
{
    if (!store || !profile)
        return;
    // For a new id findProfile gives null, which removeProfile ignores. The profile passed in must
    // not be listed already, since it would be deleted here before the append.
    removeProfile(findProfile(profile->id()));
    store->players.append(profile);
}

void OptionsStore::removeProfile(PlayerProfile* profile)
{
    if (!store || !profile || !store->players.contains(profile))
        return;
    // Cleared before the delete, so that currentProfile() does not hand out a freed profile.
    if (store->current == profile)
        store->current = nullptr;
    store->players.removeOne(profile);
    delete profile;
}

void OptionsStore::repairProfiles()
{
    // Without levels (no database yet) there is nothing to judge a current level by.
    if (GameData::worldIds().isEmpty())
        return;
    for (PlayerProfile* profile : profiles()) {
        profile->initLevelProgress();
        if (!GameData::level(profile->currentLevelId()))
            profile->setCurrentLevelId(PlayerProfile::firstLevelId);
    }
}

QString OptionsStore::dataDirectory()
{
    return dataDirectoryOverride.isEmpty() ? userDataDirectory() : dataDirectoryOverride;
}

void OptionsStore::setDataDirectory(const QString& folder)
{
    dataDirectoryOverride = folder;
}

bool OptionsStore::save()
{
    return store && PlayerFile::save();
}

QVector<PlayerProfile*> OptionsStore::profiles()
{
    // Changing the returned vector leaves the store's list alone, but its pointers are the store's
    // own profiles and dangle once removeProfile or destroy has deleted them.
    return store ? store->players : QVector<PlayerProfile*>();
}
