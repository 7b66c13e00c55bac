#pragma once

#include <QString>

// An item category: its id and the string ids of the five labels that the in-level interface
// chooses between by how many of the category's objects are left and whether it is active.
class ItemCategory
{
public:
    // The label string ids in the order of their accessors.
    ItemCategory(const QString& id, const QString& zeroCount, const QString& oneCountActive,
                 const QString& moreCountActive, const QString& oneCountInactive,
                 const QString& moreCountInactive);

    // The category id that items name in their category_id.
    QString id() const;
    // Nothing left to find or take.
    QString zeroCount() const;
    // One left, the category active.
    QString oneCountActive() const;
    // More than one left, the category active.
    QString moreCountActive() const;
    // One left, the category not active.
    QString oneCountInactive() const;
    // More than one left, the category not active.
    QString moreCountInactive() const;

private:
    QString categoryId;
    QString zero;
    QString oneActive;
    QString moreActive;
    QString oneInactive;
    QString moreInactive;
};
