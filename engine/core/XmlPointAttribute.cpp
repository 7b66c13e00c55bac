/*
 * Turns a point into attribute text; a coordinate of 1234567 becomes 1.23457e+06.
 */
#include "engine/core/XmlPointAttribute.h"

QString pointText(const Float2& point)
{
    return QString("(%1, %2)").arg(double(point.x), 0, 'g', 6).arg(double(point.y), 0, 'g', 6);
}
