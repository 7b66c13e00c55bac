// The heads-up panel of the sample levels on the real engine, with the player's records set up
// directly: the category labels, the hint button, the level thumbnail, the level's name, the
// complete label, the dialogs that pause the level, Escape, and a panel the widget files leave
// out or short.
#include "support/SceneItems.h"
#include "support/LevelEngineFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/Panel.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/TextureProgressBar.h"
#include "engine/render/Sprite.h"
#include "engine/script/Script.h"
#include "game/content/GameData.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelEntry.h"
#include "game/content/OptionsStore.h"
#include "game/flow/IngameMenuDialog.h"
#include "game/flow/JournalDialog.h"
#include "game/flow/MapDialog.h"
#include "game/level/CursorManager.h"
#include "game/level/IngameGUI.h"
#include "game/level/Item.h"
#include "game/level/Level.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

// The two label colours as 0 to 255 channels scaled to 0 to 1: blue for a category with an object
// that can be clicked, grey for one whose objects are all held back.
const Float4 blue{20.0f / 255.0f, 87.0f / 255.0f, 167.0f / 255.0f, 1.0f};
const Float4 grey{75.0f / 255.0f, 75.0f / 255.0f, 75.0f / 255.0f, 1.0f};

// A scene without the panel: two hidden items of two categories and the particle layer.
const char* const noPanelScene = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <widget id="short_level" type="Widget">
    <child id="short_level_background_main" />
    <child id="short_level_particle_layer" />
  </widget>
  <widget id="short_level_background_main" type="Widget">
    <child id="short_item_a" />
    <child id="short_item_b" />
  </widget>
  <widget id="short_item_a" type="Item">
    <data name="category_id" value="curios" />
  </widget>
  <widget id="short_item_b" type="Item">
    <data name="category_id" value="tools" />
  </widget>
  <widget id="short_level_particle_layer" type="ParticleLayer" />
</doc>
)";

// Null when the level has no such item. The tests use the result without a check, so a mistyped id
// crashes the test instead of failing it.
Item* itemOf(Level& level, const QString& id)
{
    for (Item* item : level.getItems())
        if (item->getId() == id)
            return item;
    return nullptr;
}

} // namespace

// The player's records are set first and enter() then builds the level from them. A record changed
// after that reaches the panel only through a signal, an update or a direct call such as
// updateHints().
class IngameGUITest : public LevelEngineTest
{
protected:
    // On a second call the new level is built before the old one is deleted, because the
    // assignment comes last; reset the level first where two must not live at once. The assertion
    // leaves only this helper, so the test itself runs on after it fails.
    void enter(const char* levelId)
    {
        level = std::make_unique<Level>(GameData::level(levelId));
        gui = level->getIngameGUI();
        ASSERT_NE(gui->getPanel(), nullptr);
    }

    void TearDown() override
    {
        // The level goes while everything the base fixture set up still stands.
        level.reset();
        LevelEngineTest::TearDown();
    }

    // The text label's string id and whether the count label shows, by category id.
    struct Shown
    {
        QString string;
        bool countShown = false;
        QString count;
        // Taken from the count label, not from the text label.
        Float4 colour;
        bool textShown = false;
    };
    Shown shownFor(const QString& categoryId) const
    {
        const auto& counts = gui->getCategoryCounts();
        // The counts, the text labels and the count labels run in parallel: entry i of each list
        // belongs to the same category. This lookup relies on the panel having a pair of labels
        // for each category.
        for (int i = 0; i < counts.size(); ++i) {
            if (counts.at(i).category->id() != categoryId)
                continue;
            StaticLabel* text = gui->getTextLabels().at(i);
            DynamicLabel* count = gui->getCountLabels().at(i);
            return {text->getString(), count->isActive(), count->getText(), count->getColor(), text->isActive()};
        }
        // ADD_FAILURE records the failure and goes on, which a function with a return value needs,
        // as ASSERT macros return nothing. The caller then compares a default Shown.
        ADD_FAILURE() << "no category " << categoryId.toStdString();
        return {};
    }

