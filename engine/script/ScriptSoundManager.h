#pragma once

#include "engine/script/ScriptObject.h"

// The sound manager as scripts see it (the global "SoundManager"): sound effects and music by
// id, and the two volumes. The volumes go to the sound manager directly; the player's options
// are not touched. While playing is disabled, the play and stop calls of this one script do
// nothing and the play calls give -1; the volumes still change.
class ScriptSoundManager : public ScriptObject
{
    Q_OBJECT
    Q_PROPERTY(float soundEffectVolume READ getSoundEffectVolume WRITE setSoundEffectVolume)
    Q_PROPERTY(float musicVolume READ getMusicVolume WRITE setMusicVolume)
    Q_PROPERTY(bool playingEnabled READ isPlayingEnabled WRITE setPlayingEnabled)

public:
    // A wrapper of the owner's service object; playing is enabled.
    ScriptSoundManager(QObject* serviceObject, Script* owner);

    // Plays the effect with its description's random pitch: the source index, or -1.
    Q_INVOKABLE int playSoundEffect(const QString& id);
    Q_INVOKABLE void stopSoundEffect(int id);
    // Starts the music on a free stream, fading in: the stream index, or -1.
    Q_INVOKABLE int playMusic(const QString& id, float fadeTime);
    // Cross-fades the stream to other music: the stream index, or -1.
    Q_INVOKABLE int changeMusic(int streamId, const QString& id, float fadeTime);
    Q_INVOKABLE void stopMusic(int id, float fadeTime);

    float getSoundEffectVolume() const;
    void setSoundEffectVolume(float volume);
    float getMusicVolume() const;
    void setMusicVolume(float volume);
    bool isPlayingEnabled() const;
    void setPlayingEnabled(bool enabled);

private:
    bool playingEnabled = true;
};
