#include "game/level/Level.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/Logger.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteManager.h"
#include "game/content/ContentEnums.h"
#include "game/content/LevelEntry.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/World.h"
#include "game/content/WorldIds.h"
#include "game/flow/Game.h"
#include "game/level/Barrel.h"
#include "game/level/BarrelHandler.h"
#include "game/level/ComboLock.h"
#include "game/level/CursorManager.h"
#include "game/level/Difference.h"
#include "game/level/DifferenceHandler.h"
#include "game/level/Door.h"
#include "game/level/DoorHandler.h"
#include "game/level/EdgeGlow.h"
#include "game/level/FinalBattle.h"
#include "game/level/HintHandler.h"
#include "game/level/IngameGUI.h"
#include "game/level/Item.h"
#include "game/level/ItemHandler.h"
#include "game/level/LevelObjectHandler.h"
#include "game/level/Parallax.h"
#include "game/level/PlaceItem.h"
#include "game/level/PlaceItemHandler.h"
#include "game/level/PopupItem.h"
#include "game/level/PopupItemHandler.h"
#include "game/level/ScriptHandler.h"
#include "game/level/TakeItem.h"
#include "game/level/TakeItemHandler.h"

// The widgets of a scene are named after the level id: the root is the level id itself, the
// particle layer id + "_particle_layer", popup backgrounds id + "_background_popup_" + a name
// (with close buttons ending in "_close_button" and ignored groups ending in "_extra_widgets"),
// difference backgrounds id + "_background_difference_" + a name, and background layers
// id + "_background_" + any other name.

namespace {

const int dialogLayer = 10;

void warnLevel(const QString& message)
{
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__, message);
}

} // namespace

Level::Level(LevelEntry* entry)
    : levelEntry(entry)
    , profile(OptionsStore::currentProfile())
    , id(entry ? entry->id() : QString())
{
    if (!entry || !profile)
        warnLevel(QStringLiteral("Level: no %1 to build a scene for")
                 .arg(entry ? QStringLiteral("current player") : QStringLiteral("level")));
    loadSpriteCaches();
    buildTree();
    // Without a tree there is nothing to show or play: nothing else is built and nothing is
    // recorded for the player.
    if (!root)
        return;
    recordVisit();
    buildHandlers();
    buildInterface();
    buildScriptHandler();
    connectHandlers();
    connectInterface();
    connectScriptHandler();
    buildPuzzles();
    showPopupBackground(QString());
    startInterface();
    if (scriptHandler)
        scriptHandler->replayRerunnableScripts();
    checkInactiveItems = hasUseItemsToActivate();
    if (isComplete())
        emit levelDone();
}

Level::~Level()
{
    delete levelObjectHandler;
    delete doorHandler;
    delete itemHandler;
    delete takeItemHandler;
    delete placeItemHandler;
    delete popupItemHandler;
    delete scriptHandler;
    delete differenceHandler;
    delete barrelHandler;
    deletePuzzles();
    deleteInterface();
    delete ingameGUI;
    delete cursorManager;
    delete pendingDialog;
    delete root;
    if (levelEntry) {
        SpriteManager::unloadCache(id);
        if (SpriteManager::getCacheNames().contains(id + QStringLiteral("_extra")))
            SpriteManager::unloadCache(id + QStringLiteral("_extra"));
    }
}

// Loads the scene's sprite caches, which its widgets draw from.
void Level::loadSpriteCaches()
{
    if (!levelEntry)
        return;
    SpriteManager::loadCache(id);
    if (SpriteManager::getCacheNames().contains(id + QStringLiteral("_extra")))
        SpriteManager::loadCache(id + QStringLiteral("_extra"));
}

// Records the visit in the player's profile and raises the player's highest world.
void Level::recordVisit()
{
    if (!profile)
        return;
    profile->setCurrentLevelId(id);
    profile->setLevelEntered(id, true);
    const World* world = Game::findWorldOfLevel(id);
    if (!world)
        warnLevel(QStringLiteral("Level: %1 belongs to no world").arg(id));
    const int index = world ? worldIndex(world->id()) : -1;
    if (index >= 0 && profile->highestWorldIndex() < index)
        profile->setHighestWorldIndex(index);
}

