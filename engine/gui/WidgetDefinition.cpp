/*
 * Holds what one widget element says and answers look-ups on it. The setters fill two hashes and a
 * list of child ids; the typed getters go through attribute() or listData(), which walk
 * inheritanceChain() and take the nearest definition that has the name. Bases and children are
 * kept as ids and resolved through GUIManager whenever they are needed, so a definition stores no
 * pointer to another. findDefinition() follows the child ids instead of the bases, and the static
 * fits helpers keep the tree limits for code that builds or walks a tree.
 */
#include "engine/gui/WidgetDefinition.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/ValueParsers.h"
#include "engine/gui/GUIManager.h"

#include <QSet>

namespace {

// The search from definition, which stands at level of the tree that path leads to it from,
// the visited-th definition that the search reached.
const WidgetDefinition* findBelow(const WidgetDefinition* definition, const QString& id,
                                  QSet<const WidgetDefinition*>* path, int level, int* visited)
{
    if (definition->getId() == id)
        return definition;
    // The id is compared before this test, so a definition at level 128 can still be found; only
    // its children stay unsearched.
    if (level >= WidgetDefinition::MaxTreeDepth || ++*visited >= WidgetDefinition::MaxTreeSize)
        return nullptr;
    path->insert(definition);
    const WidgetDefinition* found = nullptr;
    for (const QString& childId : definition->getChildIds()) {
        const WidgetDefinition* child = GUIManager::getDefinition(childId);
        // A child that is its own ancestor would lead the search round in a circle.
        if (!child || path->contains(child))
            continue;
        found = findBelow(child, id, path, level + 1, visited);
        if (found)
            break;
    }
    // The path holds the ancestors alone. Were the definition left in, one shared by two parents
    // would be skipped under the second as if it closed a cycle.
    path->remove(definition);
    return found;
}

} // namespace

bool WidgetDefinition::fitsTreeDepth(int level, const QString& id, const QString& rootId)
{
    if (level <= MaxTreeDepth)
        return true;
    reportContentError(
        __FILE__, __LINE__,
        QString("widget definition \"%1\" would nest deeper than %2 levels in the tree of "
                "\"%3\"; it is left out").arg(id, QString::number(MaxTreeDepth), rootId));
    return false;
}

bool WidgetDefinition::fitsTreeSize(int* count, const QString& id, const QString& rootId)
{
    if (++*count <= MaxTreeSize)
        return true;
    // The caller keeps one counter for the whole tree. It runs on past the limit, so equality
    // holds once: the 10001st definition is reported, the 10002nd is refused silently.
    if (*count == MaxTreeSize + 1)
        reportContentError(
            __FILE__, __LINE__,
            QString("widget definition \"%1\" would make the tree of \"%2\" hold more than "
                    "%3 definitions; it and every later one are left out")
                .arg(id, rootId, QString::number(MaxTreeSize)));
    return false;
}

WidgetDefinition::WidgetDefinition(const QString& id, const QString& type,
                                   const QString& baseWidget)
    : id(id)
    , type(type)
    , baseWidget(baseWidget)
{
}

QString WidgetDefinition::getId() const
{
    return id;
}

QString WidgetDefinition::getType() const
{
    return type;
}

QString WidgetDefinition::getBaseWidget() const
{
    return baseWidget;
}

void WidgetDefinition::setSourceFile(const QString& fileName)
{
    sourceFile = fileName;
}

QString WidgetDefinition::getSourceFile() const
{
    return sourceFile;
}

bool WidgetDefinition::setAttribute(const QString& name, const QString& value)
{
    // Asked before the insert, which overwrites an earlier value and would make the name present
    // in either case.
    const bool replaced = attributes.contains(name);
    attributes.insert(name, value);
    return replaced;
}

bool WidgetDefinition::setListData(const QString& name, const QStringList& list)
{
    const bool replaced = lists.contains(name);
    lists.insert(name, list);
    return replaced;
}

void WidgetDefinition::addChildId(const QString& childId)
{
    childIds.append(childId);
}

