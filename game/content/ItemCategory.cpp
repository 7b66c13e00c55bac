/*
 * Stores a category's id and its five label string ids as given and returns them by value; there
 * are no setters. Choosing a label by count and active state is left to the caller, and a label
 * missing in the content file arrives here as empty text.
 */
#include "game/content/ItemCategory.h"

ItemCategory::ItemCategory(const QString& id, const QString& zeroCount,
                           const QString& oneCountActive, const QString& moreCountActive,
                           const QString& oneCountInactive, const QString& moreCountInactive)
    : categoryId(id), zero(zeroCount), oneActive(oneCountActive), moreActive(moreCountActive),
      oneInactive(oneCountInactive), moreInactive(moreCountInactive)
{
}

QString ItemCategory::id() const
{
    return categoryId;
}

QString ItemCategory::zeroCount() const
{
    return zero;
}

QString ItemCategory::oneCountActive() const
{
    return oneActive;
}

QString ItemCategory::moreCountActive() const
{
    return moreActive;
}

QString ItemCategory::oneCountInactive() const
{
    return oneInactive;
}

QString ItemCategory::moreCountInactive() const
{
    return moreInactive;
}
