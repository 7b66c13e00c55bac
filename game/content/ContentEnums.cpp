/*
 * Translates between the names in content files and the enum numbers through one ordered list per
 * enum, in which a name's index is its number. A list's length doubles as the number for unknown
 * names, so the last value of each enum has to equal the count of its names. The public functions
 * each pair one list with one of two shared look-ups.
 */
#include "game/content/ContentEnums.h"

#include <QStringList>

namespace {

const QStringList& useItemStateNames()
{
    // The order has to match UseItemState: "taken_active" sits at index 2, which is
    // USE_ITEM_TAKEN_ACTIVE.
    static const QStringList names{"not_found", "taken_inactive", "taken_active", "placed"};
    return names;
}

const QStringList& storyKindNames()
{
    static const QStringList names{"level_enter", "level_exit", "story", "menu"};
    return names;
}

const QStringList& requirementTypeNames()
{
    // Nine names, so an unlisted one gives 9, REQUIREMENT_UNKNOWN. A new type needs its name here
    // at the position of its enum value.
    static const QStringList names{"find_item",        "take_use_item",  "place_use_item",
                                   "combo_lock_done",  "differences_done", "barrel_smashed",
                                   "widget_active",    "dialog_shown",   "level_done"};
    return names;
}

const QStringList& resultTypeNames()
{
    static const QStringList names{"open_door",   "make_clickable", "make_unclickable",
                                   "show_dialog", "open_popup",     "close_popup"};
    return names;
}

// The number of the name, which is its place in the list; the list's length when absent.
int numberOfName(const QStringList& names, const QString& name)
{
    const int index = names.indexOf(name);
    return index < 0 ? names.size() : index;
}

QString nameOfNumber(const QStringList& names, int number)
{
    // With the four story kinds, 3 gives "menu", while 4 and -1 are out of range and give
    // "invalid".
    return number >= 0 && number < names.size() ? names.at(number) : QStringLiteral("invalid");
}

} // namespace

int useItemStateFromName(const QString& name)
{
    return numberOfName(useItemStateNames(), name);
}

QString useItemStateName(int state)
{
    return nameOfNumber(useItemStateNames(), state);
}

int storyKindFromName(const QString& name)
{
    return numberOfName(storyKindNames(), name);
}

QString storyKindName(int kind)
{
    return nameOfNumber(storyKindNames(), kind);
}

int requirementTypeFromName(const QString& name)
{
    return numberOfName(requirementTypeNames(), name);
}

QString requirementTypeName(int type)
{
    return nameOfNumber(requirementTypeNames(), type);
}

int resultTypeFromName(const QString& name)
{
    return numberOfName(resultTypeNames(), name);
}

QString resultTypeName(int type)
{
    return nameOfNumber(resultTypeNames(), type);
}
