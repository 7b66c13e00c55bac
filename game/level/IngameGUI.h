#pragma once

#include "engine/gui/WidgetVisitor.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class Button;
class CursorManager;
class DynamicLabel;
class IngameMenuDialog;
class InventoryHandler;
class ItemCategory;
class JournalDialog;
class Level;
class MapDialog;
class Panel;
class PlayerProfile;
class Script;
class StaticLabel;
class TextureProgressBar;
class Widget;

// The heads-up panel "gui_full" of a level: the level's name, the buttons of the in-game menu,
// the world map, the journal and the hint with the hint's recharge progress, the thumbnail of
// the level behind the door under the pointer, the strip of usable use items, the item
// categories still to find with their counts, and the level-complete label. The level is
// paused while the map, the in-game menu or the journal is open. Parts of the panel that the
// level's widget files leave out are skipped.
class IngameGUI : public QObject, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    // One entry of the category list: a category of the level and how many of its objects
    // are still to find or take.
    struct CategoryCount
    {
        ItemCategory* category = nullptr;
        int count = 0;
    };

    // The interface of the panel "gui_full" below levelRoot. Makes the map, in-game menu and
    // journal dialogs, wires the panel's buttons, collects the category labels and fills the
    // use-item strip. Without the panel (or a null root) only the category counts work.
    IngameGUI(Widget* levelRoot, PlayerProfile* profile, Level* level,
              CursorManager* cursorManager);
    // Deletes the use-item strip's handler, the three dialogs and the level-name script.
    ~IngameGUI() override;

    // Rebuilds dirty category labels, opens the in-game menu on Escape (unless the level shows
    // a story dialog without a button, which that Escape closes) and runs the level-name script
    // until it is done.
    void update(float deltaTime);

    // Adds n to the category's count, appending {category, n} when the category has no entry
    // yet. A null category is ignored.
    void addCategoryCount(ItemCategory* category, int n);

    // Takes one from the category's count unless the count is 0 or the category has no
    // entry. A null category is ignored.
    void decreaseCategoryCount(ItemCategory* category);

    // Puts the categories in an order that is the same on every visit of the level: seeds
    // the C random generator from the hash of the first category's id, then makes 20 swaps of
    // two entries drawn with rand(). An empty list is left alone and draws nothing.
    void shuffleCategories();

    // Shows the level's name (the string of the level id) in "gui_level_name" and starts
    // "scripts/level_name.js" on it, which sees the label as "widget" and the level's
    // completion as "levelDone".
    void startLevelNameScript();

    // Asks the next update to rebuild the category labels.
    void setCategoryLabelsDirty(bool dirty);
    bool areCategoryLabelsDirty() const;

    // The categories with their counts, in display order.
    const QVector<CategoryCount>& getCategoryCounts() const;
    // The labels below "item_list", in tree order: entry i shows in text label i and count
    // label i.
    const QList<StaticLabel*>& getTextLabels() const;
    const QList<DynamicLabel*>& getCountLabels() const;

    // The panel, its use-item strip, its dialogs and the running level-name script (null when
    // absent or done).
    Widget* getPanel() const;
    InventoryHandler* getInventory() const;
    MapDialog* getMapDialog() const;
    IngameMenuDialog* getIngameMenu() const;
    JournalDialog* getJournal() const;
    Script* getLevelNameScript() const;

    // Collects the labels below "item_list".
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

public slots:
    // Shows each category's string and count by how many are left and whether one of its
    // objects can be clicked now; nothing once every item is found and every take item taken.
    void updateCategoryLabels();
    // Hands the player's usable use items to the strip.
    void updateUseItems();
    // Shows the recharge progress; the hint button is active exactly while a hint is left.
    void updateHints();
    // Shows "level_complete_label".
    void showCompleteLabel();
    // Previews the level of the id (the current one for an empty id) with its locked or
    // unvisited badge.
    void updateLevelThumb(QString levelId, bool open);
    // Each opens its dialog and pauses the level and the cursor.
    void openMap();
    void openIngameMenu();
    void openJournal();
    // The map's buttons: id 1 closes it and resumes the level; others do nothing.
    void closeMap(int id);
    // Resumes the level and the cursor.
    void unpause();

signals:
    // The hint button was clicked.
    void hintSelected();

private:
    // The entry of the category, or null when it has none.
    CategoryCount* findCount(ItemCategory* category);
    void makeDialogs();
    void connectButtons();
    void findPanelWidgets();
    void connectPanelButton(const QString& buttonId, const char* member);
    void pauseFor(const QString& buttonId);
    void showCategory(int index, const CategoryCount& entry);
    bool isCategoryActive(const ItemCategory* category) const;
    void updateLevelNameScript(float deltaTime);
    template <typename T>
    T* panelWidget(const QString& widgetId) const;

    Widget* panel = nullptr;
    PlayerProfile* profile;
    Level* level;
    CursorManager* cursorManager;
    InventoryHandler* inventory = nullptr;
    MapDialog* mapDialog = nullptr;
    IngameMenuDialog* ingameMenu = nullptr;
    Button* hintButton = nullptr;
    TextureProgressBar* hintProgress = nullptr;
    bool labelsDirty = false;
    JournalDialog* journal = nullptr;
    Script* levelNameScript = nullptr;
    Panel* levelThumb = nullptr;
    Widget* lockedBadge = nullptr;
    Widget* unvisitedBadge = nullptr;
    QVector<CategoryCount> categoryCounts;
    QList<StaticLabel*> textLabels;
    QList<DynamicLabel*> countLabels;
};