    template <typename T>
    T* panelWidget(const char* id) const
    {
        // Null both when the panel has no widget of that id and when the widget is of another type
        // than T.
        return qobject_cast<T*>(gui->getPanel()->findWidget(id));
    }

    // Enters the study with every hidden item found but the lantern, the mug (valuables) and
    // the book (a curio). A found item stays clickable, so the found ones are held back: only the
    // three left decide whether their categories are active.
    void enterStudyWithLanternMugAndBookLeft()
    {
        const QStringList left = {"item_lantern", "item_mug", "item_book"};
        // Marked before enter(), so that the level is built with these items already found.
        for (const QString& item : sceneItemIds("level_1_2"))
            if (!left.contains(item))
                profile->markItemFound("level_1_2", item);
        enter("level_1_2");
        for (Item* item : level->getItems())
            if (!left.contains(item->getId()))
                item->setClickable(false);
    }

    std::unique_ptr<Level> level;
    // Borrowed from the level, so it dangles once the level is reset.
    IngameGUI* gui = nullptr;
};

TEST_F(IngameGUITest, CategoryLabelsFollowTheCountsAndWhetherTheirObjectsCanBeClicked)
{
    // level_1_2 with two valuables (lantern, mug) and one curio (book) left.
    enterStudyWithLanternMugAndBookLeft();
    Shown valuables = shownFor("valuables");
    EXPECT_EQ(valuables.string, "category_valuables_more");
    EXPECT_TRUE(valuables.countShown);
    EXPECT_EQ(valuables.count, "2");
    EXPECT_EQ(valuables.colour, blue);
    // With a single object left the string itself says so, and the number is hidden: two valuables
    // give the "more" form with a 2, one curio the "one" form without a number.
    Shown curios = shownFor("curios");
    EXPECT_EQ(curios.string, "category_curios_one");
    EXPECT_FALSE(curios.countShown);

    // Held back, the objects turn their category grey at once.
    itemOf(*level, "item_lantern")->setClickable(false);
    itemOf(*level, "item_mug")->setClickable(false);
    itemOf(*level, "item_book")->setClickable(false);
    valuables = shownFor("valuables");
    EXPECT_EQ(valuables.string, "category_valuables_more_inactive");
    EXPECT_EQ(valuables.colour, grey);
    EXPECT_EQ(shownFor("curios").string, "category_curios_one_inactive");

    // Found, the last curio leaves a zero count without a number.
    Item* book = itemOf(*level, "item_book");
    book->setClickable(true);
    // Emitting the signal runs the connected slots directly, with no pointer position or hit test
    // involved.
    emit book->itemPressed(book);
    curios = shownFor("curios");
    EXPECT_EQ(curios.string, "category_curios_zero");
    EXPECT_FALSE(curios.countShown);
    // A category emptied during the visit keeps its text label, unlike one that was already empty
    // when the level was entered.
    EXPECT_TRUE(curios.textShown);
}

TEST_F(IngameGUITest, AllFoundShowsNoLabelsAndTheCompleteLabelFollowsTheLevel)
{
    for (const QString& item : sceneItemIds("level_1_2"))
        profile->markItemFound("level_1_2", item);
    enter("level_1_2");
    for (const char* category : {"valuables", "curios"}) {
        // The categories still have their entries, or shownFor() would record a failure; only
        // their labels are switched off.
        EXPECT_FALSE(shownFor(category).textShown) << category;
        EXPECT_FALSE(shownFor(category).countShown) << category;
    }
    Widget* complete = gui->getPanel()->findWidget("level_complete_label");
    EXPECT_FALSE(complete->isActive());
    // Having found every item does not show the label; it waits for this signal, sent here by
    // hand.
    emit level->levelDone();
    EXPECT_TRUE(complete->isActive());
}

