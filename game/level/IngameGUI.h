#pragma once

#include <QObject>
#include <QVector>

class CursorManager;
class ItemCategory;
class Level;
class PlayerProfile;
class Widget;

// The heads-up interface of a level. For now it keeps the list of the level's item categories
// with the number of objects of each still to find or take, which the item and take-item
// handlers fill while the level is built and count down as the player finds things.
class IngameGUI : public QObject
{
    Q_OBJECT

public:
    // One entry of the category list: a category of the level and how many of its objects
    // are still to find or take.
    struct CategoryCount
    {
        ItemCategory* category = nullptr;
        int count = 0;
    };

    // The interface of the level whose widget tree starts at levelRoot. Nothing is owned.
    IngameGUI(Widget* levelRoot, PlayerProfile* profile, Level* level,
              CursorManager* cursorManager);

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

    // The categories with their counts, in display order.
    const QVector<CategoryCount>& getCategoryCounts() const;

private:
    // The entry of the category, or null when it has none.
    CategoryCount* findCount(ItemCategory* category);

    Widget* levelRoot;
    PlayerProfile* profile;
    Level* level;
    CursorManager* cursorManager;
    QVector<CategoryCount> categoryCounts;
};
