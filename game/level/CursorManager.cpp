/*
 * Picks the cursor to show from a registry of level objects and keeps the held use item's sprite
 * attached to the engine's cursors. The registry is sorted by layer when objects are added, so
 * update can search it from the back and stop at the first match. The use item and its sprite
 * change together, through setUseItem and dropUseItem, and the sprite is owned here while the
 * cursors just point to it. It must therefore be detached or replaced on them before it is
 * deleted.
 */
#include "game/level/CursorManager.h"

#include "engine/Cursor.h"
#include "engine/Mage.h"
#include "engine/core/Logger.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/Sprite.h"
#include "game/content/GameData.h"
#include "game/content/OptionsStore.h"
#include "game/content/UseItemInfo.h"
#include "game/level/LevelObject.h"

#include <QCursor>

#include <cmath>
#include <iterator>

namespace {

// The named cursors in the order the held use item is attached to them: the default cursor,
// the cursors of the kinds 0 to 5, then the blank cursor.
const char* const namedCursors[] = {"default_cursor",       "gear_cursor",
                                    "gear_cursor_locked",   "move_cursor",
                                    "move_cursor_locked",   "magnify_cursor",
                                    "magnify_cursor_locked", "blank_cursor"};
constexpr int cursorCount = int(std::size(namedCursors));
// The index of the cursor of kind 0, and the number of kinds.
constexpr int firstKindCursor = 1;
constexpr int kindCount = 6;

const QLatin1String defaultCursor(namedCursors[0]);
const QLatin1String blankCursor(namedCursors[cursorCount - 1]);

// Calls f with each of the first count named cursors that the engine has.
template <typename F>
void forEachNamedCursor(int count, F f)
{
    // A name the engine does not know is skipped, so a missing cursor does not stop the others
    // from being handled.
    for (int i = 0; i < count; ++i)
        if (Cursor* cursor = Mage::findCursor(QLatin1String(namedCursors[i])))
            f(cursor);
}

} // namespace

CursorManager::CursorManager() = default;

CursorManager::~CursorManager()
{
    // dropUseItem is called directly rather than through clearUseItem, so destruction emits no
    // useItemChanged.
    if (useItemSprite)
        dropUseItem();
    registry.clear();
    applyCursor(defaultCursor);
    // Every cursor but the blank one.
    forEachNamedCursor(cursorCount - 1,
                       [](Cursor* cursor) { cursor->setAttachedSprite(nullptr); });
}

QString CursorManager::cursorName(int kind)
{
    if (kind < 0 || kind >= kindCount)
        return QString();
    // Kind 4, for example, reads index 1 + 4 = 5, "magnify_cursor". The order of namedCursors must
    // therefore match the Kind enum.
    return QLatin1String(namedCursors[firstKindCursor + kind]);
}

void CursorManager::update()
{
    if (blocked) {
        applyCursor(defaultCursor);
        return;
    }
    const Entry* entry = entryUnderPointer();
    if (!entry) {
        applyCursor(defaultCursor);
        return;
    }
    // An object registered with a kind outside 0 to 5 yields an empty name, and the cursor then
    // stays as it was.
    const QString name = cursorName(entry->kind);
    if (!name.isEmpty())
        applyCursor(name);
}

const CursorManager::Entry* CursorManager::entryUnderPointer() const
{
    const Float2 mouse = GUIManager::getMousePosition();
    // Fractions are cut toward zero before the hit test, so a pointer at 10.9 is tested as 10.
    const QPointF pointer(std::trunc(mouse.x), std::trunc(mouse.y));
    for (auto it = registry.crbegin(); it != registry.crend(); ++it) {
        LevelObject* object = it->object;
        // The QPointer turns null when its object is destroyed, so stale entries are passed over.
        // A disabled or unclickable object does not hide the ones beneath it.
        if (!object || !object->isEnabled() || !object->isClickable())
            continue;
        // The result points into the registry and is valid just until the registry next changes.
        if (object->getAbsoluteBoundingRect().contains(pointer))
            return &*it;
    }
    return nullptr;
}

