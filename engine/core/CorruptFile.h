#pragma once

#include <QString>

class XmlHandler;

// Keeps a file that could be read only in part out of the way of the next save, which would
// otherwise write back only the part that was read and lose the rest without a word. The file
// is copied whole, byte for byte, to "<name>.corrupt" beside it, replacing an earlier copy of
// that name (the latest damaged file is the one kept), and a warning naming both is logged.
// A file the program reads at start and saves later (the tracker file, the player file) reads
// through read() instead of XmlHandler::parse.
class CorruptFile
{
public:
    // The name a damaged file is kept under: fileName followed by ".corrupt".
    static QString keptName(const QString& fileName);

    // Copies the file to keptName(fileName), replacing an earlier copy, and logs a warning;
    // logs an error and returns false when the copy could not be made.
    static bool keepAside(const QString& fileName);

    // Parses the file from disk (through the scrambled layer when scrambled is set) with the
    // handler and returns what XmlHandler::parse returns. When the parse fails on a file that
    // exists, the file is kept aside first, so a later save over it loses nothing.
    static bool read(XmlHandler* handler, const QString& fileName, bool scrambled);
};