TEST_F(IngameGUITest, OpeningAPopupRebuildsTheLabelsInTheNextUpdate)
{
    enterStudyWithLanternMugAndBookLeft();
    // With its signals blocked the item changes without the panel hearing of it. The labels are
    // therefore stale on purpose, and the later change of string can only come from the rebuild
    // that the popup asks for.
    itemOf(*level, "item_lantern")->blockSignals(true);
    itemOf(*level, "item_lantern")->setClickable(false);
    itemOf(*level, "item_mug")->blockSignals(true);
    itemOf(*level, "item_mug")->setClickable(false);
    EXPECT_EQ(shownFor("valuables").string, "category_valuables_more");
    level->showPopupBackground("level_1_2_background_popup_safe");
    // Showing the popup only marks the labels; the next update reads the items afresh and finds
    // both valuables held back.
    EXPECT_TRUE(gui->areCategoryLabelsDirty());
    level->update(0.02f);
    EXPECT_FALSE(gui->areCategoryLabelsDirty());
    EXPECT_EQ(shownFor("valuables").string, "category_valuables_more_inactive");
}

TEST_F(IngameGUITest, TheCategoryOrderIsTheSameOnEveryEntry)
{
    const auto orderOf = [this] {
        enter("level_1_1");
        QStringList order;
        for (const IngameGUI::CategoryCount& entry : gui->getCategoryCounts())
            order << entry.category->id();
        // The order holds copies of the ids, so it outlives the level. Resetting here also makes
        // the second entry start with no other level alive.
        level.reset();
        return order;
    };
    const QStringList first = orderOf();
    // Keeps the comparison below from passing on two empty lists.
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(orderOf(), first);
}

TEST_F(IngameGUITest, TheHintButtonIsActiveOnlyWithHintsLeftAndShowsTheRecharge)
{
    profile->setHints(0);
    profile->setPartialHintPercentage(0.25f);
    enter("level_1_1");
    auto* button = panelWidget<Button>("gui_button_usehint");
    auto* progress = panelWidget<TextureProgressBar>("gui_note_progress");
    EXPECT_FALSE(button->isActive());
    EXPECT_FLOAT_EQ(progress->getProgress(), 0.25f);
    // The hint handler's recharge reaches the panel through hintsChanged().
    level->update(2.0f);
    // A full recharge takes 20 seconds, so 2 seconds add 0.1 to the 0.25 set above.
    EXPECT_FLOAT_EQ(progress->getProgress(), 0.35f);

    profile->setHints(1);
    // Writing to the profile tells nobody, so the panel has to be asked to read the hints again.
    gui->updateHints();
    EXPECT_TRUE(button->isActive());
    // The button asks for a hint and drops the held use item.
    profile->setUseItemState("hammer", 2);
    level->getCursorManager()->setUseItem("hammer");
    emit button->clicked(0);
    EXPECT_EQ(level->getCursorManager()->getUseItem(), nullptr);
    // The one hint set above is spent, which shows that the press reached the hint handler.
    EXPECT_EQ(profile->hints(), 0u);
}

