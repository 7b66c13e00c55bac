/*
 * Points XDG_DATA_HOME at a temporary folder before the log and the options store are opened, and
 * closes both before putting the variable back. The file helpers shift bytes by their position, so
 * a test can work with plain XML while the disk holds the stored form.
 */
#include "PlayerDataHome.h"

#include "engine/core/Logger.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerFile.h"

#include <QDir>
#include <QFile>

namespace {

QString folderTemplate(const QString& parent)
{
    // QTemporaryDir takes an empty template as its default one in the system's temporary folder,
    // and replaces the X's with random characters.
    return parent.isEmpty() ? QString() : parent + "/ostrel-XXXXXX";
}

} // namespace

PlayerDataHome::PlayerDataHome(const QString& parent)
    : dir(folderTemplate(parent)), oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    Logger::open(QString(), false);
    QObject::connect(Logger::instance(), &Logger::logMessage,
                     [this](const QString& line) { lines << line; });
    OptionsStore::create();
}

PlayerDataHome::~PlayerDataHome()
{
    OptionsStore::destroy();
    Logger::close();
    // An unset and an empty variable both read as empty, so both end up unset.
    if (oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
}

QString PlayerDataHome::home() const { return dir.path(); }

QString PlayerDataHome::folder() const { return dir.path() + "/Marrowlight/ostrel"; }

QString PlayerDataHome::file(const QString& suffix) const
{
    return folder() + "/prof" + suffix;
}

QStringList PlayerDataHome::logLines() const { return lines; }

QByteArray PlayerDataHome::scrambled(const QByteArray& plain)
{
    QByteArray stored = plain;
    // The index wraps as the byte does: at i = 1 a 'd' (100) is stored as 101, and at i = 300 the
    // shift is 44.
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = char(quint8(stored[i]) + quint8(i));
    return stored;
}

QByteArray PlayerDataHome::unscrambled(const QByteArray& stored)
{
    QByteArray plain = stored;
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char(quint8(plain[i]) - quint8(i));
    return plain;
}

QByteArray PlayerDataHome::readPlain(const QString& path) const
{
    return unscrambled(bytesOf(path));
}

void PlayerDataHome::writePlain(const QString& path, const QByteArray& xml) const
{
    QDir().mkpath(folder());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(scrambled(xml));
}

QByteArray PlayerDataHome::bytesOf(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
