#pragma once

#include "engine/core/NamedTable.h"
#include "game/content/KeyedRecordReader.h"

class UseItemInfo;

// Reads "xml/use_items.xml": one UseItemInfo per `use_item` element with its `id`,
// `not_found_gui_sprite`, `taken_gui_sprite` and `tool_tip_string` (empty text when missing).
class UseItemReader : public KeyedRecordReader
{
public:
    // Adds to useItems (not owned), which keep file order.
    explicit UseItemReader(NamedTable<UseItemInfo>* useItems);
    ~UseItemReader() override;

protected:
    bool hasRecord(const QString& id) const override;
    void addRecord(const QString& id, const QXmlAttributes& attrs) override;

private:
    NamedTable<UseItemInfo>* useItems;
};
