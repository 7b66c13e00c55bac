/*
 * Drives the panel shown during a level: its buttons, category list, inventory, hint meter and
 * level thumbnail. The constructor looks up the panel, makes the dialogs and gathers the labels;
 * without a panel it stops early, so later calls test their pointers before use. Category counts
 * change at once, but the labels follow in the next update after they have been marked dirty.
 * Opening a dialog by its button stops the level and blocks the cursor, and closing it undoes both
 * through unpause().
 */
#include "game/level/IngameGUI.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/gui/Button.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/Panel.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/TextureProgressBar.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "engine/render/Sprite.h"
#include "engine/script/Script.h"
#include "game/content/ContentEnums.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelEntry.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/IngameMenuDialog.h"
#include "game/flow/JournalDialog.h"
#include "game/flow/MapDialog.h"
#include "game/level/CursorManager.h"
#include "game/level/InventoryHandler.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/TakeItem.h"

#include <QHash>
#include <QScriptValue>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Swaps made by one shuffle of the category list.
constexpr int shuffleRounds = 20;
const int dialogLayer = 10;
// The same value as Qt::Key_Escape.
const int escapeKey = 0x01000000;
// The count of a category whose objects can be clicked now, and of one whose cannot.
const Float4 activeCountColor{20.0f / 255.0f, 87.0f / 255.0f, 167.0f / 255.0f, 1.0f};
const Float4 inactiveCountColor{75.0f / 255.0f, 75.0f / 255.0f, 75.0f / 255.0f, 1.0f};

// The file and line logged are those of this helper, the same for each warning, so the message
// itself has to say what went wrong and where.
void warnInterface(const QString& message)
{
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__, message);
}

// A template because items and take items come in lists of different pointer types; an object
// counts only when it is both enabled and clickable.
template <typename Object>
bool anyClickableOfCategory(const QList<Object*>& objects, const QString& categoryId)
{
    for (const Object* object : objects)
        if (object->getCategoryId() == categoryId && object->isEnabled() && object->isClickable())
            return true;
    return false;
}

} // namespace

IngameGUI::IngameGUI(Widget* levelRoot, PlayerProfile* profile, Level* level,
                     CursorManager* cursorManager)
    : panel(levelRoot ? levelRoot->findWidget(QStringLiteral("gui_full")) : nullptr)
    , profile(profile)
    , level(level)
    , cursorManager(cursorManager)
{
    if (!panel) {
        if (levelRoot)
            warnInterface(QStringLiteral("IngameGUI: the level %1 has no panel gui_full").arg(levelRoot->getId()));
        // Nothing below can work without the panel: no dialog, inventory or label list is made,
        // and no button is connected.
        return;
    }
    makeDialogs();
    connectButtons();
    findPanelWidgets();
    // The inventory starts with the use items already taken but not yet used up, or empty when
    // there is no profile.
    inventory = new InventoryHandler(panel->findWidget(QStringLiteral("use_object_thumbs")), cursorManager,
                                     profile ? profile->useItemsInState(USE_ITEM_TAKEN_ACTIVE) : QStringList());
    // The walk hands the widgets below item_list to visit(), which fills the two label lists that
    // updateCategoryLabels() relies on.
    WidgetTreeWalker(this).walk(panel->findWidget(QStringLiteral("item_list")));
    // Stays hidden until showCompleteLabel() turns it on.
    if (Widget* completeLabel = panel->findWidget(QStringLiteral("level_complete_label")))
        completeLabel->setActive(false);
    // A release on the common part of the panel puts a held use item back.
    if (Widget* common = panel->findWidget(QStringLiteral("gui_common")); common && cursorManager)
        connect(common, &Widget::released, cursorManager, &CursorManager::clearUseItem);
}

IngameGUI::~IngameGUI()
{
    delete inventory;
    delete mapDialog;
    delete ingameMenu;
    delete journal;
    delete levelNameScript;
}

