#pragma once

#include <QString>

// The description of one piece of music: the Ogg Vorbis file it streams and whether it starts
// again from the beginning at its end.
class MusicStreamInfo
{
public:
    MusicStreamInfo(const QString& id, const QString& fileName, bool loop);

    const QString& getId() const { return id; }
    const QString& getFileName() const { return fileName; }
    bool isLooping() const { return loop; }

private:
    QString id;
    QString fileName;
    bool loop;
};
