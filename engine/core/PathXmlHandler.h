#pragma once

#include "engine/core/XmlHandler.h"

#include <QHash>
#include <QString>

class BezierPath;
class Path;
class PointPath;

// Reads a path file into a table of paths by id:
//
//   <paths>
//     <point_path id="walk"> <point pos="(0, 0)"/> <point pos="(10, 0)"/> </point_path>
//     <bezier_path id="swing"> <point pos="(0, 0)"/> ... </bezier_path>
//   </paths>
//
// The root element may have any name. A path whose id is empty or already in the table (of
// either kind, also from an earlier file) is ignored with its points. A point without a usable
// "pos" (missing, malformed or not finite) is (0, 0). The paths made belong to the table.
class PathXmlHandler : public XmlHandler
{
public:
    explicit PathXmlHandler(QHash<QString, Path*>* table);

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startPath(const QString& kind, const QXmlAttributes& attrs);
    Float2 readPoint(const QXmlAttributes& attrs) const;

    QHash<QString, Path*>* paths;
    PointPath* pointPath = nullptr;
    BezierPath* bezierPath = nullptr;
};
