#pragma once

#include <QString>

// Errors in the game's content: a pack file that is missing, refused or malformed, an element
// or a type that no loader knows, a name that points at nothing. The game runs without a log,
// so each is also said on standard error, where a game maker who starts the game from a
// terminal sees it.
//
// Reports the error: it is logged at the error level (naming sourceFile and line, the place in
// the engine that found it) and, the first time this process meets its text, written as one
// line "<application name>: <message>" on standard error. A repeat of the same text, as when a
// level is entered again or a frame meets the same fault, writes nothing more. After 1000
// different texts one line says that the rest are not said, and none follows. Safe to call from
// any thread.
void reportContentError(const QString& sourceFile, int line, const QString& message);