QStringList WidgetDefinition::getChildIds() const
{
    return childIds;
}

WidgetDefinition::Chain WidgetDefinition::inheritanceChain() const
{
    Chain chain;
    chain.append(this);
    const WidgetDefinition* current = this;
    while (!current->baseWidget.isEmpty()) {
        const WidgetDefinition* base = GUIManager::getDefinition(current->baseWidget);
        // If A names B as its base and B names A, the chain is A, B: the next look-up gives A
        // again and the loop ends. A base id without a definition ends the chain too, with no
        // error reported here.
        if (!base || chain.contains(base))
            break;
        chain.append(base);
        current = base;
    }
    return chain;
}

QStringList WidgetDefinition::getOwnDataNames() const
{
    // The hashes give their keys in no fixed order, hence the sort. A name held both as a value
    // and as a list appears twice.
    QStringList names = attributes.keys() + lists.keys();
    names.sort();
    return names;
}

QString WidgetDefinition::attribute(const QString& name) const
{
    for (const WidgetDefinition* definition : inheritanceChain()) {
        const auto it = definition->attributes.constFind(name);
        // The presence of the name decides, not its text: an own empty attribute hides the base's
        // value, and the typed getters then give their default.
        if (it != definition->attributes.constEnd())
            return it.value();
    }
    return QString();
}

QStringList WidgetDefinition::listData(const QString& name) const
{
    for (const WidgetDefinition* definition : inheritanceChain()) {
        const auto it = definition->lists.constFind(name);
        if (it != definition->lists.constEnd())
            return it.value();
    }
    return QStringList();
}

const WidgetDefinition* WidgetDefinition::findDefinition(const QString& wanted) const
{
    QSet<const WidgetDefinition*> path;
    int visited = 0;
    // This definition stands at level 1 and is counted like the others, so each call starts with
    // an empty path and a count of 0.
    return findBelow(this, wanted, &path, 1, &visited);
}

QString WidgetDefinition::getString(const QString& name, bool, const QString& defaultValue) const
{
    return parsedOrDefault(attribute(name), defaultValue);
}

// Only the exact texts count: unlike the XML readers, the getters do not lower-case first.
bool WidgetDefinition::getBool(const QString& name, bool, bool defaultValue) const
{
    return parsedOrDefault(attribute(name), defaultValue);
}

// The getters of the other types hand the attribute's text to the parser of their type.
#define OSTREL_VALUE_GETTER(Type, Name, DefaultType)                                           \
    Type WidgetDefinition::get##Name(const QString& name, bool, DefaultType defaultValue) const \
    {                                                                                          \
        return parsedOrDefault(attribute(name), defaultValue);                                 \
    }

// For the vector types the type serves as the name as well, so Float2 yields getFloat2 with a
// const Float2& default. Each type in the list needs its getter declared in the class, or the
// definition does not compile.
OSTREL_VALUE_GETTER(int, Int, int)
OSTREL_VALUE_GETTER(unsigned int, UInt, unsigned int)
OSTREL_VALUE_GETTER(float, Float, float)
#define OSTREL_VECTOR_GETTER(Type) OSTREL_VALUE_GETTER(Type, Type, const Type&)
OSTREL_FOR_EACH_VECTOR_TYPE(OSTREL_VECTOR_GETTER)
#undef OSTREL_VECTOR_GETTER

#undef OSTREL_VALUE_GETTER

QVector<Float2> WidgetDefinition::getFloat2List(const QString& name, bool,
                                                const QVector<Float2>& defaultValue) const
{
    const QStringList entries = listData(name);
    if (entries.isEmpty())
        return defaultValue;
    QVector<Float2> points;
    points.reserve(entries.size());
    for (const QString& entry : entries) {
        Float2 point;
        // One bad entry discards the points read so far, so a caller gets either the whole list or
        // its own default, never a list with a gap.
        if (!parseValue(entry, &point))
            return defaultValue;
        points.append(point);
    }
    return points;
}
