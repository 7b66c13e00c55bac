#pragma once

#include <QString>

// Errors in the game's content: a pack file that is missing, refused or malformed, an element
// or a type that no loader knows, a name that points at nothing. The game runs without a log,
// so each is also said on standard error, where a game maker who starts the game from a
// terminal sees it.
//
// The longest message that a content error keeps, in characters, as the log's printf lines.
constexpr int maxContentErrorLength = 510;

// Reports the error. The message becomes one line (see oneLine in TerminalText.h): its control
// characters escaped, cut to maxContentErrorLength characters. The line is logged at the error
// level (naming sourceFile and line, the place in the engine that found it) and, the first time
// this process meets it, written as "<application name>: <line>" on standard error, in the
// terminal's encoding (see terminalBytes). A repeat of the same line, as when a level is entered
// again or a frame meets the same fault, writes nothing more; messages that differ only past the
// cut are one line. Only a hash of each line said is kept. After 1000 different lines one line
// says that the rest are not said, and none follows. Safe to call from any thread.
void reportContentError(const QString& sourceFile, int line, const QString& message);