void CursorManager::addObject(LevelObject* object, int kind)
{
    if (!object)
        return;
    const qint32 layer = object->getLayer();
    auto position = registry.end();
    // Stepping back stops at an equal layer, so a new entry lands after its peers: adding layer 3
    // to 1, 3, 3, 5 puts it right before the 5. Later changes to the object's layer do not reorder
    // it.
    while (position != registry.begin() && std::prev(position)->layer > layer)
        --position;
    registry.insert(position, Entry{object, kind, layer});
}

void CursorManager::removeObject(LevelObject* object, int kind)
{
    for (int i = 0; i < registry.size(); ++i) {
        // One matching entry goes per call, so an object added twice with the same kind needs two
        // removals.
        if (registry[i].object == object && registry[i].kind == kind) {
            registry.remove(i);
            return;
        }
    }
}

bool CursorManager::hasObject(LevelObject* object, int kind) const
{
    for (const Entry& entry : registry)
        if (entry.object == object && entry.kind == kind)
            return true;
    return false;
}

void CursorManager::clearObjects()
{
    registry.clear();
}

void CursorManager::setUseItem(const QString& useItemId)
{
    UseItemInfo* item = useItemId.isEmpty() ? nullptr : GameData::useItem(useItemId);
    if (!useItemId.isEmpty() && !item)
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QStringLiteral("No use item \"%1\"; the cursor holds none").arg(useItemId));
    if (!item) {
        dropUseItem();
        emit useItemChanged();
        return;
    }
    // The old sprite stays alive until the cursors have been given the new one; deleting it
    // earlier would leave them pointing at freed memory.
    Sprite* previous = useItemSprite;
    useItem = item;
    useItemSprite = new Sprite(item->sprite());
    const float width = float(useItemSprite->getWidth());
    const float height = float(useItemSprite->getHeight());
    // Half the size, negated, centres the sprite on the pointer: a 64 by 48 sprite gets the offset
    // (-32, -24).
    attachUseItemSprite(Float2{-(width * 0.5f), -(height * 0.5f)});
    delete previous;
    useItemSprite->setVisible(true);
    emit useItemChanged();
}

void CursorManager::clearUseItem()
{
    setUseItem(QString());
}

UseItemInfo* CursorManager::getUseItem() const
{
    return useItem;
}

Sprite* CursorManager::getUseItemSprite() const
{
    return useItemSprite;
}

void CursorManager::setBlocked(bool value)
{
    blocked = value;
}

bool CursorManager::isBlocked() const
{
    return blocked;
}

void CursorManager::applyCursor(const QString& name)
{
    const Cursor* current = Mage::currentCursor();
    if (current && current->name() == name)
        return;
    if (OptionsStore::customCursorEnabled()) {
        Mage::setCursor(name);
        return;
    }
    // The blank cursor still carries the attached sprite, so a held use item stays visible beside
    // the system arrow.
    Mage::setCursor(blankCursor);
    RenderManager::setCursor(QCursor(Qt::ArrowCursor));
}

void CursorManager::attachUseItemSprite(const Float2& offset)
{
    forEachNamedCursor(cursorCount, [this, &offset](Cursor* cursor) {
        cursor->setAttachedSprite(useItemSprite);
        cursor->setAttachedOffset(offset);
    });
}

void CursorManager::dropUseItem()
{
    Sprite* sprite = useItemSprite;
    // The members are cleared first because attachUseItemSprite reads useItemSprite; with null
    // there it detaches the sprite from the cursors before the delete. With no item held, the
    // delete does nothing.
    useItem = nullptr;
    useItemSprite = nullptr;
    attachUseItemSprite(Float2{0.0f, 0.0f});
    delete sprite;
}
