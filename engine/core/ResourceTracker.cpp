/*
 * Holds the one tracker of the program behind a static pointer. init() makes it and fills its
 * categories from the file, the mark functions add to them, and shutdown() writes them out and
 * frees them. Marks made before init() or after shutdown() are dropped.
 */
#include "engine/core/ResourceTracker.h"

#include "engine/core/CorruptFile.h"
#include "engine/core/ResourceCategory.h"
#include "engine/core/TrackerXmlHandler.h"
#include "engine/core/XmlWriter.h"

ResourceTracker* ResourceTracker::tracker = nullptr;

namespace {

// The file name that keeps the tracker in memory only.
const char* const NoFile = "none";

} // namespace

ResourceTracker::ResourceTracker(const QString& fileName)
    : fileName(fileName)
{
}

ResourceTracker::~ResourceTracker()
{
    qDeleteAll(categories);
}

void ResourceTracker::init(const QString& fileName)
{
    // A second init() is ignored, even with another file name, until shutdown() has run.
    if (tracker)
        return;
    tracker = new ResourceTracker(fileName);
    if (fileName != QLatin1String(NoFile)) {
        // A file read only in part is kept aside, since the save at shutdown writes over it.
        TrackerXmlHandler handler(&tracker->categories);
        // The handler fills the tracker's own category list through the pointer, so the tracker
        // must exist before the read starts.
        CorruptFile::read(&handler, fileName, false);
    }
}

void ResourceTracker::markDeclared(const QString& category, const QString& id)
{
    if (tracker)
        ResourceCategory::findOrMake(&tracker->categories, category)->markDeclared(id);
}

void ResourceTracker::markUsed(const QString& category, const QString& id)
{
    if (tracker)
        ResourceCategory::findOrMake(&tracker->categories, category)->markUsed(id);
}

void ResourceTracker::shutdown()
{
    if (!tracker)
        return;
    // Saving comes first because the destructor deletes the categories that save() writes.
    tracker->save();
    delete tracker;
    // Null again, so that later marks do nothing and init() can start anew.
    tracker = nullptr;
}

const ResourceCategory* ResourceTracker::category(const QString& name)
{
    return tracker ? ResourceCategory::find(tracker->categories, name) : nullptr;
}

void ResourceTracker::save() const
{
    if (fileName == QLatin1String(NoFile))
        return;
    XmlWriter writer(fileName, false);
    if (!writer.open())
        return;
    for (const ResourceCategory* category : categories)
        category->write(writer);
    writer.close();
}
