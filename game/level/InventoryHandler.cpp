/*
 * Rebuilds a row of buttons from a list of use item ids, the player's recorded item states and the
 * item held on the cursor. A new list or a changed held item leads to updateButtons, which blanks
 * the whole row and then refills it from the left. Clicks go the other way: the button id is
 * looked up in the ids last shown and the result goes to the cursor manager, whose change signal
 * triggers the next rebuild. The button list is gathered once, during construction.
 */
#include "game/level/InventoryHandler.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/gui/Button.h"
#include "engine/gui/ToolTip.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "engine/render/Sprite.h"
#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/UseItemInfo.h"
#include "game/level/CursorManager.h"

namespace {

const QString emptySprite = QStringLiteral("empty_sprite");

void setToolTipString(Button* button, const QString& stringId)
{
    // A button whose tooltip is absent or of another class is left as it is.
    if (auto* toolTip = qobject_cast<ToolTip*>(button->getToolTip()))
        toolTip->setStaticText(stringId);
}

} // namespace

InventoryHandler::InventoryHandler(Widget* thumbsRoot, CursorManager* cursorManager,
                                   const QStringList& useItemIds)
    : cursorManager(cursorManager)
    , useItems(useItemIds)
{
    // The walk calls visit, which fills buttons, so it has to precede the wiring loop and the
    // first rebuild.
    WidgetTreeWalker(this).walk(thumbsRoot);
    // The hover notes are wired once here; the rebuilds wire only the clicks.
    for (Button* button : buttons) {
        connect(button, &Button::entered, this, &InventoryHandler::buttonEntered);
        connect(button, &Button::exited, this, &InventoryHandler::buttonExited);
    }
    updateButtons();
    if (cursorManager)
        connect(cursorManager, &CursorManager::useItemChanged, this, &InventoryHandler::updateButtons);
}

void InventoryHandler::setUseItems(const QStringList& useItemIds)
{
    useItems = useItemIds;
    updateButtons();
}

void InventoryHandler::updateButtons()
{
    // Every button is blanked first, since the new list may fill fewer buttons than the last one
    // did.
    for (Button* button : buttons)
        resetButton(button);
    shown.clear();
    const UseItemInfo* held = cursorManager ? cursorManager->getUseItem() : nullptr;
    int next = 0;
    for (const QString& useItemId : useItems) {
        // A skipped item uses up no button: with items A, B, C and B held, A goes on button 0 and
        // C on button 1, and shown becomes [A, C].
        if (held && held->id() == useItemId)
            continue;
        bool usable = false;
        const QString spriteName = guiSpriteOf(useItemId, usable);
        if (spriteName.isEmpty())
            continue;
        if (next >= buttons.size()) {
            Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                        QStringLiteral("InventoryHandler: no button left for the use item %1").arg(useItemId));
            // The remaining items are dropped too, so a rebuild logs this at most once.
            break;
        }
        showUseItem(useItemId, spriteName, usable, buttons.at(next++));
    }
}

// An empty, inactive button in its normal state that no click reaches.
void InventoryHandler::resetButton(Button* button)
{
    Sprite* sprite = button->getSprite();
    if (!sprite || sprite->getName() != emptySprite)
        button->setSprite(new Sprite(emptySprite));
    // Without this, each rebuild would add another connection and one click would be handled
    // several times.
    disconnect(button, &Button::clicked, this, &InventoryHandler::buttonClicked);
    button->setActive(false);
    setToolTipString(button, QStringLiteral("empty_string"));
    button->setState(0);
}

// The strip's sprite of the use item by the player's state of it, and whether a click picks
// it up; empty for an item unknown to the content, placed or never had, which gets no button.
QString InventoryHandler::guiSpriteOf(const QString& useItemId, bool& usable) const
{
    const UseItemInfo* info = GameData::useItem(useItemId);
    const PlayerProfile* profile = OptionsStore::currentProfile();
    if (!info || !profile)
        return QString();
    // Only the active state sets usable; the caller must pass it in as false. An item not yet
    // found and one taken but inactive look the same.
    switch (profile->useItemState(useItemId)) {
    case USE_ITEM_NOT_FOUND:
    case USE_ITEM_TAKEN_INACTIVE:
        return info->notFoundGuiSprite();
    case USE_ITEM_TAKEN_ACTIVE:
        usable = true;
        return info->takenGuiSprite();
    default:
        return QString();
    }
}

void InventoryHandler::showUseItem(const QString& useItemId, const QString& spriteName, bool usable,
                                   Button* button)
{
    if (usable)
        connect(button, &Button::clicked, this, &InventoryHandler::buttonClicked);
    button->setSprite(new Sprite(spriteName));
    button->setActive(true);
    // The lookup cannot be null here, because guiSpriteOf gives an empty sprite name for an
    // unknown item and updateButtons skips those.
    setToolTipString(button, GameData::useItem(useItemId)->toolTipString());
    // Appended in step with the button index, which lets buttonClicked use a button id as an index
    // into shown.
    shown.append(useItemId);
}

void InventoryHandler::buttonClicked(int id)
{
    SoundManager::playSoundEffect(QStringLiteral("default_menu_click"), 0.0f);
    if (id < 0 || id >= shown.size() || !cursorManager)
        return;
    // Copied, because changing the held item can run updateButtons, which clears shown.
    const QString useItemId = shown.at(id);
    const UseItemInfo* held = cursorManager->getUseItem();
    if (held && held->id() == useItemId)
        cursorManager->clearUseItem();
    else
        cursorManager->setUseItem(useItemId);
}

void InventoryHandler::buttonEntered(int id)
{
    hoveredButton = id;
}

void InventoryHandler::buttonExited(int id)
{
    // If the pointer enters button 2 before the exit from button 1 arrives, the 2 is kept.
    if (hoveredButton == id)
        hoveredButton = -1;
}

const QList<Button*>& InventoryHandler::getButtons() const
{
    return buttons;
}

const QStringList& InventoryHandler::getShown() const
{
    return shown;
}

int InventoryHandler::getHoveredButton() const
{
    return hoveredButton;
}

void InventoryHandler::visit(Widget* widget, int)
{
    // Compares the exact class name, so widgets of classes derived from Button are not collected.
    if (QLatin1String(widget->metaObject()->className()) == QLatin1String("Button"))
        buttons.append(static_cast<Button*>(widget));
}

void InventoryHandler::visitConst(const Widget*, int)
{
}
