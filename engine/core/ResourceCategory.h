#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class XmlWriter;

// The ids of one category of resources that content declares and the program uses. An id
// stands in at most one of the two lists, at most once: declared ids wait in the unused list
// (in the order first declared) until they are used, used ids stay in the used list (in the
// order first used). Comparisons are case-sensitive.
class ResourceCategory
{
public:
    explicit ResourceCategory(const QString& categoryName);

    // The category's name, as in the tracker file's "category_id".
    QString getName() const;

    // Appends the id to the unused list unless it is used or listed already.
    void markDeclared(const QString& id);
    // Moves the id from the unused list to the used list, or appends it there.
    void markUsed(const QString& id);
    // Removes the id from both lists.
    void remove(const QString& id);

    // The used and the unused ids, each list in its order.
    QStringList getUsed() const;
    QStringList getUnused() const;

    // Writes a "tracker" element with one "unused" and then one "used" element per id, each with
    // the attribute "id", followed by an empty line.
    void write(XmlWriter& writer) const;

    // The category of that name in a list, or null.
    static ResourceCategory* find(const QList<ResourceCategory*>& categories, const QString& name);

    // The category of that name in the list, appended to it (which owns it) when it is absent.
    static ResourceCategory* findOrMake(QList<ResourceCategory*>* categories, const QString& name);

private:
    QString name;
    QStringList unused;
    QStringList used;
};
