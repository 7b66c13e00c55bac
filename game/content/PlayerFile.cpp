#include "game/content/PlayerFile.h"

#include "engine/core/CorruptFile.h"
#include "engine/core/Logger.h"
#include "engine/core/XmlHandler.h"
#include "engine/core/XmlWriter.h"
#include "game/content/FileReplacement.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/ProfileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

void logFailedSave(const QString& reason)
{
    Logger::log(Logger::LEVEL_ERROR, __FILE__, __LINE__,
                QString("The player file was not saved: %1").arg(reason));
}

// Whether the player file now on disk may become the backup: only when it reads whole. A file
// damaged since it was written (kept aside as "prof.corrupt" when it was read at start) would
// otherwise replace the backup, which is then the only copy that reads.
bool oldFileMayBecomeBackup(const QString& file)
{
    if (!QFileInfo::exists(file) || XmlHandler().parse(file, false, true))
        return true;
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                QString("%1 does not read whole; the backup is kept as it is").arg(file));
    return false;
}

// The whole store as the content of the player file.
void writeStore(XmlWriter& writer)
{
    writer.startElement("options");
    writer.writeFloatAttribute("sound_effects_volume", OptionsStore::soundEffectsVolume());
    writer.writeFloatAttribute("music_volume", OptionsStore::musicVolume());
    writer.writeBoolAttribute("full_screen", OptionsStore::fullScreen());
    writer.writeBoolAttribute("auto_hint", OptionsStore::autoHint());
    writer.writeAttribute("language", OptionsStore::language());
    writer.writeBoolAttribute("custom_cursor_enabled", OptionsStore::customCursorEnabled());
    writer.endElement();
    for (const PlayerProfile* profile : OptionsStore::profiles())
        profile->write(writer);
    if (const PlayerProfile* current = OptionsStore::currentProfile()) {
        writer.startElement("curr_profile");
        writer.writeAttribute("id", current->id());
        writer.endElement();
    }
}

} // namespace

QString PlayerFile::path()
{
    return OptionsStore::dataDirectory() + QStringLiteral("/prof");
}

bool PlayerFile::save()
{
    if (!OptionsStore::exists())
        return false;
    const QString folder = OptionsStore::dataDirectory();
    if (!QDir().mkpath(folder)) {
        logFailedSave(QString("the folder %1 could not be made").arg(folder));
        return false;
    }
    FileReplacement replacement(path());
    replacement.setBackupKept(oldFileMayBecomeBackup(path()));
    XmlWriter writer(replacement.temporaryPath(), true);
    if (!writer.open()) {
        logFailedSave(QString("%1 could not be opened for writing")
                          .arg(replacement.temporaryPath()));
        return false;
    }
    writeStore(writer);
    if (!writer.close()) {
        logFailedSave(QString("writing %1 failed").arg(replacement.temporaryPath()));
        return false;
    }
    if (!replacement.commit()) {
        logFailedSave(replacement.errorString());
        return false;
    }
    return true;
}

bool PlayerFile::load()
{
    const QString file = path();
    const QString backup = FileReplacement::backupPath(file);
    if (!QFileInfo::exists(file))
        return QFileInfo::exists(backup) && read(backup);
    ProfileReader reader;
    if (CorruptFile::read(&reader, file, true))
        return true;
    if (!QFileInfo::exists(backup))
        return false;
    if (readAgainFrom(backup)) {
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QString("%1 could not be read whole; the game starts from %2")
                        .arg(file, backup));
        return true;
    }
    readAgainFrom(file);
    return false;
}

bool PlayerFile::read(const QString& fileName)
{
    ProfileReader reader;
    return reader.parse(fileName, false, true);
}

bool PlayerFile::readBytes(const QByteArray& fileBytes)
{
    QTemporaryFile file;
    if (!file.open() || file.write(fileBytes) != fileBytes.size() || !file.flush())
        return false;
    return read(file.fileName());
}

// The reader fills the store as it goes, so a second file is read into a new store.
bool PlayerFile::readAgainFrom(const QString& fileName)
{
    OptionsStore::destroy();
    OptionsStore::create();
    return read(fileName);
}
