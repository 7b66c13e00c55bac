/*
 * Turns the tags of a path file into filled paths in the caller's table, as a small state machine
 * driven by the SAX calls. A start tag at the top makes a path, enters it in the table at once and
 * becomes the state. Point tags then append to that path in place, and end tags step the state
 * back.
 */
#include "engine/core/PathXmlHandler.h"

#include "engine/core/BezierPath.h"
#include "engine/core/PointPath.h"

PathXmlHandler::PathXmlHandler(QHash<QString, Path*>* table)
    : paths(table)
{
}

bool PathXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                  const QXmlAttributes& attrs)
{
    if (state == QLatin1String("top")
        && (qName == QLatin1String("point_path") || qName == QLatin1String("bezier_path"))) {
        startPath(qName, attrs);
    } else if (qName == QLatin1String("point")) {
        // The state tells the path kind, so the pointer used here was set by startPath. Under an
        // ignored path the state is still "top", and the point is dropped.
        if (state == QLatin1String("point_path")) {
            pointPath->addPoint(readPoint(attrs));
            state = QStringLiteral("point_path_point");
        } else if (state == QLatin1String("bezier_path")) {
            bezierPath->addPoint(readPoint(attrs));
            state = QStringLiteral("bezier_path_point");
        }
    }
    return true;
}

bool PathXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (qName == QLatin1String("point")) {
        if (state == QLatin1String("point_path_point"))
            state = QStringLiteral("point_path");
        else if (state == QLatin1String("bezier_path_point"))
            state = QStringLiteral("bezier_path");
    } else if (state == qName
               && (qName == QLatin1String("point_path") || qName == QLatin1String("bezier_path"))) {
        state = QStringLiteral("top");
        pointPath = nullptr;
        bezierPath = nullptr;
    }
    return true;
}

void PathXmlHandler::startPath(const QString& kind, const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    // QHash::insert would replace the pointer of an id already held, and the table would lose the
    // earlier path.
    if (id.isEmpty() || paths->contains(id))
        return;
    Path* path = nullptr;
    if (kind == QLatin1String("point_path"))
        path = pointPath = new PointPath(id);
    else
        path = bezierPath = new BezierPath(id);
    paths->insert(id, path);
    state = kind;
}

Float2 PathXmlHandler::readPoint(const QXmlAttributes& attrs) const
{
    const Float2 point = readFloat2("pos", attrs, true, Float2());
    // A single infinite or NaN coordinate would spread into the length of a point path, so it
    // discards both coordinates.
    return Path::isFinitePoint(point) ? point : Float2();
}

XmlElementNames PathXmlHandler::elementNames() const
{
    return {{"point_path", {"id"}}, {"bezier_path", {"id"}}, {"point", {"pos"}}};
}
