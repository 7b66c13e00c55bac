/*
 * Reports elements and attributes missing from a table of known names while a document is read,
 * without stopping the reading. startElement compares the tag first and then passes it to
 * XmlDepthGuard, which counts the level and calls the real handler. Each report opens with the
 * file name and the line taken from the locator, so setDocumentLocator must run before the
 * elements for the line to be real.
 */
#include "engine/core/XmlElementCheck.h"

#include "engine/core/ContentErrors.h"

#include <QXmlAttributes>
#include <QXmlLocator>

namespace {

// The element as a report names it: its name, and its id when it has one.
QString elementText(const QString& name, const QXmlAttributes& attrs)
{
    const QString id = attrs.value(QStringLiteral("id"));
    return id.isEmpty() ? QStringLiteral("<%1>").arg(name)
                        : QStringLiteral("<%1 id=\"%2\">").arg(name, id);
}

} // namespace

XmlElementCheck::XmlElementCheck(QXmlContentHandler* handler, int maxDepth,
                                 const XmlElementNames& knownNames, const QString& fileName)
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

// The document element may have any name and attributes; the check starts below it.
bool XmlElementCheck::startElement(const QString& namespaceURI, const QString& localName,
                                   const QString& qName, const QXmlAttributes& attrs)
{
    // The base class has not counted this element yet, so a depth of 1 means a child of the root.
    // An empty table turns the check off.
    if (currentDepth() >= 1 && !knownNames.isEmpty()) {
        const auto known = knownNames.constFind(qName);
        if (known == knownNames.constEnd()) {
            reportContentError(QStringLiteral(__FILE__), __LINE__,
                               place() + QStringLiteral("unknown element %1; it is passed over")
                                             .arg(elementText(qName, attrs)));
        } else {
            reportUnknownAttributes(qName, known.value(), attrs);
        }
    }
    return XmlDepthGuard::startElement(namespaceURI, localName, qName, attrs);
}

void XmlElementCheck::reportUnknownAttributes(const QString& element, const QStringList& known,
                                              const QXmlAttributes& attrs) const
{
    for (int i = 0; i < attrs.count(); ++i) {
        if (known.contains(attrs.qName(i)))
            continue;
        reportContentError(QStringLiteral(__FILE__), __LINE__,
                           place() + QStringLiteral("unknown attribute \"%1\" of %2; it is "
                                                    "passed over")
                                         .arg(attrs.qName(i), elementText(element, attrs)));
    }
}

QString XmlElementCheck::place() const
{
    // Both texts go in with one call, so a "%2" inside the file name is kept as written. Without a
    // locator the line is 0.
    return QStringLiteral("%1:%2: ").arg(fileName,
                                         QString::number(locator ? locator->lineNumber() : 0));
}
