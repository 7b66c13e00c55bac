#pragma once

#include <QString>

// One sound file decoded whole, ready to play; the audio library's side is the back end's.
class SoundBuffer
{
public:
    // An unloaded buffer of the file (a path inside the pack or on disk).
    explicit SoundBuffer(const QString& fileName);
    virtual ~SoundBuffer();

    // Decodes the file from the pack (fromPack) or from disk and hands the samples to the audio
    // library; false when already loaded or when the file cannot be read or decoded.
    virtual bool load(bool fromPack) = 0;

    // Releases the samples; true when nothing was loaded or the release raised no error.
    virtual bool unload() = 0;

    const QString& getFileName() const { return fileName; }
    bool isLoaded() const { return loaded; }
    // Bytes of 16-bit sample data held; 0 before loading.
    int getSize() const { return size; }

protected:
    QString fileName;
    bool loaded = false;
    int size = 0;

private:
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
};
