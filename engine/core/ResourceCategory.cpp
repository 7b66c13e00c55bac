/*
 * Keeps declared and used ids apart in two ordered lists that share no id. Marking an id used
 * takes it out of the unused list, and declaring it again later leaves it used, so only remove()
 * lets it return to the unused list. The static lookups work on a list of categories that the
 * caller holds, and write() puts one category into an XML file that is already open.
 */
#include "engine/core/ResourceCategory.h"

#include "engine/core/XmlWriter.h"

ResourceCategory::ResourceCategory(const QString& categoryName)
    : name(categoryName)
{
}

QString ResourceCategory::getName() const
{
    return name;
}

void ResourceCategory::markDeclared(const QString& id)
{
    if (!used.contains(id) && !unused.contains(id))
        unused.append(id);
}

void ResourceCategory::markUsed(const QString& id)
{
    // Taking the id out first keeps the lists disjoint, and does nothing for an id never declared.
    // With a and b declared, using b leaves unused [a] and used [b].
    unused.removeAll(id);
    if (!used.contains(id))
        used.append(id);
}

void ResourceCategory::remove(const QString& id)
{
    unused.removeAll(id);
    used.removeAll(id);
}

QStringList ResourceCategory::getUsed() const
{
    return used;
}

QStringList ResourceCategory::getUnused() const
{
    return unused;
}

void ResourceCategory::write(XmlWriter& writer) const
{
    writer.startElement("tracker");
    writer.writeAttribute("category_id", name);
    for (const QString& id : unused) {
        writer.startElement("unused");
        writer.writeAttribute("id", id);
        writer.endElement();
    }
    for (const QString& id : used) {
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
        if (category->name == name)
            return category;
    }
    return nullptr;
}

ResourceCategory* ResourceCategory::findOrMake(QList<ResourceCategory*>* categories,
                                               const QString& name)
{
    ResourceCategory* category = find(*categories, name);
    // Appending only after a failed search keeps names unique in the list, so find() can stop at
    // its first match.
    if (!category) {
        category = new ResourceCategory(name);
        categories->append(category);
    }
    return category;
}