void IngameGUI::makeDialogs()
{
    mapDialog = new MapDialog(QStringLiteral("map_window"), dialogLayer);
    mapDialog->setClickSound(QStringLiteral("default_menu_click"));
    connect(mapDialog, &ButtonDialog::buttonClicked, this, &IngameGUI::closeMap);
    ingameMenu = new IngameMenuDialog();
    connect(ingameMenu, &IngameMenuDialog::close, this, &IngameGUI::unpause);
    journal = new JournalDialog();
    connect(journal, &JournalDialog::close, this, &IngameGUI::unpause);
}

void IngameGUI::connectButtons()
{
    connectPanelButton(QStringLiteral("gui_button_menu"), SLOT(openIngameMenu()));
    connectPanelButton(QStringLiteral("gui_button_map"), SLOT(openMap()));
    connectPanelButton(QStringLiteral("gui_button_readings"), SLOT(openJournal()));
    connectPanelButton(QStringLiteral("gui_button_usehint"), SIGNAL(hintSelected()));
}

// Takes the text made by SLOT() or SIGNAL(), so a button can either call a slot or pass its click
// on as a signal, as the hint button does. Such names are resolved at run time: a misspelt member
// still compiles and only fails to connect.
void IngameGUI::connectPanelButton(const QString& buttonId, const char* member)
{
    if (Widget* button = panel->findWidget(buttonId))
        connect(button, SIGNAL(clicked(int)), this, member);
    else
        warnInterface(QStringLiteral("IngameGUI: the panel has no %1").arg(buttonId));
}

// Gives null both for a missing widget and for one of another type, so callers need a single test.
template <typename T>
T* IngameGUI::panelWidget(const QString& widgetId) const
{
    return qobject_cast<T*>(panel->findWidget(widgetId));
}

void IngameGUI::findPanelWidgets()
{
    hintButton = panelWidget<Button>(QStringLiteral("gui_button_usehint"));
    hintProgress = panelWidget<TextureProgressBar>(QStringLiteral("gui_note_progress"));
    levelThumb = panelWidget<Panel>(QStringLiteral("gui_level_thumb"));
    lockedBadge = panel->findWidget(QStringLiteral("gui_locked_thumb"));
    unvisitedBadge = panel->findWidget(QStringLiteral("gui_unvisited_thumb"));
}

void IngameGUI::update(float deltaTime)
{
    // However many changes a frame brings, the labels are rebuilt once, here.
    if (labelsDirty)
        updateCategoryLabels();
    // Escape shows the menu only; the menu's own close resumes a level that was not paused.
    // Over a story dialog without a button, Escape is the dialog's: it closes it.
    if (ingameMenu && GUIManager::wasKeyPressed(escapeKey) && !ingameMenu->isVisible()
        && !(level && level->isDialogWithoutButtonShown()))
        ingameMenu->show();
    updateLevelNameScript(deltaTime);
}

void IngameGUI::updateLevelNameScript(float deltaTime)
{
    if (!levelNameScript)
        return;
    levelNameScript->update(deltaTime);
    // A finished script is dropped at once, and the null pointer makes later frames skip this
    // method.
    if (levelNameScript->isDone()) {
        delete levelNameScript;
        levelNameScript = nullptr;
    }
}

void IngameGUI::startLevelNameScript()
{
    auto* name = panel ? panelWidget<StaticLabel>(QStringLiteral("gui_level_name")) : nullptr;
    if (!name || !level || !level->getLevelEntry())
        return;
    name->setString(level->getLevelEntry()->id());
    // A script still running from an earlier start is replaced, so two never move the same label.
    delete levelNameScript;
    levelNameScript = new Script(QStringLiteral("scripts/level_name.js"), true);
    levelNameScript->exposeWidget(name, QStringLiteral("widget"));
    // The script's inputs, the label and this flag, are set before init().
    levelNameScript->setGlobal(QScriptValue(level->isComplete()), QStringLiteral("levelDone"));
    levelNameScript->init();
}

// Categories are matched by pointer. Adding 2 and later 3 for the same category leaves one entry
// with the count 5; a new category goes to the end of the list. The labels are not marked dirty
// here.
void IngameGUI::addCategoryCount(ItemCategory* category, int n)
{
    if (!category)
        return;
    if (CategoryCount* entry = findCount(category))
        entry->count += n;
    else
        categoryCounts.append({category, n});
}

