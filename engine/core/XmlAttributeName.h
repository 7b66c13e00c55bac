#pragma once

#include <QString>
#include <QXmlAttributes>

// The name of an attribute that an XmlHandler reader looks up: a QString, or a Latin-1 text
// (as the loaders' literal names are), which is compared as it is, without a QString made of it
// for every attribute read. It only refers to the text, so it lives no longer than the call.
class XmlAttributeName
{
public:
    // Names the attribute by Latin-1 text.
    XmlAttributeName(const char* latin1);
    // Names the attribute by text.
    XmlAttributeName(const QString& text);

    // The position of the attribute in attrs, or -1 when it has none of this name.
    int indexIn(const QXmlAttributes& attrs) const;

private:
    const char* latin1 = nullptr;
    const QString* text = nullptr;
};
