/*
 * Keeps the file name; loading and releasing samples is left to derived classes.
 */
#include "engine/audio/SoundBuffer.h"

SoundBuffer::SoundBuffer(const QString& fileName)
    : fileName(fileName)
{
}

SoundBuffer::~SoundBuffer() = default;
