/*
 * Fills the caller's table with heap-allocated ItemCategory records, one per addRecord() call.
 * hasRecord() answers from that same table, so records put there by others count as present too.
 */
#include "game/content/CategoryReader.h"

#include "game/content/ItemCategory.h"

CategoryReader::CategoryReader(NamedTable<ItemCategory>* categories)
    : KeyedRecordReader("category", {"zero_count", "one_count_active", "more_count_active",
                                     "one_count_inactive", "more_count_inactive"}),
      categories(categories)
{
}

CategoryReader::~CategoryReader() = default;

bool CategoryReader::hasRecord(const QString& id) const
{
    return categories->contains(id);
}

void CategoryReader::addRecord(const QString& id, const QXmlAttributes& attrs)
{
    const auto text = [&](const char* name) { return readString(name, attrs, false, QString()); };
    // The labels follow the parameter order of the ItemCategory constructor; all are QStrings, so
    // a swap would compile unnoticed.
    categories->insert(id, new ItemCategory(id, text("zero_count"), text("one_count_active"),
                                            text("more_count_active"), text("one_count_inactive"),
                                            text("more_count_inactive")));
}
