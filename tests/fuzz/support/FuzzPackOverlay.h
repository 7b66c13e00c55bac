#pragma once

#include <QByteArray>
#include <QString>

// Puts an input in place of one of the game pack's files for the life of the object: the input
// becomes the file of the same name in the folder that FuzzEnvironment mounts ahead of the
// pack, so that loaders reading a fixed content name ("xml/levels.xml") read the input, and
// the files it names still come from the pack. The destructor removes the file again, so the
// next input finds the pack's own file. FuzzEnvironment must be started.
class FuzzPackOverlay
{
public:
    // Writes the input over the pack file `packName` (a path inside the pack).
    FuzzPackOverlay(const QByteArray& data, const QString& packName);
    // Removes the input, uncovering the pack's own file.
    ~FuzzPackOverlay();

    FuzzPackOverlay(const FuzzPackOverlay&) = delete;
    FuzzPackOverlay& operator=(const FuzzPackOverlay&) = delete;

private:
    QString path;
};
