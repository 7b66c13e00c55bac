#pragma once

#include "engine/core/NamedTable.h"
#include "game/content/KeyedRecordReader.h"

class ItemCategory;

// Reads "xml/categories.xml": one ItemCategory per `category` element with its `id` and the
// label string ids `zero_count`, `one_count_active`, `more_count_active`,
// `one_count_inactive` and `more_count_inactive` (empty text when missing).
class CategoryReader : public KeyedRecordReader
{
public:
    // Adds to categories (not owned), which keep file order.
    explicit CategoryReader(NamedTable<ItemCategory>* categories);
    ~CategoryReader() override;

protected:
    bool hasRecord(const QString& id) const override;
    void addRecord(const QString& id, const QXmlAttributes& attrs) override;

private:
    NamedTable<ItemCategory>* categories;
};
