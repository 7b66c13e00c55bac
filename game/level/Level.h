#pragma once

#include "engine/gui/WidgetVisitor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class Barrel;
class BarrelHandler;
class ButtonDialog;
class ComboLock;
class CursorManager;
class Difference;
class DifferenceHandler;
class Door;
class DoorHandler;
class EdgeGlow;
class FinalBattle;
class HintHandler;
class IngameGUI;
class Item;
class ItemHandler;
class LevelEntry;
class LevelObject;
class LevelObjectHandler;
class Parallax;
class ParticleLayer;
class ParticleSystem;
class PlaceItem;
class PlaceItemHandler;
class PlayerProfile;
class PopupItem;
class PopupItemHandler;
class ScriptHandler;
class TakeItem;
class TakeItemHandler;
class Widget;

// One playable scene. The level owns the scene's widget tree and one handler per kind of level
// object, wires them together, files the tree into object lists, popup backgrounds and
// background layers, shows and closes popup backgrounds and story dialogs, turns the taken use
// items active once the scene's items are all found, and detects and celebrates completion.
// The game builds it when it enters a level, updates it every frame and deletes it when it
// leaves.
class Level : public QObject, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    // Builds the scene of the entry for the current player and restores every object's state
    // from the player's records. A scene already complete emits levelDone() from here, without
    // effect or sound. When the scene's tree cannot be built (its root widget has no
    // definition), nothing but the sprite caches is made and nothing is recorded for the
    // player: hasScene() is false and the other calls do nothing.
    explicit Level(LevelEntry* entry);
    // Deletes the handlers, the story dialog and the widget tree, then unloads the scene's
    // sprite caches. Nothing is saved here.
    ~Level() override;

    // Advances the handlers, the story dialog and the completion check by one frame; nothing
    // while stopped.
    void update(float deltaTime);

    // Whether the scene's widget tree was built; a level without one has nothing to show.
    bool hasScene() const;

    // The level being played.
    LevelEntry* getLevelEntry() const;

    // The scene's objects of each kind, in tree order.
    const QList<Item*>& getItems() const;
    const QList<TakeItem*>& getTakeItems() const;
    const QList<PlaceItem*>& getPlaceItems() const;
    const QList<PopupItem*>& getPopupItems() const;
    const QList<Difference*>& getDifferences() const;
    const QList<Door*>& getDoors() const;
    const QList<Barrel*>& getBarrels() const;
    // The popup and difference backgrounds by widget id, and the background layers.
    QStringList getPopupIds() const;
    Widget* getPopup(const QString& id) const;
    const QList<Widget*>& getBackgrounds() const;

    // Whether every door, item, difference, barrel, take item and place item is done, asked in
    // that order.
    bool isComplete() const;
    // Whether every hidden item is found and every take item taken.
    bool allItemsFoundAndTaken() const;

    // While stopped the update does nothing; the tree still draws and takes input.
    void setStopped(bool stopped);
    bool isStopped() const;

    // Shows the story dialog of the id unless the player has seen it. While another dialog is
    // pending the id waits in a queue and is shown once the dialogs before it are closed; an id
    // that is pending or queued already is not queued again. An id without a widget definition
    // shows nothing and is not recorded. A click on a button of its tree closes it; a dialog
    // without a button would hold the player for good, so it is reported as a content error
    // (naming its file and id), and a click on it or Escape closes it.
    void showDialog(const QString& dialogId);
    // The story dialog being shown, null when none.
    ButtonDialog* getPendingDialog() const;
    // Whether the story dialog shown is one without a button, which Escape closes: the in-game
    // menu does not open on that Escape.
    bool isDialogWithoutButtonShown() const;

    // The handlers and the root of the scene, for the parts that the level wires.
    Widget* getRoot() const;
    CursorManager* getCursorManager() const;
    DoorHandler* getDoorHandler() const;
    DifferenceHandler* getDifferenceHandler() const;
    IngameGUI* getIngameGUI() const;
    ScriptHandler* getScriptHandler() const;
    HintHandler* getHintHandler() const;
    // The scene's puzzle: the combination lock of "level_1_2" and the final battle of
    // "level_12_1"; null in every other scene.
    ComboLock* getComboLock() const;
    FinalBattle* getFinalBattle() const;
    Parallax* getParallax() const;
    EdgeGlow* getEdgeGlow() const;

    // Files one widget of the tree (see the class comment of the scene's naming in Level.cpp).
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

