#pragma once

#include "engine/core/Vectors.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class LevelObject;
class Sprite;
class UseItemInfo;

// The mouse cursor of a level and the use item held on it.
//
// Handlers register the level objects that want a special cursor, each with a cursor kind. Every
// frame update() finds the topmost registered object under the pointer and shows the engine's
// named cursor of its kind, or "default_cursor" when there is none. The held use item's sprite
// is attached, centred, to all eight named cursors, so that it follows the pointer whatever
// cursor shows.
class CursorManager : public QObject
{
    Q_OBJECT

public:
    // The cursor kinds that objects are registered with.
    enum Kind
    {
        Gear = 0,
        GearLocked = 1,
        Move = 2,
        MoveLocked = 3,
        Magnify = 4,
        MagnifyLocked = 5
    };

    // No use item, an empty registry, not blocked.
    CursorManager();
    // Drops the held use item, empties the registry, shows "default_cursor" and detaches every
    // sprite from the named cursors.
    ~CursorManager() override;

    // The engine cursor name of a kind; empty for a kind outside 0 to 5.
    static QString cursorName(int kind);

    // Chooses this frame's cursor: "default_cursor" while blocked; else the cursor of the first
    // registered object, from the highest layer down (at equal layers the latest registration
    // first), that is enabled, clickable and under the pointer; else "default_cursor".
    void update();

    // Registers the object with a kind at the layer the object has now; the registry stays in
    // ascending order of layer (signed), a later registration after earlier ones of its layer.
    void addObject(LevelObject* object, int kind);
    // Removes the first registration of the object with that kind; nothing when none.
    void removeObject(LevelObject* object, int kind);
    // Whether the object is registered with that kind.
    bool hasObject(LevelObject* object, int kind) const;
    // Empties the registry.
    void clearObjects();

    // Holds the use item of the content database with that id on the cursor; an empty id, or
    // one that names no use item, holds none. Emits useItemChanged().
    void setUseItem(const QString& useItemId);
    // The held use item, null when none.
    UseItemInfo* getUseItem() const;
    // The sprite shown with the cursor for the held use item, null when none.
    Sprite* getUseItemSprite() const;

    // While blocked every update shows "default_cursor".
    void setBlocked(bool blocked);
    bool isBlocked() const;

public slots:
    // Holds no use item any more.
    void clearUseItem();

signals:
    // The held use item was set or cleared.
    void useItemChanged();

private:
    // One registered object; the layer is the object's layer when it was registered.
    struct Entry
    {
        QPointer<LevelObject> object;
        int kind;
        qint32 layer;
    };

    // The registered object under the pointer that decides the cursor, or null.
    const Entry* entryUnderPointer() const;
    // Makes the named cursor current, or with the player's custom cursors off the blank cursor
    // under the system arrow; nothing when it is current already.
    static void applyCursor(const QString& name);
    // Gives all eight named cursors the use-item sprite (null detaches) at the offset.
    void attachUseItemSprite(const Float2& offset);
    // Detaches and deletes the use-item sprite and forgets the use item.
    void dropUseItem();

    UseItemInfo* useItem = nullptr;
    Sprite* useItemSprite = nullptr;
    QVector<Entry> registry;
    bool blocked = false;
};
