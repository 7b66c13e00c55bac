#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A per-user data home of its own for a test: XDG_DATA_HOME points at a fresh temporary
// folder, the application is "Marrowlight"/"ostrel", the options store exists and the log's
// lines are collected. Everything is put back on destruction.
class PlayerDataHome
{
public:
    // The temporary folder is made in the system's temporary folder, or in parent when given.
    explicit PlayerDataHome(const QString& parent = QString());
    ~PlayerDataHome();
    PlayerDataHome(const PlayerDataHome&) = delete;
    PlayerDataHome& operator=(const PlayerDataHome&) = delete;

    // The XDG data home (the temporary folder) and the game's data directory below it.
    QString home() const;
    QString folder() const;
    // The player file and its side files in the data directory.
    QString file(const QString& suffix = QString()) const;

    // The log lines since the object was made.
    QStringList logLines() const;

    // Text stored the way the player file stores it (byte i plus i, modulo 256), and back.
    static QByteArray scrambled(const QByteArray& plain);
    static QByteArray unscrambled(const QByteArray& stored);

    // The plain XML of a player file, and a player file written from plain XML (the data
    // directory made first).
    QByteArray readPlain(const QString& path) const;
    void writePlain(const QString& path, const QByteArray& xml) const;

    // The raw bytes of a file; empty when it cannot be read.
    static QByteArray bytesOf(const QString& path);

private:
    QTemporaryDir dir;
    QByteArray oldDataHome;
    QStringList lines;
};