public slots:
    // Closes the open popup background: a click sound, every popup inactive, the difference
    // overlay hidden, the lock's hold on the hint handler ended and the hover state of popup
    // items and doors brought up to date.
    void closePopupBackground();
    // Activates the popup background of the id and deactivates the others (all of them for an
    // id that names none). A shown popup shows the lock's wheels or (re)starts the battle.
    void showPopupBackground(QString backgroundId);
    // Asks the next update to check whether the taken use items become active.
    void setCheckInactiveItems();

signals:
    // A use item of this scene became active.
    void useItemActivated(QString useItemId);
    // The scene is complete.
    void levelDone();

private:
    void loadSpriteCaches();
    void buildTree();
    void recordVisit();
    bool isPlayable() const;
    void buildHandlers();
    void connectHandlers();
    void startInterface();
    void buildScriptHandler();
    void connectScriptHandler();
    void buildInterface();
    void connectInterface();
    void connectPanel();
    void updateInterface(float deltaTime);
    void deleteInterface();
    void updateHandlers(float deltaTime);
    void buildPuzzles();
    void deletePuzzles();
    void updatePuzzles(float deltaTime);
    void tellPuzzles(const QString& backgroundId);
    void updatePendingDialog();
    void showNextQueuedDialog();
    bool isDialogPendingOrQueued(const QString& dialogId) const;
    void openDialog(const QString& dialogId);
    void letThePlayerOutOfDialog();
    void closeDialogWithoutButtonOnEscape();
    void checkCompletion();
    bool hasUseItemsToActivate() const;
    void activateTakenUseItems();
    ParticleSystem* startEffect(const QString& effectId);
    bool fileLevelObject(LevelObject* object, const QString& className);
    void fileByName(Widget* widget);
    void setPopupsActive(const QString& backgroundId);

    LevelEntry* levelEntry = nullptr;
    PlayerProfile* profile = nullptr;
    QString id;
    Widget* root = nullptr;
    IngameGUI* ingameGUI = nullptr;
    QList<LevelObject*> objects;
    QList<Door*> doors;
    QList<Item*> items;
    QList<TakeItem*> takeItems;
    QList<PlaceItem*> placeItems;
    QList<PopupItem*> popupItems;
    QList<Difference*> differences;
    QList<Barrel*> barrels;
    LevelObjectHandler* levelObjectHandler = nullptr;
    DoorHandler* doorHandler = nullptr;
    ItemHandler* itemHandler = nullptr;
    TakeItemHandler* takeItemHandler = nullptr;
    PlaceItemHandler* placeItemHandler = nullptr;
    PopupItemHandler* popupItemHandler = nullptr;
    DifferenceHandler* differenceHandler = nullptr;
    BarrelHandler* barrelHandler = nullptr;
    CursorManager* cursorManager = nullptr;
    ScriptHandler* scriptHandler = nullptr;
    Parallax* parallax = nullptr;
    HintHandler* hintHandler = nullptr;
    EdgeGlow* edgeGlow = nullptr;
    ComboLock* comboLock = nullptr;
    FinalBattle* finalBattle = nullptr;
    // Popup and difference backgrounds by widget id, and their ids in the order first filed.
    QHash<QString, Widget*> popups;
    QStringList popupOrder;
    QList<Widget*> backgrounds;
    ParticleLayer* particleLayer = nullptr;
    bool stopped = false;
    bool checkInactiveItems = false;
    bool celebrated = false;
    ButtonDialog* pendingDialog = nullptr;
    // Story dialogs asked for while another was pending, in the order asked.
    QStringList dialogQueue;
};
