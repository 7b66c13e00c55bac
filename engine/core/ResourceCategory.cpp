#include "engine/core/ResourceCategory.h"

#include "engine/core/XmlWriter.h"

ResourceCategory::ResourceCategory(const QString& name)
    : m_name(name)
{
}

QString ResourceCategory::getName() const
{
    return m_name;
}

void ResourceCategory::markDeclared(const QString& id)
{
    if (!m_used.contains(id) && !m_unused.contains(id))
        m_unused.append(id);
}

void ResourceCategory::markUsed(const QString& id)
{
    m_unused.removeAll(id);
    if (!m_used.contains(id))
        m_used.append(id);
}

void ResourceCategory::remove(const QString& id)
{
    m_unused.removeAll(id);
    m_used.removeAll(id);
}

QStringList ResourceCategory::getUsed() const
{
    return m_used;
}

QStringList ResourceCategory::getUnused() const
{
    return m_unused;
}

void ResourceCategory::write(XmlWriter& writer) const
{
    writer.startElement("tracker");
    writer.writeAttribute("category_id", m_name);
    for (const QString& id : m_unused) {
        writer.startElement("unused");
        writer.writeAttribute("id", id);
        writer.endElement();
    }
    for (const QString& id : m_used) {
        writer.startElement("used");
        writer.writeAttribute("id", id);
        writer.endElement();
    }
    writer.endElement();
    writer.writeNewline();
}

ResourceCategory* ResourceCategory::find(const QList<ResourceCategory*>& categories,
                                         const QString& name)
{
    for (ResourceCategory* category : categories) {
        if (category->m_name == name)
            return category;
    }
    return nullptr;
}

ResourceCategory* ResourceCategory::findOrMake(QList<ResourceCategory*>* categories,
                                               const QString& name)
{
    ResourceCategory* category = find(*categories, name);
    if (!category) {
        category = new ResourceCategory(name);
        categories->append(category);
    }
    return category;
}
