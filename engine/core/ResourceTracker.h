#pragma once

#include <QList>
#include <QString>

class ResourceCategory;

// Records, per category of resource, which ids content declares and which ids the program
// uses, so that declared but never used resources can be found. The record is read from a
// tracker file at init() and written back whole at shutdown(), so it accumulates over runs.
// The file name "none" keeps the record in memory only. Every static operation does nothing
// while no tracker exists. Categories are kept, and written, in the order they were made.
class ResourceTracker
{
public:
    // Makes the tracker and, unless the name is "none", reads the tracker file from disk; a
    // missing or broken file leaves what was read. A file that exists but does not read whole
    // is kept aside as "<name>.corrupt" (see CorruptFile) before the save writes over it.
    // Nothing when the tracker exists.
    static void init(const QString& fileName);

    // Declares an id of a category, making the category on first use.
    static void markDeclared(const QString& category, const QString& id);
    // Marks an id of a category used, making the category on first use.
    static void markUsed(const QString& category, const QString& id);

    // Saves the tracker file and deletes the tracker.
    static void shutdown();

    // The category of that name, or null (also without a tracker).
    static const ResourceCategory* category(const QString& name);

    // Writes the whole tracker file anew; nothing with the file name "none" or when the file
    // does not open.
    void save() const;

private:
    explicit ResourceTracker(const QString& fileName);
    ~ResourceTracker();
    ResourceTracker(const ResourceTracker&) = delete;
    ResourceTracker& operator=(const ResourceTracker&) = delete;

    static ResourceTracker* tracker;

    QString fileName;
    QList<ResourceCategory*> categories;
};
