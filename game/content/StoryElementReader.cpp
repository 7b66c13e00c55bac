/*
 * Collects story steps from start tags into the caller's vector, in file order. A step is complete
 * in its attributes, so it is appended at once, and the "story" state serves only to pass over
 * story elements nested in an open one.
 */
#include "game/content/StoryElementReader.h"

#include "game/content/ContentEnums.h"
#include "game/content/StoryElement.h"

StoryElementReader::StoryElementReader(QVector<StoryElement*>* elements) : elements(elements)
{
}

StoryElementReader::~StoryElementReader() = default;

bool StoryElementReader::startElement(const QString&, const QString&, const QString& qName,
                                      const QXmlAttributes& attrs)
{
    if (state != "top" || qName != "story")
        return true;
    const auto text = [&](const char* name) { return readString(name, attrs, false, QString()); };
    // Kind names become numbers here, so the story flow later compares integers and not text.
    elements->append(new StoryElement(storyKindFromName(text("current_type")), text("current_id"),
                                      storyKindFromName(text("goto_type")), text("goto_id")));
    state = "story";
    return true;
}

bool StoryElementReader::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == "story" && qName == "story")
        state = "top";
    return true;
}

XmlElementNames StoryElementReader::elementNames() const
{
    return {{"story", {"current_type", "current_id", "goto_type", "goto_id"}}};
}
