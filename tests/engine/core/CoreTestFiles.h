#pragma once

#include "support/PackBuilder.h"
#include "support/PackMount.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A real zip pack built from the given files and mounted for the lifetime of the object.
class MountedPack
{
public:
    explicit MountedPack(const QMap<QString, QByteArray>& files)
    {
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            m_builder.addFile(it.key(), it.value());
        m_path = m_builder.build();
        if (!m_path.isEmpty())
            m_mount.reset(new PackMount(m_path));
    }

    // True when the pack was built and mounted.
    bool isMounted() const { return m_mount && m_mount->isMounted(); }

    // The archive's path on disk.
    QString path() const { return m_path; }

private:
    PackBuilder m_builder;
    QString m_path;
    std::unique_ptr<PackMount> m_mount;
};

// Bytes that repeat nowhere within a few kilobytes, so that a byte read twice or skipped shows.
inline QByteArray patternBytes(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 2463534242u;
    for (int i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = char(state);
    }
    return bytes;
}

// The bytes of a plain file as they lie on disk.
inline QByteArray storedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A test with a temporary folder of its own.
class TemporaryFolderTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A path inside the folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};
