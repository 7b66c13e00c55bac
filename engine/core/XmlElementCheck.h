#pragma once

#include "engine/core/XmlDepthGuard.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QXmlAttributes;
class QXmlLocator;

// The elements that a loader reads, each with the names of the attributes it reads of it.
using XmlElementNames = QHash<QString, QStringList>;

// A depth guard that also tells of elements and attributes that no loader knows. An element
// below the document element whose name is not among the names given (a misspelt `<widgt>`),
// and an attribute of a known element that the loader does not read of it (a misspelt
// `fille_name`), is reported as a content error that names the file, the line, the element,
// its id and the attribute; it is then passed on like any other, and the loader passes it over
// as before. Without names, nothing is checked.
class XmlElementCheck : public XmlDepthGuard
{
public:
    // Guards handler (not owned) as XmlDepthGuard does; fileName is named in the reports.
    XmlElementCheck(QXmlContentHandler* handler, int maxDepth, const XmlElementNames& knownNames,
                    const QString& fileName);

    // Keeps the locator for the line of a report, and passes it on.
    void setDocumentLocator(QXmlLocator* locator) override;
    // Reports an element of an unknown name or its unknown attributes, then guards it as
    // XmlDepthGuard does.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;

private:
    void reportUnknownAttributes(const QString& element, const QStringList& known,
                                 const QXmlAttributes& attrs) const;
    // "<file>:<line>: " before the report's own words.
    QString place() const;

    XmlElementNames knownNames;
    QString fileName;
    QXmlLocator* locator = nullptr;
};
