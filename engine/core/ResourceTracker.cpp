#include "engine/core/ResourceTracker.h"

#include "engine/core/CorruptFile.h"
#include "engine/core/ResourceCategory.h"
#include "engine/core/TrackerXmlHandler.h"
#include "engine/core/XmlWriter.h"

ResourceTracker* ResourceTracker::s_instance = nullptr;

namespace {

// The file name that keeps the tracker in memory only.
const char* const NoFile = "none";

} // namespace

ResourceTracker::ResourceTracker(const QString& fileName)
    : m_fileName(fileName)
{
}

ResourceTracker::~ResourceTracker()
{
    qDeleteAll(m_categories);
}

void ResourceTracker::init(const QString& fileName)
{
    if (s_instance)
        return;
    s_instance = new ResourceTracker(fileName);
    if (fileName != QLatin1String(NoFile)) {
        // A file read only in part is kept aside, since the save at shutdown writes over it.
        TrackerXmlHandler handler(&s_instance->m_categories);
        CorruptFile::read(&handler, fileName, false);
    }
}

void ResourceTracker::markDeclared(const QString& category, const QString& id)
{
    if (s_instance)
        ResourceCategory::findOrMake(&s_instance->m_categories, category)->markDeclared(id);
}

void ResourceTracker::markUsed(const QString& category, const QString& id)
{
    if (s_instance)
        ResourceCategory::findOrMake(&s_instance->m_categories, category)->markUsed(id);
}

void ResourceTracker::shutdown()
{
    if (!s_instance)
        return;
    s_instance->save();
    delete s_instance;
    s_instance = nullptr;
}

const ResourceCategory* ResourceTracker::category(const QString& name)
{
    return s_instance ? ResourceCategory::find(s_instance->m_categories, name) : nullptr;
}

void ResourceTracker::save() const
{
    if (m_fileName == QLatin1String(NoFile))
        return;
    XmlWriter writer(m_fileName, false);
    if (!writer.open())
        return;
    for (const ResourceCategory* category : m_categories)
        category->write(writer);
    writer.close();
}
