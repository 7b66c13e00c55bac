#include "engine/gui/WidgetDefinition.h"

#include "engine/core/TupleParsers.h"
#include "engine/gui/GUIManager.h"

#include <QSet>

namespace {

const WidgetDefinition* findBelow(const WidgetDefinition* definition, const QString& id,
                                  QSet<const WidgetDefinition*>* path)
{
    if (definition->getId() == id)
        return definition;
    path->insert(definition);
    const WidgetDefinition* found = nullptr;
    for (const QString& childId : definition->getChildIds()) {
        const WidgetDefinition* child = GUIManager::getDefinition(childId);
        // A child that is its own ancestor would lead the search round in a circle.
        if (!child || path->contains(child))
            continue;
        found = findBelow(child, id, path);
        if (found)
            break;
    }
    path->remove(definition);
    return found;
}

} // namespace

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

bool WidgetDefinition::setAttribute(const QString& name, const QString& value)
{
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

QList<const WidgetDefinition*> WidgetDefinition::inheritanceChain() const
{
    QList<const WidgetDefinition*> chain{this};
    const WidgetDefinition* current = this;
    while (!current->baseWidget.isEmpty()) {
        const WidgetDefinition* base = GUIManager::getDefinition(current->baseWidget);
        if (!base || chain.contains(base))
            break;
        chain.append(base);
        current = base;
    }
    return chain;
}

QString WidgetDefinition::attribute(const QString& name) const
{
    for (const WidgetDefinition* definition : inheritanceChain()) {
        const auto it = definition->attributes.constFind(name);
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
    return findBelow(this, wanted, &path);
}

template <typename T, typename Parser>
T WidgetDefinition::getParsed(const QString& name, const T& defaultValue, Parser parse) const
{
    return parsedOrDefault(attribute(name), defaultValue, parse);
}

QString WidgetDefinition::getString(const QString& name, bool, const QString& defaultValue) const
{
    const QString text = attribute(name);
    return text.isEmpty() ? defaultValue : text;
}

bool WidgetDefinition::getBool(const QString& name, bool, bool defaultValue) const
{
    const QString text = attribute(name);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return defaultValue;
}

int WidgetDefinition::getInt(const QString& name, bool, int defaultValue) const
{
    return getParsed(name, defaultValue,
                     [](const QString& t, bool* ok) { return t.toInt(ok, 10); });
}

unsigned int WidgetDefinition::getUInt(const QString& name, bool, unsigned int defaultValue) const
{
    return getParsed(name, defaultValue,
                     [](const QString& t, bool* ok) { return t.toUInt(ok, 10); });
}

float WidgetDefinition::getFloat(const QString& name, bool, float defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return t.toFloat(ok); });
}

Int2 WidgetDefinition::getInt2(const QString& name, bool, const Int2& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseInt2(t, ok); });
}

UInt2 WidgetDefinition::getUInt2(const QString& name, bool, const UInt2& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseUInt2(t, ok); });
}

Float2 WidgetDefinition::getFloat2(const QString& name, bool, const Float2& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseFloat2(t, ok); });
}

Int3 WidgetDefinition::getInt3(const QString& name, bool, const Int3& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseInt3(t, ok); });
}

UInt3 WidgetDefinition::getUInt3(const QString& name, bool, const UInt3& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseUInt3(t, ok); });
}

Float3 WidgetDefinition::getFloat3(const QString& name, bool, const Float3& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseFloat3(t, ok); });
}

Int4 WidgetDefinition::getInt4(const QString& name, bool, const Int4& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseInt4(t, ok); });
}

UInt4 WidgetDefinition::getUInt4(const QString& name, bool, const UInt4& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseUInt4(t, ok); });
}

Float4 WidgetDefinition::getFloat4(const QString& name, bool, const Float4& defaultValue) const
{
    return getParsed(name, defaultValue, [](const QString& t, bool* ok) { return parseFloat4(t, ok); });
}

QVector<Float2> WidgetDefinition::getFloat2List(const QString& name, bool,
                                                const QVector<Float2>& defaultValue) const
{
    const QStringList entries = listData(name);
    if (entries.isEmpty())
        return defaultValue;
    QVector<Float2> points;
    points.reserve(entries.size());
    for (const QString& entry : entries) {
        bool ok = false;
        const Float2 point = parseFloat2(entry, &ok);
        if (!ok)
            return defaultValue;
        points.append(point);
    }
    return points;
}