TEST_F(IngameGUITest, TheThumbnailPreviewsTheLevelBehindADoorWithItsBadge)
{
    // Only level_1_1 counts as visited, so an open door to level_12_1 gets the unvisited badge and
    // one to level_1_1 gets none.
    profile->setLevelEntered("level_1_1", true);
    enter("level_1_2");
    auto* thumb = panelWidget<Panel>("gui_level_thumb");
    Widget* locked = gui->getPanel()->findWidget("gui_locked_thumb");
    Widget* unvisited = gui->getPanel()->findWidget("gui_unvisited_thumb");
    struct Case
    {
        const char* levelId;
        bool open;
        const char* sprite;
        bool locked;
        bool unvisited;
    };
    // An empty id means no door: the thumbnail falls back to the current level and shows no badge,
    // whatever the open flag says. A closed door to an unvisited level shows the lock alone. All
    // cases run on one panel, so each must also clear the badge left by the one before.
    const Case cases[] = {
        {"", true, "level_1_2_gui_thumb", false, false},
        {"level_12_1", false, "level_12_1_gui_thumb", true, false},
        {"level_12_1", true, "level_12_1_gui_thumb", false, true},
        {"level_1_1", true, "level_1_1_gui_thumb", false, false},
        {"", false, "level_1_2_gui_thumb", false, false},
    };
    for (const Case& c : cases) {
        gui->updateLevelThumb(c.levelId, c.open);
        SCOPED_TRACE(std::string(c.levelId) + (c.open ? " open" : " closed"));
        EXPECT_EQ(thumb->getSprite()->getName(), c.sprite);
        EXPECT_EQ(locked->isActive(), c.locked);
        EXPECT_EQ(unvisited->isActive(), c.unvisited);
    }
}

TEST_F(IngameGUITest, TheLevelNameFadesInByItsScriptWhichEnds)
{
    enter("level_1_1");
    auto* name = panelWidget<StaticLabel>("gui_level_name");
    EXPECT_EQ(name->getString(), "level_1_1");
    ASSERT_NE(gui->getLevelNameScript(), nullptr);
    EXPECT_FALSE(gui->getLevelNameScript()->hasError());
    level->update(0.5f);
    const float partly = name->getAlphaOverride();
    EXPECT_GT(partly, 0.0f);
    EXPECT_LT(partly, 1.0f);
    // Two and a half seconds in all, enough for the script to end. The panel then drops its
    // pointer to the script, while the label keeps its full alpha.
    for (int i = 0; i < 4; ++i)
        level->update(0.5f);
    EXPECT_EQ(gui->getLevelNameScript(), nullptr);
    EXPECT_FLOAT_EQ(name->getAlphaOverride(), 1.0f);
}

TEST_F(IngameGUITest, TheDialogsPauseTheLevelAndTheMapClosesOnlyForButtonOne)
{
    enter("level_1_1");
    CursorManager* cursors = level->getCursorManager();
    emit panelWidget<Button>("gui_button_map")->clicked(0);
    EXPECT_TRUE(gui->getMapDialog()->isVisible());
    EXPECT_TRUE(level->isStopped());
    EXPECT_TRUE(cursors->isBlocked());
    // The argument is the number of the button pressed; 2 leaves both the map and the pause as
    // they are.
    gui->closeMap(2);
    EXPECT_TRUE(gui->getMapDialog()->isVisible());
    EXPECT_TRUE(level->isStopped());
    gui->closeMap(1);
    EXPECT_FALSE(gui->getMapDialog()->isVisible());
    EXPECT_FALSE(level->isStopped());
    EXPECT_FALSE(cursors->isBlocked());

    emit panelWidget<Button>("gui_button_menu")->clicked(0);
    EXPECT_TRUE(gui->getIngameMenu()->isVisible());
    EXPECT_TRUE(level->isStopped());
    // The panel resumes the level in answer to the dialog's close() signal.
    emit gui->getIngameMenu()->close();
    EXPECT_FALSE(level->isStopped());

    emit panelWidget<Button>("gui_button_readings")->clicked(0);
    EXPECT_TRUE(gui->getJournal()->isVisible());
    EXPECT_TRUE(level->isStopped());
    emit gui->getJournal()->close();
    EXPECT_FALSE(level->isStopped());
}

TEST_F(IngameGUITest, AJournalThatCannotShowLeavesTheLevelRunning)
{
    enter("level_1_1");
    // Without a player the journal has no summary to show.
    OptionsStore::setCurrentProfile(QString());
    emit panelWidget<Button>("gui_button_readings")->clicked(0);
    // Were the level paused here, no dialog would be open whose close() could resume it.
    EXPECT_FALSE(gui->getJournal()->isVisible());
    EXPECT_FALSE(level->isStopped());
    EXPECT_FALSE(level->getCursorManager()->isBlocked());
}

