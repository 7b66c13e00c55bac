#pragma once

#include <QString>
#include <QStringList>

class SoundSystem;

// A named group of sound effects whose buffers are decoded and released together.
class SoundCache
{
public:
    // An empty cache of the back end; its files are read from the pack when fromPack is set.
    SoundCache(const QString& id, SoundSystem* system, bool fromPack);
    // Releases the buffers the cache loaded.
    ~SoundCache();

    // Adds an effect id to the members unless it is listed already.
    void addSoundEffect(const QString& effectId);

    // Loads a buffer for each distinct file of the members that have a description, in member
    // order, and records every file that has a buffer afterwards.
    void load();

    // Releases the buffer of every recorded file, whichever cache loaded it, and forgets them.
    void unload();

    const QString& getId() const { return id; }
    const QStringList& getEffectIds() const { return effectIds; }

private:
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    QStringList distinctFiles() const;

    QString id;
    SoundSystem* system;
    bool fromPack;
    QStringList effectIds;
    QStringList loadedFiles;
};