// The count stops at 0 and the entry stays in the list, so its row can show the category's zero
// text. An unknown or null category changes nothing.
void IngameGUI::decreaseCategoryCount(ItemCategory* category)
{
    CategoryCount* entry = category ? findCount(category) : nullptr;
    if (entry && entry->count > 0)
        --entry->count;
}

void IngameGUI::shuffleCategories()
{
    if (categoryCounts.isEmpty())
        return;
    // Seeding with the first category's id makes the order repeatable: the same entries added in
    // the same order are shuffled alike each time. It also reseeds rand() for the whole program.
    srand(qHash(categoryCounts.first().category->id()));
    const int size = categoryCounts.size();
    for (int round = 0; round < shuffleRounds; ++round) {
        const int i = rand() % size;
        const int j = rand() % size;
        std::swap(categoryCounts[i], categoryCounts[j]);
    }
}

// Entries without a pair of labels are not shown.
void IngameGUI::updateCategoryLabels()
{
    const bool allDone = level && level->allItemsFoundAndTaken();
    // Row i needs both a text label and a count label. With 6 categories, 5 text labels and 4
    // count labels, only the first 4 categories are shown and the warning reports 4 of 6.
    const int shownEntries = std::min({int(categoryCounts.size()), int(textLabels.size()), int(countLabels.size())});
    // Without a panel there are no labels at all, and the constructor has dealt with that case, so
    // no warning is given.
    if (panel && shownEntries < categoryCounts.size())
        warnInterface(QStringLiteral("IngameGUI: item_list has labels for %1 of %2 categories")
                 .arg(shownEntries)
                 .arg(categoryCounts.size()));
    for (int i = 0; i < shownEntries; ++i) {
        // Once everything is found and taken the rows disappear instead of showing zero texts.
        if (allDone) {
            textLabels.at(i)->setActive(false);
            countLabels.at(i)->setActive(false);
        } else {
            showCategory(i, categoryCounts.at(i));
        }
    }
    labelsDirty = false;
}

// The texts for none and one stand without a number, so the count label shows only from 2 upwards.
// An active category with 3 objects left gets its active plural text and a blue "3"; with 1 left,
// the active singular text alone.
void IngameGUI::showCategory(int index, const CategoryCount& entry)
{
    StaticLabel* text = textLabels.at(index);
    DynamicLabel* count = countLabels.at(index);
    const ItemCategory* category = entry.category;
    const bool active = isCategoryActive(category);
    // Set even when the label is about to be hidden, so it holds no outdated number.
    count->setText(QString::number(entry.count));
    if (entry.count == 0) {
        text->setString(category->zeroCount());
        count->setActive(false);
    } else if (entry.count == 1) {
        text->setString(active ? category->oneCountActive() : category->oneCountInactive());
        count->setActive(false);
    } else {
        text->setString(active ? category->moreCountActive() : category->moreCountInactive());
        count->setColor(active ? activeCountColor : inactiveCountColor);
        count->setActive(true);
    }
}

// A category is active when one of its hidden items, or else one of its take items, can be
// clicked now.
bool IngameGUI::isCategoryActive(const ItemCategory* category) const
{
    return level
           && (anyClickableOfCategory(level->getItems(), category->id())
               || anyClickableOfCategory(level->getTakeItems(), category->id()));
}

void IngameGUI::updateUseItems()
{
    if (inventory && profile)
        inventory->setUseItems(profile->useItemsInState(USE_ITEM_TAKEN_ACTIVE));
}

void IngameGUI::updateHints()
{
    if (!profile)
        return;
    // The progress towards the next hint, which grows while the player has none.
    if (hintProgress)
        hintProgress->setProgress(profile->partialHintPercentage());
    if (hintButton)
        hintButton->setActive(profile->hints() != 0);
}

void IngameGUI::showCompleteLabel()
{
    if (Widget* completeLabel = panel ? panel->findWidget(QStringLiteral("level_complete_label")) : nullptr)
        completeLabel->setActive(true);
}

