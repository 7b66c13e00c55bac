/*
 * Stands between an XML reader and a handler, counting open elements and passing notifications
 * through. startElement raises the depth and endElement lowers it, so the count holds only while
 * both go through this class. Once an element is refused, the flag stays set and decides the error
 * text.
 */
#include "engine/core/XmlDepthGuard.h"

XmlDepthGuard::XmlDepthGuard(QXmlContentHandler* handler, int maxDepth)
    : handler(handler)
    , maxDepth(maxDepth)
{
}

bool XmlDepthGuard::tooDeep() const
{
    return refused;
}

int XmlDepthGuard::currentDepth() const
{
    return depth;
}

void XmlDepthGuard::setDocumentLocator(QXmlLocator* locator)
{
    handler->setDocumentLocator(locator);
}

bool XmlDepthGuard::startDocument()
{
    return handler->startDocument();
}

bool XmlDepthGuard::endDocument()
{
    return handler->endDocument();
}

bool XmlDepthGuard::startPrefixMapping(const QString& prefix, const QString& uri)
{
    return handler->startPrefixMapping(prefix, uri);
}

bool XmlDepthGuard::endPrefixMapping(const QString& prefix)
{
    return handler->endPrefixMapping(prefix);
}

bool XmlDepthGuard::startElement(const QString& namespaceURI, const QString& localName,
                                 const QString& qName, const QXmlAttributes& attrs)
{
    // With maxDepth 2 the root raises depth to 1 and its child to 2; a grandchild finds depth at 2
    // and is refused before it is counted or passed on.
    if (depth >= maxDepth) {
        refused = true;
        return false;
    }
    ++depth;
    return handler->startElement(namespaceURI, localName, qName, attrs);
}

bool XmlDepthGuard::endElement(const QString& namespaceURI, const QString& localName,
                               const QString& qName)
{
    --depth;
    return handler->endElement(namespaceURI, localName, qName);
}

bool XmlDepthGuard::characters(const QString& text)
{
    return handler->characters(text);
}

bool XmlDepthGuard::ignorableWhitespace(const QString& text)
{
    return handler->ignorableWhitespace(text);
}

bool XmlDepthGuard::processingInstruction(const QString& target, const QString& data)
{
    return handler->processingInstruction(target, data);
}

bool XmlDepthGuard::skippedEntity(const QString& name)
{
    return handler->skippedEntity(name);
}

QString XmlDepthGuard::errorString() const
{
    // Without a refusal, a false result came from the guarded handler, so its message applies.
    return refused ? QStringLiteral("elements nested too deeply") : handler->errorString();
}
