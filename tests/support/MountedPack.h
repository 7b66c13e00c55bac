#pragma once

#include "support/PackBuilder.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <type_traits>

// A zip pack in the PhysicsFS search path for the lifetime of the object: an archive that
// exists already (the game's pack, a fixture pack) or a real zip built from files the test
// gives. Every test mounts its packs through this class.
class MountedPack
{
public:
    // Where the pack goes in the search path: behind the packs mounted before it, or in front
    // of them, so that its files replace theirs.
    enum Placement { Behind, InFront };

    // Mounts the archive at path, a QString or anything that converts to one. A template, so
    // that a braced list of files never reads as a path: it always means the files below.
    template <typename Path,
              typename = std::enable_if_t<std::is_convertible_v<const Path&, QString>>>
    explicit MountedPack(const Path& path) : archivePath(path)
    {
        mount();
    }

    // Builds a pack of the files (path inside the pack to contents) and mounts it.
    explicit MountedPack(const QMap<QString, QByteArray>& files, Placement placement = Behind);

    // Unmounts the archive (when PhysicsFS still runs).
    ~MountedPack();

    MountedPack(const MountedPack&) = delete;
    MountedPack& operator=(const MountedPack&) = delete;

    // True when the archive was built (if it was to be) and mounted.
    bool isMounted() const;

    // The archive's path on disk; empty when building it failed.
    QString path() const;

private:
    void mount(Placement placement = Behind);

    std::unique_ptr<PackBuilder> builder;
    QString archivePath;
    bool mounted = false;
};
