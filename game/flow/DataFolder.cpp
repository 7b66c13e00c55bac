/*
 * Searches for the folder that holds the game's files. Both find and notFoundMessage walk the list
 * that candidates builds, so the message names the same places that were searched.
 */
#include "game/flow/DataFolder.h"

#include "game/flow/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

QStringList DataFolder::candidates(const QString& programFolder)
{
    const QDir program(programFolder);
    QStringList folders{QDir::cleanPath(program.absolutePath())};
    // The relative path is resolved against the program's folder and its ".." folded away: with
    // "../share/games/ostrel", a program in "/usr/games" gives "/usr/share/games/ostrel". Cleaning
    // both paths lets the test below recognise equal folders.
    const QString installed =
        QDir::cleanPath(program.absoluteFilePath(QStringLiteral(OSTREL_DATA_FROM_PROGRAM)));
    if (!folders.contains(installed))
        folders.append(installed);
    return folders;
}

QString DataFolder::find(const QString& programFolder, const QString& fileName)
{
    for (const QString& folder : candidates(programFolder))
        if (QFileInfo(QDir(folder).filePath(fileName)).isFile())
            return folder;
    return QString();
}

QString DataFolder::notFoundMessage(const QString& programFolder, const QString& fileName)
{
    QStringList places;
    for (const QString& folder : candidates(programFolder))
        places.append(QStringLiteral("\"%1\"").arg(folder));
    return QStringLiteral("ostrel: the game cannot start: its pack \"%1\" is in none of the "
                          "folders looked at: %2")
        .arg(fileName, places.join(QStringLiteral(", ")));
}
