#pragma once

#include <QByteArray>
#include <QString>

// The player file "prof" in the per-user data directory: the options, every player and the
// current player, as scrambled XML (byte i stored plus i, modulo 256). It is written whole
// through a FileReplacement, so it always exists whole, with the previous version kept as
// "prof.bak" when it reads whole; it is read once at start.
class PlayerFile
{
public:
    // OptionsStore::dataDirectory() + "/prof".
    static QString path();

    // Writes the options store to path(), making the data directory when needed. Levels,
    // objects, doors and use items are written sorted by id, so the same state always gives
    // the same bytes. The file it replaces becomes "prof.bak" only when it reads whole; a
    // damaged one leaves the backup as it is (and is not kept, beyond the copy that load()
    // keeps aside). A file that already holds the bytes is left as it is, and so is the backup,
    // which thus keeps the version before the last change. True when the new file is in place
    // (or was already); false, with the old file intact, when
    // the folder cannot be made, the file cannot be opened or a write fails, and without a
    // store. A failure is logged and said in one line on standard error, with the path and
    // the reason, whether the log is on or not. Each call tries anew.
    static bool save();

    // Why the last save() failed, in the system's words ("No space left on device"); empty
    // after a save that succeeded and before the first.
    static QString saveError();

    // Reads the player file at start into the options store, which must exist. A file that
    // reads whole is taken as it is. A file that does not is copied aside as "prof.corrupt"
    // (see CorruptFile), and when "prof.bak" reads whole the store is made anew and filled
    // from the backup; otherwise the store keeps what was read before the fault. A missing
    // file with a backup reads the backup. True when a file was read whole.
    static bool load();

    // One reading of the file at fileName (scrambled, from disk) into the options store,
    // which must exist: true when it read whole. Nothing else is read, written or copied.
    static bool read(const QString& fileName);

    // One reading of bytes laid out as a player file (scrambled) into the options store,
    // which must exist: true when they read whole. This is the reader's whole input: whatever
    // the bytes, it must neither crash nor hang.
    static bool readBytes(const QByteArray& fileBytes);

private:
    static bool readAgainFrom(const QString& fileName);
};
