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

    // Whether an object is entered under the name.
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

    // Enters a non-null object under the name and takes ownership; a name already held keeps
    // its place in the order and its old object goes back to the caller (null when there was
    // none, or when the object is null, which changes nothing).
    T* replace(const QString& name, T* object)
    {
        if (!object)
            return nullptr;
        T* old = objects.value(name, nullptr);
        if (!old)
            order.append(name);
        objects.insert(name, object);
        return old == object ? nullptr : old;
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
