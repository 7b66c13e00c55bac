/*
 * Builds the shared surroundings of the fuzz targets once and takes them down again, with one
 * static state between the calls. Inputs are written to a real temporary folder that is mounted
 * into PhysicsFS, so a loader can reach the same file by search path or by disk path. The pack's
 * path is kept as it was mounted, which later tells pack files from inputs.
 */
#include "FuzzEnvironment.h"

#include "FuzzSound.h"
#include "FuzzKeptEngine.h"

#include "engine/core/Logger.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <physfs.h>

#include <memory>

namespace {

// The folder below the mounted temporary folder that holds the inputs.
const char* const inputFolder = "fuzz";

// A set root means that start has run; an empty mountedPack means that no game pack was found.
struct State
{
    std::unique_ptr<QTemporaryDir> root;
    QByteArray mountedPack;
};

State& state()
{
    static State instance;
    return instance;
}

// Qt's own warnings (a broken PNG, a bad XML character) would flood the fuzzer's output.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

void FuzzEnvironment::start(const QString& gamePackPath)
{
    State& s = state();
    if (s.root)
        return;
    qInstallMessageHandler(dropMessage);
    Logger::open(QString(), false);
    RenderManager::create(1);
    RenderManager::createWindow(DisplaySettings(256, 256, 32, false), nullptr);
    s.root = std::make_unique<QTemporaryDir>();
    QDir(s.root->path()).mkpath(inputFolder);
    // The last argument 0 puts the folder at the front of the search path; the pack is appended
    // with 1, so a file in the folder wins.
    PHYSFS_mount(QFile::encodeName(s.root->path()).constData(), nullptr, 0);
    if (QFileInfo(gamePackPath).isFile()) {
        s.mountedPack = QFile::encodeName(QFileInfo(gamePackPath).absoluteFilePath());
        PHYSFS_mount(s.mountedPack.constData(), nullptr, 1);
    }
}

void FuzzEnvironment::stop()
{
    State& s = state();
    if (!s.root)
        return;
    FuzzSound::stop();
    FuzzKeptEngine::shutdown(); // its textures go before the render facade
    if (!s.mountedPack.isEmpty())
        PHYSFS_unmount(s.mountedPack.constData());
    // The path must be read and unmounted before the reset below, which deletes the folder.
    PHYSFS_unmount(QFile::encodeName(s.root->path()).constData());
    s.mountedPack.clear();
    s.root.reset();
    RenderManager::destroy();
    Logger::close();
    qInstallMessageHandler(nullptr);
}

bool FuzzEnvironment::isGamePackFile(const QString& name)
{
    const State& s = state();
    const QByteArray path = name.toLatin1();
    // Characters outside Latin-1 do not survive the conversion, so such a name is rejected here.
    if (s.mountedPack.isEmpty() || QString::fromLatin1(path) != name)
        return false;
    for (const QByteArray& part : path.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    const char* realDir = PHYSFS_getRealDir(path.constData());
    // PhysicsFS reports the mount that supplies the file, so a pack file covered by one in the
    // temporary folder gives false.
    return realDir && s.mountedPack == realDir;
}

QString FuzzEnvironment::packFile(const QByteArray& data, const QString& name)
{
    diskFile(data, name);
    return QString("%1/%2").arg(inputFolder, name);
}

QString FuzzEnvironment::diskFile(const QByteArray& data, const QString& name)
{
    const QString path = QString("%1/%2/%3").arg(state().root->path(), inputFolder, name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
    return path;
}

QString FuzzEnvironment::mountedFolder()
{
    return state().root ? state().root->path() : QString();
}
