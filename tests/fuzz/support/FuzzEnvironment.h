#pragma once

#include <QByteArray>
#include <QString>

// The process-wide set-up that every fuzz target shares: a logger without a file, the render
// facade on the software Direct3D 9 device with a small window (textures need it), a temporary
// folder mounted into PhysicsFS that receives each input, and the game's pack mounted beside it,
// so that an input naming a content file (an image, a font, a string file) reaches it.
//
// A QApplication and PhysicsFS must exist before start.
class FuzzEnvironment
{
public:
    // Sets the environment up once; later calls do nothing. A missing game pack is skipped.
    static void start(const QString& gamePackPath);

    // Undoes start, and shuts the sound back end of FuzzSound down; nothing when start did
    // not run.
    static void stop();

    // Whether the name, written as PhysicsFS keeps names (no leading, doubled or trailing
    // slashes), is a file of the game's pack: such a file never changes, unlike the inputs.
    static bool isGamePackFile(const QString& name);

    // Writes the input as the file `name` of the input folder and returns its name in the
    // PhysicsFS search path ("fuzz/<name>"), as loaders that read from the pack take it.
    static QString packFile(const QByteArray& data, const QString& name = "input.xml");

    // Writes the input as the file `name` of the input folder and returns its path on disk.
    static QString diskFile(const QByteArray& data, const QString& name = "input.xml");

    // The temporary folder mounted ahead of the game's pack: a file below it takes the place
    // of the pack's file of the same name (see FuzzPackOverlay). Empty before start.
    static QString mountedFolder();
};