// An empty id stands for the level being played. For another level at most one badge shows: the
// locked one if it is not open, the unvisited one if it is open but was never entered.
void IngameGUI::updateLevelThumb(QString levelId, bool open)
{
    // Must be read before the next step fills in the id, or the current level would look like
    // another one and could get a badge.
    const bool current = levelId.isEmpty();
    if (current && level && level->getLevelEntry())
        levelId = level->getLevelEntry()->id();
    if (levelThumb)
        levelThumb->setSprite(new Sprite(levelId + QStringLiteral("_gui_thumb")));
    if (lockedBadge)
        lockedBadge->setActive(!current && !open);
    if (unvisitedBadge)
        unvisitedBadge->setActive(!current && open && profile && !profile->levelEntered(levelId));
}

void IngameGUI::openMap()
{
    if (!mapDialog)
        return;
    pauseFor(QStringLiteral("gui_button_map"));
    mapDialog->show();
}

void IngameGUI::openIngameMenu()
{
    if (!ingameMenu)
        return;
    pauseFor(QStringLiteral("gui_button_menu"));
    ingameMenu->show();
}

void IngameGUI::openJournal()
{
    // A journal that cannot show (no summary for the player's world) leaves the level running.
    if (!journal || !journal->showJournal())
        return;
    pauseFor(QStringLiteral("gui_button_readings"));
}

// Drops the held use item, blocks the cursor and stops the level before a dialog opens.
void IngameGUI::pauseFor(const QString& buttonId)
{
    if (cursorManager) {
        cursorManager->clearUseItem();
        cursorManager->setBlocked(true);
    }
    if (level)
        level->setStopped(true);
    SoundManager::playSoundEffect(QStringLiteral("default_menu_click"), 0.0f);
    if (auto* button = panel ? panelWidget<Button>(buttonId) : nullptr)
        button->setState(0);
}

// Only the button with id 1 closes the map; a click with another id leaves it open and the level
// stopped.
void IngameGUI::closeMap(int id)
{
    if (id != 1 || !mapDialog)
        return;
    mapDialog->hide();
    unpause();
}

// Pauses are not counted: a single call resumes the level and frees the cursor, however many times
// pauseFor() ran before.
void IngameGUI::unpause()
{
    if (cursorManager)
        cursorManager->setBlocked(false);
    if (level)
        level->setStopped(false);
}

// Needed after a change of counts or of what can be clicked, since neither reaches the labels by
// itself.
void IngameGUI::setCategoryLabelsDirty(bool dirty)
{
    labelsDirty = dirty;
}

bool IngameGUI::areCategoryLabelsDirty() const
{
    return labelsDirty;
}

const QVector<IngameGUI::CategoryCount>& IngameGUI::getCategoryCounts() const
{
    return categoryCounts;
}

const QList<StaticLabel*>& IngameGUI::getTextLabels() const
{
    return textLabels;
}

const QList<DynamicLabel*>& IngameGUI::getCountLabels() const
{
    return countLabels;
}

Widget* IngameGUI::getPanel() const
{
    return panel;
}

InventoryHandler* IngameGUI::getInventory() const
{
    return inventory;
}

MapDialog* IngameGUI::getMapDialog() const
{
    return mapDialog;
}

IngameMenuDialog* IngameGUI::getIngameMenu() const
{
    return ingameMenu;
}

JournalDialog* IngameGUI::getJournal() const
{
    return journal;
}

Script* IngameGUI::getLevelNameScript() const
{
    return levelNameScript;
}

// The pointer leads into the vector, so use it at once: appending an entry may move the storage
// and leave it dangling.
IngameGUI::CategoryCount* IngameGUI::findCount(ItemCategory* category)
{
    for (CategoryCount& entry : categoryCounts)
        if (entry.category == category)
            return &entry;
    return nullptr;
}

// Compares the exact class name, so a subclass of either label is passed over. The order of the
// visits fixes the rows: the first StaticLabel pairs with the first DynamicLabel, and so on.
void IngameGUI::visit(Widget* widget, int)
{
    const QLatin1String className(widget->metaObject()->className());
    if (className == QLatin1String("StaticLabel"))
        textLabels.append(static_cast<StaticLabel*>(widget));
    else if (className == QLatin1String("DynamicLabel"))
        countLabels.append(static_cast<DynamicLabel*>(widget));
}

// Empty because the labels are gathered through visit(), which gets widgets that can be changed.
void IngameGUI::visitConst(const Widget*, int)
{
}
