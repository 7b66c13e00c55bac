#pragma once

#include <QString>

// Chooses OpenAL Soft's output for the test process. OpenAL Soft reads its settings once per
// process, at its first call, so these run before any audio is opened, and a process keeps one
// output: each output has its own test folder (tests/engine/audio: null device,
// audio_wave: wave writer, audio_silent: no driver at all).

// The null device: real sources that mix in real time, with no output.
void useOpenALNullDevice();

// No usable driver, as on a machine without a sound card: no device opens.
void useNoOpenALDriver();

// The wave writer, 16-bit mono at 44.1 kHz, into a file in a temporary folder of this process;
// returns the file's path. The file is complete once the device is closed, and a device opened
// later writes it again from the start.
QString useOpenALWaveFile();