// Makes the scene's widget tree and files its widgets.
void Level::buildTree()
{
    if (!levelEntry)
        return;
    root = GUIManager::createWidget(levelEntry->widgetId(), nullptr, 0);
    if (!root) {
        warnLevel(QStringLiteral("Level: the scene %1 has no widget definition").arg(levelEntry->widgetId()));
        return;
    }
    root->setActive(true);
    WidgetTreeWalker(this).walk(root);
    particleLayer = qobject_cast<ParticleLayer*>(root->findWidget(id + QStringLiteral("_particle_layer")));
    if (!particleLayer)
        warnLevel(QStringLiteral("Level: the scene %1 has no particle layer").arg(id));
}

// The handlers take copies of the object lists and restore each object's state from the
// player's records; the cursor manager comes first, as the handlers register objects with it.
void Level::buildHandlers()
{
    cursorManager = new CursorManager();
    ingameGUI = new IngameGUI(root, profile, this, cursorManager);
    levelObjectHandler = new LevelObjectHandler(objects);
    if (!profile)
        return;
    doorHandler = new DoorHandler(profile, doors, cursorManager);
    itemHandler = new ItemHandler(id, profile, items, ingameGUI, particleLayer);
    takeItemHandler = new TakeItemHandler(id, profile, takeItems, ingameGUI, particleLayer);
    placeItemHandler = new PlaceItemHandler(id, profile, placeItems, cursorManager, particleLayer);
    popupItemHandler = new PopupItemHandler(id, profile, popupItems, cursorManager);
    differenceHandler = new DifferenceHandler(id, root, profile, differences, particleLayer);
    barrelHandler = new BarrelHandler(id, profile, barrels, cursorManager);
}

void Level::connectHandlers()
{
    connect(root, &Widget::released, cursorManager, &CursorManager::clearUseItem);
    if (!profile)
        return;
    connect(this, &Level::useItemActivated, placeItemHandler, &PlaceItemHandler::useItemActivated);
    connect(this, &Level::useItemActivated, barrelHandler, &BarrelHandler::useItemActivated);
    connect(this, &Level::levelDone, doorHandler, &DoorHandler::levelDone);
    connect(itemHandler, &ItemHandler::itemFound, this, &Level::setCheckInactiveItems);
    connect(takeItemHandler, &TakeItemHandler::itemTaken, this, &Level::setCheckInactiveItems);
    connect(popupItemHandler, &PopupItemHandler::showPopupBackground, this, &Level::showPopupBackground);
    connect(popupItemHandler, &PopupItemHandler::showPopupBackground, differenceHandler,
            &DifferenceHandler::showPopupBackground);
    connect(differenceHandler, &DifferenceHandler::closePopupBackground, this, &Level::closePopupBackground);
}

void Level::buildScriptHandler()
{
    if (profile)
        scriptHandler = new ScriptHandler(this, root, profile, doorHandler);
}

// Whatever may let a story script start asks the script handler to check, and the results of
// finished scripts reach the handlers of their objects.
void Level::connectScriptHandler()
{
    if (!scriptHandler)
        return;
    connect(itemHandler, &ItemHandler::itemFound, scriptHandler, &ScriptHandler::setScriptsNeedChecking);
    connect(placeItemHandler, &PlaceItemHandler::itemPlaced, scriptHandler, &ScriptHandler::setScriptsNeedChecking);
    connect(takeItemHandler, &TakeItemHandler::itemTaken, scriptHandler, &ScriptHandler::setScriptsNeedChecking);
    connect(differenceHandler, &DifferenceHandler::scriptsNeedChecking, scriptHandler,
            &ScriptHandler::setScriptsNeedChecking);
    connect(barrelHandler, &BarrelHandler::barrelSmashed, scriptHandler, &ScriptHandler::setScriptsNeedChecking);
    connect(scriptHandler, &ScriptHandler::doorOpened, doorHandler, &DoorHandler::doorOpened);
    connect(scriptHandler, &ScriptHandler::makeClickable, levelObjectHandler, &LevelObjectHandler::makeClickable);
    connect(scriptHandler, &ScriptHandler::makeUnclickable, levelObjectHandler,
            &LevelObjectHandler::makeUnclickable);
    connect(scriptHandler, &ScriptHandler::makeClickable, ingameGUI, &IngameGUI::updateCategoryLabels);
    connect(scriptHandler, &ScriptHandler::popupItemOpened, popupItemHandler, &PopupItemHandler::popupItemOpened);
    connect(scriptHandler, &ScriptHandler::popupItemClosed, popupItemHandler, &PopupItemHandler::popupItemClosed);
}

