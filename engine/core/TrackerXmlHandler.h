#pragma once

#include "engine/core/XmlHandler.h"

#include <QList>

class ResourceCategory;

// Reads a tracker file into a list of categories: "tracker" elements (attribute "category_id")
// holding "unused" and "used" elements (attribute "id"). The ids go through the categories' own
// markDeclared and markUsed, so an id that a later run used stays used. A category named twice
// receives the ids of both elements. The root element's name is not looked at.
class TrackerXmlHandler : public XmlHandler
{
public:
    // The categories found are added to the list, which owns them.
    explicit TrackerXmlHandler(QList<ResourceCategory*>* categoryList);

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    QList<ResourceCategory*>* categories;
    ResourceCategory* category = nullptr;
};
