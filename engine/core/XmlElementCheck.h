#pragma once

#include "engine/core/XmlDepthGuard.h"

#include <QString>
#include <QStringList>

class QXmlLocator;

// A depth guard that also tells of elements that no loader knows. An element below the
// document element whose name is not among the names given (a misspelt `<widgt>`) is reported
// as a content error that names the file, the line, the element and its id; it is then passed
// on like any other, and the loader passes it over as before. Without names, nothing is checked.
class XmlElementCheck : public XmlDepthGuard
{
public:
    // Guards handler (not owned) as XmlDepthGuard does; fileName is named in the reports.
    XmlElementCheck(QXmlContentHandler* handler, int maxDepth, const QStringList& knownNames,
                    const QString& fileName);

    // Keeps the locator for the line of a report, and passes it on.
    void setDocumentLocator(QXmlLocator* locator) override;
    // Reports an element of an unknown name, then guards it as XmlDepthGuard does.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;

private:
    QStringList knownNames;
    QString fileName;
    QXmlLocator* locator = nullptr;
};