// The scrolling and the hint handler, which points into the scene the handlers have set up.
void Level::buildInterface()
{
    parallax = new Parallax(root, backgrounds);
    if (!profile)
        return;
    hintHandler = new HintHandler(this, profile, parallax, differenceHandler, particleLayer);
    edgeGlow = new EdgeGlow(root, objects, hintHandler);
}

// Progress in the scene restarts the hint handler's nothing-left countdown; the scrolling
// pauses while a popup background shows.
void Level::connectInterface()
{
    if (!profile)
        return;
    connect(itemHandler, &ItemHandler::itemFound, hintHandler, &HintHandler::checkNothingLeftNow);
    connect(placeItemHandler, &PlaceItemHandler::itemPlaced, hintHandler, &HintHandler::checkNothingLeftNow);
    connect(takeItemHandler, &TakeItemHandler::itemTaken, hintHandler, &HintHandler::checkNothingLeftNow);
    connect(popupItemHandler, &PopupItemHandler::showPopupBackground, parallax, &Parallax::showPopupBackground);
    connect(barrelHandler, &BarrelHandler::barrelSmashed, hintHandler, &HintHandler::checkNothingLeftNow);
    connect(hintHandler, &HintHandler::hintsChanged, ingameGUI, &IngameGUI::updateHints);
    connect(ingameGUI, &IngameGUI::hintSelected, hintHandler, &HintHandler::hintSelected);
    connectPanel();
}

// The panel follows completion, clickability, the door under the pointer and the use items;
// asking for a hint drops the held use item.
void Level::connectPanel()
{
    connect(this, &Level::levelDone, ingameGUI, &IngameGUI::showCompleteLabel);
    connect(levelObjectHandler, &LevelObjectHandler::objectClickabilityChanged, ingameGUI,
            &IngameGUI::updateCategoryLabels);
    connect(doorHandler, &DoorHandler::mouseEnteredDoor, ingameGUI, &IngameGUI::updateLevelThumb);
    connect(doorHandler, &DoorHandler::mouseExitedDoor, ingameGUI, &IngameGUI::updateLevelThumb);
    connect(placeItemHandler, &PlaceItemHandler::itemPlaced, ingameGUI, &IngameGUI::updateUseItems);
    connect(barrelHandler, &BarrelHandler::barrelSmashed, ingameGUI, &IngameGUI::updateUseItems);
    connect(ingameGUI, &IngameGUI::hintSelected, cursorManager, &CursorManager::clearUseItem);
}

void Level::updateInterface(float deltaTime)
{
    edgeGlow->update(deltaTime);
    ingameGUI->update(deltaTime);
}

void Level::deleteInterface()
{
    delete hintHandler;
    delete edgeGlow;
    delete parallax;
}

// Two scenes hold a puzzle: the combination lock of the study and the final battle of the hall.
void Level::buildPuzzles()
{
    if (!profile)
        return;
    if (id == QLatin1String("level_1_2")) {
        comboLock = new ComboLock(root, profile, hintHandler);
        // The opened lock is a story requirement.
        connect(comboLock, &ComboLock::complete, scriptHandler, &ScriptHandler::setScriptsNeedChecking);
    } else if (id == QLatin1String("level_12_1")) {
        finalBattle = new FinalBattle(root, profile, hintHandler, particleLayer);
        connect(ingameGUI, &IngameGUI::hintSelected, finalBattle, &FinalBattle::hintSelected);
        connect(finalBattle, &FinalBattle::hintsChanged, ingameGUI, &IngameGUI::updateHints);
    }
}

void Level::deletePuzzles()
{
    delete comboLock;
    comboLock = nullptr;
    delete finalBattle;
    finalBattle = nullptr;
}

void Level::updatePuzzles(float deltaTime)
{
    if (comboLock)
        comboLock->update(deltaTime);
    if (finalBattle)
        finalBattle->update(deltaTime);
}

