/*
 * Turns level elements into LevelEntry objects and files each under its world id through
 * GameData::addLevel. The state is "top" between levels and "level" while one is open, and the end
 * tag of a level brings it back.
 */
#include "game/content/LevelListReader.h"

#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"

LevelListReader::LevelListReader(GameData* data) : data(data)
{
}

LevelListReader::~LevelListReader() = default;

bool LevelListReader::startElement(const QString&, const QString&, const QString& qName,
                                   const QXmlAttributes& attrs)
{
    if (state != "top" || qName != "level")
        return true;
    const QString id = readString("id", attrs, true, QString());
    const QString worldId = readString("world_id", attrs, true, QString());
    // Returning before the state changes leaves the reader at "top", so the end tag of the skipped
    // element changes nothing.
    if (id.isEmpty() || worldId.isEmpty())
        return true;
    const QString name = readString("name_string_id", attrs, false, "Name this level!");
    data->addLevel(worldId, new LevelEntry(id, name));
    state = "level";
    return true;
}

bool LevelListReader::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == "level" && qName == "level")
        state = "top";
    return true;
}

XmlElementNames LevelListReader::elementNames() const
{
    return {{"level", {"id", "world_id", "name_string_id"}}};
}
