#pragma once

#include <QString>

// What the benchmark programs that start the engine with the sample game share.
namespace bench {

// Chooses the offscreen Qt platform, OpenAL Soft's null device and unpaced frames
// (OSTREL_UNPACED=1), unless the environment names others.
void useHeadlessDefaults();

// The sample pack done.yay of the build that holds the program (bench/ holds the benchmark
// programs, the pack lies beside the folder).
QString gamePack(const char* program);

} // namespace bench