// A shown popup background starts the scene's puzzle; closing them all ends the puzzle's hold on
// the hint handler.
void Level::tellPuzzles(const QString& backgroundId)
{
    if (backgroundId.isEmpty()) {
        if (comboLock)
            comboLock->popupClosed();
        if (finalBattle)
            finalBattle->popupClosed();
        return;
    }
    if (comboLock)
        comboLock->popupShown();
    if (finalBattle)
        finalBattle->startBattle();
}

void Level::startInterface()
{
    ingameGUI->shuffleCategories();
    ingameGUI->startLevelNameScript();
    ingameGUI->updateCategoryLabels();
    ingameGUI->updateHints();
    ingameGUI->updateLevelThumb(id, true);
}

void Level::update(float deltaTime)
{
    if (stopped || !isPlayable())
        return;
    updateHandlers(deltaTime);
    updatePendingDialog();
    checkCompletion();
    if (checkInactiveItems) {
        checkInactiveItems = false;
        if (allItemsFoundAndTaken())
            activateTakenUseItems();
    }
}

void Level::updateHandlers(float deltaTime)
{
    updatePuzzles(deltaTime);
    doorHandler->update(deltaTime);
    parallax->update(deltaTime);
    scriptHandler->update(deltaTime);
    cursorManager->update();
    hintHandler->update(deltaTime);
    differenceHandler->update();
    popupItemHandler->update(deltaTime);
    updateInterface(deltaTime);
}

// A story dialog that a click hid is recorded as shown and deleted, the scripts waiting for it
// are checked, and the next queued dialog shows.
void Level::updatePendingDialog()
{
    closeDialogWithoutButtonOnEscape();
    if (!pendingDialog || pendingDialog->isVisible())
        return;
    if (Widget* widget = pendingDialog->getWidget())
        profile->addDialogShown(widget->getId());
    delete pendingDialog;
    pendingDialog = nullptr;
    scriptHandler->setScriptsNeedChecking();
    showNextQueuedDialog();
}

// Shows the first queued dialog that can show; ids seen meanwhile are dropped.
void Level::showNextQueuedDialog()
{
    while (!pendingDialog && !dialogQueue.isEmpty())
        showDialog(dialogQueue.takeFirst());
}

// A scene is celebrated once per player, in the first update in which every handler is done.
void Level::checkCompletion()
{
    if (celebrated || profile->completeParticlePlayed(id) || !isComplete())
        return;
    // The flag also holds for a player without a record of this scene, whose profile keeps
    // no mark.
    celebrated = true;
    if (ParticleSystem* effect = startEffect(QStringLiteral("complete_scene")))
        connect(effect, &ParticleSystem::systemDead, scriptHandler, &ScriptHandler::setScriptsNeedChecking);
    profile->setCompleteParticlePlayed(id, true);
    SoundManager::playSoundEffect(QStringLiteral("level_victory"), 0.0f);
    emit levelDone();
}

// Whether the scene's items are all found and taken while a use item of its take items is still
// taken but not usable: the player left before the update that would have made it usable, so
// the first update does it now, or its place items would wait for ever.
bool Level::hasUseItemsToActivate() const
{
    if (!allItemsFoundAndTaken())
        return false;
    for (const TakeItem* takeItem : takeItems)
        if (profile->useItemState(takeItem->getUseItemId()) == USE_ITEM_TAKEN_INACTIVE)
            return true;
    return false;
}

// Every taken use item of the scene's take items becomes usable, and the inventory shows it.
void Level::activateTakenUseItems()
{
    for (TakeItem* takeItem : takeItems) {
        const QString useItemId = takeItem->getUseItemId();
        if (profile->useItemState(useItemId) != USE_ITEM_TAKEN_INACTIVE)
            continue;
        profile->setUseItemState(useItemId, USE_ITEM_TAKEN_ACTIVE);
        emit useItemActivated(useItemId);
    }
    ingameGUI->updateUseItems();
    startEffect(QStringLiteral("inventory_starburst"));
}

// Hands a new effect at its default position to the scene's particle layer, which owns it;
// null without a layer.
ParticleSystem* Level::startEffect(const QString& effectId)
{
    if (!particleLayer)
        return nullptr;
    auto* effect = new ParticleSystem(effectId);
    particleLayer->addParticleSystem(effect);
    return effect;
}

