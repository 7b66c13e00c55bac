#pragma once

#include "engine/core/XmlHandler.h"

#include <QVector>

class StoryElement;

// Reads "xml/story.xml": every `story` element read while no read `story` element is open
// appends one StoryElement made of `current_type`, `current_id`, `goto_type` and `goto_id`.
// Nothing is required or checked: unknown kind names give kind 4, and repeats are all kept.
class StoryElementReader : public XmlHandler
{
public:
    // Appends to elements (not owned); the caller owns the new elements.
    explicit StoryElementReader(QVector<StoryElement*>* elements);
    ~StoryElementReader() override;

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    QVector<StoryElement*>* elements;
};
