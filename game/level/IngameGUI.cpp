#include "game/level/IngameGUI.h"

#include "game/content/ItemCategory.h"

#include <QHash>

#include <cstdlib>
#include <utility>

namespace {

// Swaps made by one shuffle of the category list.
constexpr int shuffleRounds = 20;

} // namespace

IngameGUI::IngameGUI(Widget* levelRoot, PlayerProfile* profile, Level* level,
                     CursorManager* cursorManager)
    : levelRoot(levelRoot), profile(profile), level(level), cursorManager(cursorManager)
{
}

void IngameGUI::addCategoryCount(ItemCategory* category, int n)
{
    if (!category)
        return;
    if (CategoryCount* entry = findCount(category))
        entry->count += n;
    else
        categoryCounts.append({category, n});
}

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
    srand(qHash(categoryCounts.first().category->id()));
    const int size = categoryCounts.size();
    for (int round = 0; round < shuffleRounds; ++round) {
        const int i = rand() % size;
        const int j = rand() % size;
        std::swap(categoryCounts[i], categoryCounts[j]);
    }
}

const QVector<IngameGUI::CategoryCount>& IngameGUI::getCategoryCounts() const
{
    return categoryCounts;
}

IngameGUI::CategoryCount* IngameGUI::findCount(ItemCategory* category)
{
    for (CategoryCount& entry : categoryCounts)
        if (entry.category == category)
            return &entry;
    return nullptr;
}