bool Level::hasScene() const
{
    return root != nullptr;
}

// The handlers exist only for a scene with a tree and a player.
bool Level::isPlayable() const
{
    return root != nullptr && profile != nullptr;
}

LevelEntry* Level::getLevelEntry() const
{
    return levelEntry;
}

const QList<Item*>& Level::getItems() const
{
    return items;
}

const QList<TakeItem*>& Level::getTakeItems() const
{
    return takeItems;
}

const QList<PlaceItem*>& Level::getPlaceItems() const
{
    return placeItems;
}

const QList<PopupItem*>& Level::getPopupItems() const
{
    return popupItems;
}

const QList<Difference*>& Level::getDifferences() const
{
    return differences;
}

const QList<Door*>& Level::getDoors() const
{
    return doors;
}

const QList<Barrel*>& Level::getBarrels() const
{
    return barrels;
}

QStringList Level::getPopupIds() const
{
    return popupOrder;
}

Widget* Level::getPopup(const QString& widgetId) const
{
    return popups.value(widgetId, nullptr);
}

const QList<Widget*>& Level::getBackgrounds() const
{
    return backgrounds;
}

bool Level::isComplete() const
{
    if (!isPlayable())
        return false;
    return doorHandler->allDoorsOpen() && itemHandler->allItemsFound()
           && differenceHandler->allDifferencesFound() && barrelHandler->allBarrelsSmashed()
           && takeItemHandler->allItemsTaken() && placeItemHandler->allItemsPlaced();
}

bool Level::allItemsFoundAndTaken() const
{
    return isPlayable() && itemHandler->allItemsFound() && takeItemHandler->allItemsTaken();
}

void Level::setStopped(bool value)
{
    stopped = value;
}

bool Level::isStopped() const
{
    return stopped;
}

void Level::showDialog(const QString& dialogId)
{
    if (!isPlayable() || profile->hasDialogShown(dialogId) || isDialogPendingOrQueued(dialogId))
        return;
    if (pendingDialog)
        dialogQueue.append(dialogId);
    else
        openDialog(dialogId);
}

bool Level::isDialogPendingOrQueued(const QString& dialogId) const
{
    const Widget* widget = pendingDialog ? pendingDialog->getWidget() : nullptr;
    return (widget && widget->getId() == dialogId) || dialogQueue.contains(dialogId);
}

void Level::openDialog(const QString& dialogId)
{
    if (!GUIManager::getDefinition(dialogId)) {
        warnLevel(QStringLiteral("Level: no widget definition for the dialog %1").arg(dialogId));
        return;
    }
    pendingDialog = new ButtonDialog(dialogId, dialogLayer);
    pendingDialog->setClickSound(QStringLiteral("default_menu_click"));
    pendingDialog->setHideOnClick(true);
    pendingDialog->show();
    if (!pendingDialog->hasButtons())
        letThePlayerOutOfDialog();
}

// A click on the dialog's board, or on a part of it that lets clicks through, closes it as its
// button would have; Escape does in the update.
void Level::letThePlayerOutOfDialog()
{
    Widget* board = pendingDialog->getWidget();
    if (!board)
        return;
    const WidgetDefinition* definition = GUIManager::getDefinition(board->getId());
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1: story dialog \"%2\" has no Button; a click on it or "
                                      "Escape closes it")
                           .arg(definition ? definition->getSourceFile() : QString(),
                                board->getId()));
    ButtonDialog* dialog = pendingDialog;
    connect(board, &Widget::released, dialog, [dialog] { dialog->clickedInternal(0); });
}

bool Level::isDialogWithoutButtonShown() const
{
    return pendingDialog && pendingDialog->isVisible() && !pendingDialog->hasButtons();
}

void Level::closeDialogWithoutButtonOnEscape()
{
    if (isDialogWithoutButtonShown() && GUIManager::wasKeyPressed(Qt::Key_Escape))
        pendingDialog->clickedInternal(0);
}

ButtonDialog* Level::getPendingDialog() const
{
    return pendingDialog;
}

Widget* Level::getRoot() const
{
    return root;
}

CursorManager* Level::getCursorManager() const
{
    return cursorManager;
}

