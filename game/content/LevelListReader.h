#pragma once

#include "engine/core/XmlHandler.h"

class GameData;

// Reads one level-list file into the content database's worlds: every `level` element read
// while no read `level` element is open, with its `id`, `world_id` and `name_string_id`
// attributes, gives one LevelEntry in that world (created on first use). An element without id
// or world id is ignored; a missing name takes "Name this level!". One reader may parse several
// files in turn.
class LevelListReader : public XmlHandler
{
public:
    // Adds to data's worlds (not owned).
    explicit LevelListReader(GameData* data);
    ~LevelListReader() override;

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    GameData* data;
};
