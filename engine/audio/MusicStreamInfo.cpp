/*
 * Keeps the three values as given; no file is opened or checked.
 */
#include "engine/audio/MusicStreamInfo.h"

MusicStreamInfo::MusicStreamInfo(const QString& id, const QString& fileName, bool loop)
    : id(id), fileName(fileName), loop(loop)
{
}
