/*
 * Turns a definition into a widget. create() makes the object and loadCommon() fills it, asking
 * GUIManager to build the children and the tool tip by id, so a whole tree grows from one call.
 */
#include "engine/gui/WidgetLoader.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetDefinition.h"

#include <QPolygonF>

#include <cmath>

namespace {

// The attribute as a float; 0 when it is missing or not a number.
float floatOrZero(const WidgetDefinition* def, const QString& name)
{
    return def->attribute(name).toFloat();
}

bool samePoint(const Float2& a, const Float2& b)
{
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f;
}

} // namespace

WidgetLoader::WidgetLoader(const QString& typeName)
    : typeName(typeName)
{
}

WidgetLoader::~WidgetLoader() = default;

Widget* WidgetLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* widget = new Widget(def->getId(), layer, parent);
    loadCommon(widget, def);
    return widget;
}

void WidgetLoader::loadCommon(Widget* widget, const WidgetDefinition* def)
{
    if (!widget || !def)
        return;
    for (const QString& childId : def->getChildIds())
        GUIManager::createWidget(childId, widget, 0);

    widget->setPosition(Float2{floatOrZero(def, QStringLiteral("pos_x")),
                               floatOrZero(def, QStringLiteral("pos_y"))});
    widget->setSize(Float2{floatOrZero(def, QStringLiteral("width")),
                           floatOrZero(def, QStringLiteral("height"))});

    const QString toolTipId = def->getString(QStringLiteral("tool_tip"), false, QString());
    if (!toolTipId.isEmpty())
        widget->setToolTip(GUIManager::createWidget(toolTipId, nullptr, 0));

    // Only the exact text "false" turns this off; a missing or misspelt value gives true.
    widget->setSwallowEvents(def->getBool(QStringLiteral("swallow_events"), false, true));

    const QVector<Float2> points =
        def->getFloat2List(QStringLiteral("bounding_polygon"), false, QVector<Float2>());
    // A closed outline repeats its first point, so a triangle takes four entries: (0, 0), (10, 0),
    // (0, 10), (0, 0). The size test also keeps first() and last() from being called on an empty
    // vector.
    if (points.size() >= 4 && samePoint(points.first(), points.last())) {
        QPolygonF polygon;
        for (const Float2& point : points)
            polygon.append(QPointF(point.x, point.y));
        widget->setBoundingPolygon(polygon);
    }
}

QStringList WidgetLoader::dataNames() const
{
    // Must name whatever loadCommon() reads; a name left out here could be reported as unknown
    // although it is used.
    return {"pos_x", "pos_y", "width", "height", "tool_tip", "swallow_events", "bounding_polygon"};
}

const QString& WidgetLoader::getTypeName() const
{
    return typeName;
}
