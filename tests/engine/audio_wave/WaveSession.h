#pragma once

#include "WaveRecording.h"

#include <QString>

#include <functional>

// Opens the audio device on OpenAL Soft's wave writer with the pack mounted and its sound
// descriptions read, runs play (which plays sounds and waits for them), closes the device and
// returns what was written. One session a recording: the file is complete when the device closes.
WaveRecording recordSession(const QString& pack, const std::function<void()>& play);
