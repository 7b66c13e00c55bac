/*
 * Reads keyed records with a two-state SAX machine kept in state: "top" between records, the
 * element name while one is open. The derived class decides through hasRecord and addRecord what
 * is stored and where.
 */
#include "game/content/KeyedRecordReader.h"

KeyedRecordReader::KeyedRecordReader(const QString& elementName,
                                     const QStringList& recordAttributes)
    : elementName(elementName), recordAttributes(recordAttributes)
{
}

KeyedRecordReader::~KeyedRecordReader() = default;

bool KeyedRecordReader::startElement(const QString&, const QString&, const QString& qName,
                                     const QXmlAttributes& attrs)
{
    if (state != "top" || qName != elementName)
        return true;
    const QString id = readString("id", attrs, true, QString());
    // The state stays "top" here, so elements of this name inside one without an id are still read
    // as records.
    if (id.isEmpty())
        return true;
    if (!hasRecord(id))
        addRecord(id, attrs);
    state = elementName;
    return true;
}

bool KeyedRecordReader::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == elementName && qName == elementName)
        state = "top";
    return true;
}

XmlElementNames KeyedRecordReader::elementNames() const
{
    return {{elementName, QStringList(QStringLiteral("id")) + recordAttributes}};
}
