/*
 * Passes a script's sound calls on to SoundManager, with a switch of this wrapper's own in
 * between. Playing, changing and stopping look at playingEnabled first; the volume calls go past
 * it. No record is kept of what was started, so the script must hold on to the ids it gets.
 */
#include "engine/script/ScriptSoundManager.h"

#include "engine/audio/SoundManager.h"

ScriptSoundManager::ScriptSoundManager(QObject* serviceObject, Script* owner)
    : ScriptObject(serviceObject, owner)
{
}

int ScriptSoundManager::playSoundEffect(const QString& id)
{
    return playingEnabled ? SoundManager::playSoundEffect(id, 0.0f) : -1;
}

void ScriptSoundManager::stopSoundEffect(int id)
{
    if (playingEnabled)
        SoundManager::stopSoundEffect(id);
}

int ScriptSoundManager::playMusic(const QString& id, float fadeTime)
{
    return playingEnabled ? SoundManager::playMusic(id, fadeTime) : -1;
}

int ScriptSoundManager::changeMusic(int streamId, const QString& id, float fadeTime)
{
    // While disabled, the old music plays on although -1 comes back: a script that stores the
    // result over its stream id loses the stream.
    return playingEnabled ? SoundManager::changeMusic(streamId, id, fadeTime) : -1;
}

void ScriptSoundManager::stopMusic(int id, float fadeTime)
{
    if (playingEnabled)
        SoundManager::stopMusic(id, fadeTime);
}

float ScriptSoundManager::getSoundEffectVolume() const
{
    return SoundManager::getSoundEffectVolume();
}

void ScriptSoundManager::setSoundEffectVolume(float volume)
{
    SoundManager::setSoundEffectVolume(volume);
}

float ScriptSoundManager::getMusicVolume() const
{
    return SoundManager::getMusicVolume();
}

void ScriptSoundManager::setMusicVolume(float volume)
{
    SoundManager::setMusicVolume(volume);
}

bool ScriptSoundManager::isPlayingEnabled() const
{
    return playingEnabled;
}

void ScriptSoundManager::setPlayingEnabled(bool enabled)
{
    // Sounds already playing go on, and the stop calls cannot reach them until playing is enabled
    // again.
    playingEnabled = enabled;
}
