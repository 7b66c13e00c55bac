#pragma once

#include <QByteArray>
#include <QString>

// Text from the pack (ids, file names, a script's error message) made safe to write to a
// terminal as one line: nothing in it can move the cursor, clear or retitle the terminal, colour
// what follows or start a line of its own.

// The text as one line of at most maxLength characters (UTF-16 units; maxLength >= 3). Written
// as an escape instead of itself:
// - a backslash as "\\", so that every escape below reads one way;
// - tab, line feed and carriage return as "\t", "\n" and "\r";
// - every other control character, C0 (U+0000 to U+001F), DEL (U+007F) and C1 (U+0080 to
//   U+009F), as "\x" and two hexadecimal digits ("\x1b" for ESC);
// - a surrogate without its pair (no character at all), the line and paragraph separators
//   U+2028 and U+2029 and the bidirectional embeddings, overrides and isolates (U+202A to
//   U+202E, U+2066 to U+2069), which make a line show in another order than it is written, as
//   "\u" and four hexadecimal digits.
// A longer line keeps what fits of the text before maxLength - 3 characters (an escape or a
// surrogate pair is never split) and ends in "...". Reads no more of the text than the line
// needs, so that a text of millions of characters costs no more than a short one.
QString oneLine(const QString& text, int maxLength);

// The line in the bytes a terminal of the process's locale shows as written: UTF-8 when the
// locale's encoding is UTF-8; otherwise ASCII, every other character written as "\u" and four
// hexadecimal digits ("\U" and eight for one outside the Basic Multilingual Plane). The line
// should come from oneLine: its own control characters are not escaped here.
QByteArray terminalBytes(const QString& line);