TEST_F(IngameGUITest, EscapeShowsTheMenuWithoutPausingAndNothingWhenItIsShown)
{
    enter("level_1_1");
    const auto pressEscape = [] {
        // The old input state is stored before the key goes down, so that the press stands out
        // against it as new.
        GUIManager::storePreviousInputState();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(renderWindow(), &press);
        GUIManager::update(0.0f);
    };
    pressEscape();
    level->update(0.02f);
    EXPECT_TRUE(gui->getIngameMenu()->isVisible());
    // Unlike the menu button, which stops the level, Escape leaves it running and the cursor free.
    EXPECT_FALSE(level->isStopped());
    EXPECT_FALSE(level->getCursorManager()->isBlocked());

    // Already shown: a second Escape leaves the menu as it is.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    // Without the release the key would still be down, and the second press would not be a new
    // one.
    QApplication::sendEvent(renderWindow(), &release);
    GUIManager::update(0.0f);
    pressEscape();
    level->update(0.02f);
    EXPECT_TRUE(gui->getIngameMenu()->isVisible());
    // Shows that the second press did register, so the menu stayed as it was despite it and not
    // because the key was lost.
    EXPECT_TRUE(GUIManager::wasKeyPressed(Qt::Key_Escape));
}

TEST_F(IngameGUITest, APanelWithoutPartsOrWithTooFewLabelsIsSkipped)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("short_level.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(noPanelScene);
    // Closing writes out the buffered text before the loader opens the file by its name.
    file.close();
    GUIManager::loadWidgetFile(file.fileName(), false);

    // No panel at all: the category counts still work and nothing else is touched.
    LevelEntry bare("short_level", "short_level");
    // The level is given the address of the entry, which is declared first and so outlives it.
    auto noPanel = std::make_unique<Level>(&bare);
    IngameGUI* bareGui = noPanel->getIngameGUI();
    EXPECT_EQ(bareGui->getPanel(), nullptr);
    EXPECT_EQ(bareGui->getCategoryCounts().size(), 2);
    // From here to unpause() nothing is compared: each call passes by returning although there is
    // no panel to work on.
    noPanel->update(0.02f);
    emit noPanel->levelDone();
    bareGui->updateLevelThumb("level_1_1", false);
    bareGui->updateHints();
    bareGui->updateUseItems();
    bareGui->openMap();
    bareGui->unpause();

    // A panel of nothing but one pair of labels, for two categories: the first is shown and
    // the second skipped.
    Widget root("short_root", 0, nullptr);
    auto* panel = new Widget("gui_full", 0, &root);
    auto* list = new Widget("item_list", 0, panel);
    auto* text = new StaticLabel("item_list_name_0", 0, list);
    new DynamicLabel("item_list_count_0", 0, list);
    CursorManager cursors;
    // Declared after the widgets and the cursor manager, so it is destroyed before them.
    IngameGUI shortGui(&root, profile, noPanel.get(), &cursors);
    ASSERT_EQ(shortGui.getPanel(), panel);
    // Labels are handed out in the order of these calls: curios takes the pair numbered 0, and
    // tools finds no pair numbered 1.
    shortGui.addCategoryCount(GameData::category("curios"), 1);
    shortGui.addCategoryCount(GameData::category("tools"), 2);
    shortGui.updateCategoryLabels();
    EXPECT_EQ(text->getString(), "category_curios_one_inactive");
    // The remaining calls look for parts this panel lacks, such as the level name, the thumbnail
    // and the hint button, and pass by returning.
    shortGui.startLevelNameScript();
    shortGui.updateLevelThumb(QString(), true);
    shortGui.updateHints();
    shortGui.showCompleteLabel();
    shortGui.update(0.02f);
}
