#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A table of owned objects by unique name that remembers the order the names were entered in,
// so that walks over it repeat from run to run (QHash order changes with every process).
template <typename T>
class NamedTable
{
public:
    NamedTable() = default;
    ~NamedTable() { deleteAll(); }
    NamedTable(const NamedTable&) = delete;
    NamedTable& operator=(const NamedTable&) = delete;

    bool contains(const QString& name) const { return objects.contains(name); }

    // The object of the name, or null.
    T* value(const QString& name) const { return objects.value(name, nullptr); }

    // Enters a non-null object under a name not yet held and takes ownership; false otherwise,
    // the caller keeping the object.
    bool insert(const QString& name, T* object)
    {
        if (!object || objects.contains(name))
            return false;
        objects.insert(name, object);
        order.append(name);
        return true;
    }

    // Drops the entry and hands its object to the caller; null when the name is not held.
    T* take(const QString& name)
    {
        T* object = objects.take(name);
        if (object)
            order.removeOne(name);
        return object;
    }

    // The names in the order they were entered.
    const QStringList& names() const { return order; }

    // Deletes every object, in entry order, and empties the table.
    void deleteAll()
    {
        while (!order.isEmpty())
            delete take(order.first());
    }

private:
    QHash<QString, T*> objects;
    QStringList order;
};
