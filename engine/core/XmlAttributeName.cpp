/*
 * Looks up an attribute by whichever of two borrowed texts the constructor set.
 */
#include "engine/core/XmlAttributeName.h"

XmlAttributeName::XmlAttributeName(const char* latin1)
    : latin1(latin1)
{
}

XmlAttributeName::XmlAttributeName(const QString& text)
    : text(&text)
{
}

int XmlAttributeName::indexIn(const QXmlAttributes& attrs) const
{
    if (text)
        return attrs.index(*text);
    return latin1 ? attrs.index(QLatin1String(latin1)) : -1;
}
