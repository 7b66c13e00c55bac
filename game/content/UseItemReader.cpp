/*
 * Supplies the use-item part of a keyed record reader: the constructor gives the base the element
 * and attribute names, hasRecord looks an id up in the caller's table, and addRecord builds the
 * item and stores it there.
 */
#include "game/content/UseItemReader.h"

#include "game/content/UseItemInfo.h"

UseItemReader::UseItemReader(NamedTable<UseItemInfo>* useItems)
    : KeyedRecordReader("use_item", {"not_found_gui_sprite", "taken_gui_sprite",
                                     "tool_tip_string"}),
      useItems(useItems)
{
}

UseItemReader::~UseItemReader() = default;

bool UseItemReader::hasRecord(const QString& id) const
{
    return useItems->contains(id);
}

void UseItemReader::addRecord(const QString& id, const QXmlAttributes& attrs)
{
    const auto text = [&](const char* name) { return readString(name, attrs, false, QString()); };
    useItems->insert(id, new UseItemInfo(id, text("not_found_gui_sprite"),
                                         text("taken_gui_sprite"), text("tool_tip_string")));
}