DoorHandler* Level::getDoorHandler() const
{
    return doorHandler;
}

DifferenceHandler* Level::getDifferenceHandler() const
{
    return differenceHandler;
}

IngameGUI* Level::getIngameGUI() const
{
    return ingameGUI;
}

ScriptHandler* Level::getScriptHandler() const
{
    return scriptHandler;
}

HintHandler* Level::getHintHandler() const
{
    return hintHandler;
}

ComboLock* Level::getComboLock() const
{
    return comboLock;
}

FinalBattle* Level::getFinalBattle() const
{
    return finalBattle;
}

Parallax* Level::getParallax() const
{
    return parallax;
}

EdgeGlow* Level::getEdgeGlow() const
{
    return edgeGlow;
}

void Level::visit(Widget* widget, int)
{
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    auto* object = qobject_cast<LevelObject*>(widget);
    if (!object || !fileLevelObject(object, className))
        fileByName(widget);
}

void Level::visitConst(const Widget*, int)
{
}

// Appends a level object to the list of its kind, then to the list of all objects; false for
// a class of no kind (a blank), which is filed by its id instead.
bool Level::fileLevelObject(LevelObject* object, const QString& className)
{
    if (className == QLatin1String("Door"))
        doors.append(static_cast<Door*>(object));
    else if (className == QLatin1String("Item"))
        items.append(static_cast<Item*>(object));
    else if (className == QLatin1String("TakeItem"))
        takeItems.append(static_cast<TakeItem*>(object));
    else if (className == QLatin1String("PlaceItem"))
        placeItems.append(static_cast<PlaceItem*>(object));
    else if (className == QLatin1String("PopupItem"))
        popupItems.append(static_cast<PopupItem*>(object));
    else if (className == QLatin1String("Difference"))
        differences.append(static_cast<Difference*>(object));
    else if (className == QLatin1String("Barrel"))
        barrels.append(static_cast<Barrel*>(object));
    else
        return false;
    objects.append(object);
    return true;
}

// Files a widget that is no level object by its id.
void Level::fileByName(Widget* widget)
{
    const QString widgetId = widget->getId();
    const auto enterPopup = [this, widget, &widgetId] {
        if (!popups.contains(widgetId))
            popupOrder.append(widgetId);
        popups.insert(widgetId, widget);
    };
    if (widgetId.startsWith(id + QStringLiteral("_background_popup_"))) {
        if (widgetId.endsWith(QStringLiteral("_close_button")))
            connect(widget, SIGNAL(clicked(int)), this, SLOT(closePopupBackground()));
        else if (!widgetId.endsWith(QStringLiteral("_extra_widgets")))
            enterPopup();
    } else if (widgetId.startsWith(id + QStringLiteral("_background_difference_"))) {
        enterPopup();
    } else if (widgetId.startsWith(id + QStringLiteral("_background_"))) {
        backgrounds.append(widget);
    }
}

void Level::showPopupBackground(QString backgroundId)
{
    setPopupsActive(backgroundId);
    if (ingameGUI)
        ingameGUI->setCategoryLabelsDirty(true);
    tellPuzzles(backgroundId);
    if (scriptHandler)
        scriptHandler->setScriptsNeedChecking();
}

// Deactivates every popup but the requested one first, and activates the requested one last,
// so that popups nested inside it (deactivated on the way) end in the state it gives them.
void Level::setPopupsActive(const QString& backgroundId)
{
    for (const QString& popupId : popupOrder)
        if (popupId != backgroundId)
            popups.value(popupId)->setActive(false);
    if (Widget* requested = popups.value(backgroundId, nullptr))
        requested->setActive(true);
}

void Level::closePopupBackground()
{
    if (!root)
        return;
    SoundManager::playSoundEffect(QStringLiteral("default_menu_click"), 0.0f);
    showPopupBackground(QString());
    parallax->showPopupBackground(QString());
    if (differenceHandler)
        differenceHandler->hidePopup();
    for (PopupItem* popupItem : popupItems)
        popupItem->updateHovered();
    for (Door* door : doors)
        door->updateHovered();
    ingameGUI->setCategoryLabelsDirty(true);
}

void Level::setCheckInactiveItems()
{
    checkInactiveItems = true;
}
