#include "engine/core/XmlElementCheck.h"

#include "engine/core/ContentErrors.h"

#include <QXmlAttributes>
#include <QXmlLocator>

XmlElementCheck::XmlElementCheck(QXmlContentHandler* handler, int maxDepth,
                                 const QStringList& knownNames, const QString& fileName)
    : XmlDepthGuard(handler, maxDepth)
    , knownNames(knownNames)
    , fileName(fileName)
{
}

void XmlElementCheck::setDocumentLocator(QXmlLocator* locator)
{
    this->locator = locator;
    XmlDepthGuard::setDocumentLocator(locator);
}

// The document element may have any name; the check starts below it.
bool XmlElementCheck::startElement(const QString& namespaceURI, const QString& localName,
                                   const QString& qName, const QXmlAttributes& attrs)
{
    if (currentDepth() >= 1 && !knownNames.isEmpty() && !knownNames.contains(qName)) {
        const QString id = attrs.value(QStringLiteral("id"));
        reportContentError(
            QStringLiteral(__FILE__), __LINE__,
            QStringLiteral("%1:%2: unknown element <%3%4>; it is passed over")
                .arg(fileName, QString::number(locator ? locator->lineNumber() : 0), qName,
                     id.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(id)));
    }
    return XmlDepthGuard::startElement(namespaceURI, localName, qName, attrs);
}
