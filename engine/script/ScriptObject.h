#pragma once

#include <QObject>
#include <QPointer>

class Script;

// The base of every wrapper through which a script sees an engine object. A wrapper holds the
// engine object it forwards to and the Script that owns it, keeps watch on the object, and
// leaves its owner's wrapper table when it is deleted.
//
// The engine object may die while the script still holds the wrapper (a particle layer deletes
// a system in the update in which it ends). The wrapper then stays with its owner, detached:
// getObject() gives null, the wrapper's calls do nothing and its reads give defaults, and the
// owner no longer hands it out for that object, so a new object at the same address gets a
// wrapper of its own.
class ScriptObject : public QObject
{
    Q_OBJECT

public:
    // A wrapper of object owned by script; either may be null.
    ScriptObject(QObject* object, Script* script);

    // Takes the wrapper out of its owner's wrapper table.
    ~ScriptObject() override;

    // The wrapped engine object; null when there was none or it has been deleted.
    QObject* getObject() const;

    // The Script that owns the wrapper.
    Script* getOwner() const;

private slots:
    // The wrapped object is being destroyed: the owner forgets it.
    void objectDestroyed(QObject* object);

private:
    Script* owner;
    QPointer<QObject> object;
};
