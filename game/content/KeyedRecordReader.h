#pragma once

#include "engine/core/XmlHandler.h"

// The reading shared by content files of keyed records (categories, use items): every element
// of one name read while no read element of that name is open is one record, keyed by its `id`
// attribute. An element without id is ignored; of several with one id the first is kept, and
// the later ones are read as open elements without adding anything.
class KeyedRecordReader : public XmlHandler
{
public:
    // Reads the elements named elementName, whose attributes besides `id` are recordAttributes.
    KeyedRecordReader(const QString& elementName, const QStringList& recordAttributes);
    ~KeyedRecordReader() override;

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The one element the reader was made for, with `id` and the record's attributes.
    XmlElementNames elementNames() const override;

    // Whether a record of the id is stored already.
    virtual bool hasRecord(const QString& id) const = 0;
    // Makes and stores the record of the id from the element's other attributes.
    virtual void addRecord(const QString& id, const QXmlAttributes& attrs) = 0;

private:
    QString elementName;
    QStringList recordAttributes;
};
