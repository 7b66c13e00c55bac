#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Builds a real zip pack in a temporary folder from files given by the test. The archive is
// written by `cmake -E tar --format=zip`, the same tool that packs the game's content.
class PackBuilder
{
public:
    PackBuilder();

    // Adds a file; the name is its path inside the pack ("xml/a.xml").
    void addFile(const QString& name, const QByteArray& contents);

    // Writes the archive and returns its path; an empty text when packing failed.
    QString build();

private:
    QTemporaryDir m_dir;
    QMap<QString, QByteArray> m_files;
    int m_builds = 0;
};

// The path of a pack that the build made from tests/fixtures/<name>/.
QString fixturePackPath(const QString& name);

// The path of the sample game's pack "done.yay" that the build made beside the executable.
QString gamePackPath();
