#include "engine/core/XmlPointAttribute.h"

#include "engine/core/XmlWriter.h"

QString pointText(const Float2& point)
{
    return QString("(%1, %2)").arg(double(point.x), 0, 'g', 6).arg(double(point.y), 0, 'g', 6);
}

void writePointAttribute(XmlWriter& writer, const QString& name, const Float2& point)
{
    writer.writeAttribute(name, pointText(point));
}
