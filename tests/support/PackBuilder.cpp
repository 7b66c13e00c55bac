/*
 * Collects files by name, writes them to a temporary folder and has cmake zip them; a failure
 * comes back as an empty path. The other two functions locate ready-made packs relative to the
 * executable, so they need the application object.
 */
#include "support/PackBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

PackBuilder::PackBuilder() = default;

void PackBuilder::addFile(const QString& name, const QByteArray& contents)
{
    m_files.insert(name, contents);
}

QString PackBuilder::build()
{
    const QString root = m_dir.filePath(QString("content%1").arg(m_builds));
    const QString archive = m_dir.filePath(QString("pack%1.zip").arg(m_builds));
    // Counting up gives each build its own folder and archive: content0 with pack0.zip, then
    // content1 with pack1.zip.
    ++m_builds;
    QDir().mkpath(root);
    QStringList names;
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
        const QString path = root + "/" + it.key();
        // QFile does not create folders, so xml/a.xml needs xml made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return QString();
        names << it.key();
    }
    const QString cmake = QStandardPaths::findExecutable("cmake");
    if (cmake.isEmpty())
        return QString();
    QProcess tar;
    // The names are relative to root, so running there makes them the paths inside the pack.
    tar.setWorkingDirectory(root);
    tar.start(cmake, QStringList{"-E", "tar", "cf", archive, "--format=zip"} + names);
    if (!tar.waitForFinished(30000) || tar.exitCode() != 0)
        return QString();
    return archive;
}

QString fixturePackPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + "/packs/" + name + ".zip";
}

QString gamePackPath()
{
    return QCoreApplication::applicationDirPath() + "/../done.yay";
}
