#pragma once

#include <QString>

// Mounts a zip archive into the PhysicsFS search path for the lifetime of the object.
class PackMount
{
public:
    explicit PackMount(const QString& archivePath);
    ~PackMount();
    PackMount(const PackMount&) = delete;
    PackMount& operator=(const PackMount&) = delete;

    // True when the archive was mounted.
    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};
