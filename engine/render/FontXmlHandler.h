#pragma once

#include "engine/core/XmlHandler.h"

class FontInfo;

// Reads one font file: the first `font` element with an id becomes a FontInfo with its
// metrics; its `texture` elements add pages and its `char` elements glyphs. Everything else is
// ignored. The caller takes the font.
class FontXmlHandler : public XmlHandler
{
public:
    // No font built yet.
    FontXmlHandler();
    // Leaves the font it built alone: the caller owns it.
    ~FontXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

    // The font built, also after a failed parse; null when no `font` element was accepted.
    FontInfo* getFontInfo() const { return fontInfo; }

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startFont(const QXmlAttributes& attrs);
    void startTexture(const QXmlAttributes& attrs);
    void addChar(const QXmlAttributes& attrs);

    FontInfo* fontInfo = nullptr;
};
