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
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Why the last save failed, in the system's words; empty after one that succeeded.
QString& lastSaveError()
{
    static QString error;
    return error;
}

// A save that fails is said on standard error as well as in the log, which the game runs
// without: the player would otherwise lose what changed since the last save without a word.
// The step names the path it acted on. False, for the caller to return.
bool failSave(const QString& step, const QString& reason)
{
    lastSaveError() = reason;
    const QString message = QString("The player file was not saved: %1: %2").arg(step, reason);
    Logger::log(Logger::LEVEL_ERROR, __FILE__, __LINE__, message);
    std::fprintf(stderr, "ostrel: %s\n", message.toLocal8Bit().constData());
    return false;
}

// The contents of the last files that this process saved or found whole, newest first. The
// writer writes only well-formed XML, so a file that holds one of them reads whole without a
// parse, which costs many times a save. Two are kept: a save then knows both the file it wrote
// and the one it replaced.
QList<QByteArray>& knownWholeContents()
{
    static QList<QByteArray> contents;
    return contents;
}

void rememberWhole(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    QList<QByteArray>& contents = knownWholeContents();
    contents.removeAll(bytes);
    contents.prepend(bytes);
    while (contents.size() > 2)
        contents.removeLast();
}

// The raw bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
}

// Whether the player file now on disk may become the backup: only when it reads whole. A file
// damaged since it was written (kept aside as "prof.corrupt" when it was read at start) would
// otherwise replace the backup, which is then the only copy that reads.
bool oldFileMayBecomeBackup(const QString& file)
{
    if (!QFileInfo::exists(file))
        return true;
    const QByteArray bytes = bytesOf(file);
    if (!bytes.isEmpty() && knownWholeContents().contains(bytes))
        return true;
    if (XmlHandler().parse(file, false, true)) {
        rememberWhole(bytes);
        return true;
    }
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                QString("%1 does not read whole; the backup is kept as it is").arg(file));
    return false;
}

// The player file in the data directory folder.
QString fileIn(const QString& folder)
{
    return folder + QStringLiteral("/prof");
}

// The whole store as the content of the player file.
void writeStore(XmlWriter& writer)
{
    writer.startElement(QStringLiteral("options"));
    writer.writeFloatAttribute(QStringLiteral("sound_effects_volume"),
                               OptionsStore::soundEffectsVolume());
    writer.writeFloatAttribute(QStringLiteral("music_volume"), OptionsStore::musicVolume());
    writer.writeBoolAttribute(QStringLiteral("full_screen"), OptionsStore::fullScreen());
    writer.writeBoolAttribute(QStringLiteral("auto_hint"), OptionsStore::autoHint());
    writer.writeAttribute(QStringLiteral("language"), OptionsStore::language());
    writer.writeBoolAttribute(QStringLiteral("custom_cursor_enabled"),
                              OptionsStore::customCursorEnabled());
    writer.endElement();
    for (const PlayerProfile* profile : OptionsStore::profiles())
        profile->write(writer);
    if (const PlayerProfile* current = OptionsStore::currentProfile()) {
        writer.startElement(QStringLiteral("curr_profile"));
        writer.writeAttribute(QStringLiteral("id"), current->id());
        writer.endElement();
    }
}

} // namespace

QString PlayerFile::path()
{
    return fileIn(OptionsStore::dataDirectory());
}

bool PlayerFile::save()
{
    if (!OptionsStore::exists())
        return false;
    lastSaveError().clear();
    const QString folder = OptionsStore::dataDirectory();
    if (!QDir().mkpath(folder)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        return failSave(QString("the folder %1 could not be made").arg(folder), reason);
    }
    const QString file = fileIn(folder);
    FileReplacement replacement(file);
    const QString temporary = replacement.temporaryPath();
    XmlWriter writer(temporary, true);
    if (!writer.open())
        return failSave(QString("%1 could not be opened for writing").arg(temporary),
                        writer.errorString());
    writeStore(writer);
    if (!writer.close())
        return failSave(QString("writing %1 failed").arg(temporary), writer.errorString());
    const QByteArray written = bytesOf(temporary);
    // The file already holds these bytes: replacing it would only make the backup a copy of it.
    if (!written.isEmpty() && written == bytesOf(file)) {
        replacement.discard();
        rememberWhole(written);
        return true;
    }
    replacement.setBackupKept(oldFileMayBecomeBackup(file));
    if (!replacement.commit())
        return failSave(replacement.failedStep(), replacement.failureReason());
    rememberWhole(written);
    return true;
}

QString PlayerFile::saveError()
{
    return lastSaveError();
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
