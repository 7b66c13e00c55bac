#pragma once

#include "engine/core/XmlHandler.h"

// Reads the language list: every `language` element with an id and a string file, whose id is
// not loaded yet, becomes a Language read from that file and handed to the TextManager. A
// string file that cannot be read loses its language; the others still load.
class LanguageListXmlHandler : public XmlHandler
{
public:
    LanguageListXmlHandler();
    ~LanguageListXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void loadLanguage(const QXmlAttributes& attrs);
};
