/*
 * Builds one FontInfo from a stream of XML events, with the inherited state string recording which
 * element the parser is in. An accepted font moves the state from "top" to "font", and only there
 * are pages and glyphs added to it. Elements met in a state that does not expect them fall through
 * without effect, and parsing goes on.
 */
#include "engine/render/FontXmlHandler.h"

#include "engine/render/FontInfo.h"
#include "engine/render/Glyph.h"

FontXmlHandler::FontXmlHandler() = default;

FontXmlHandler::~FontXmlHandler() = default;

bool FontXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                  const QXmlAttributes& attrs)
{
    // Once a font is built, the null test makes later font elements fall through, so the state
    // stays "top" and their children are skipped too.
    if (state == "top" && qName == "font" && !fontInfo)
        startFont(attrs);
    else if (state == "font" && qName == "texture")
        startTexture(attrs);
    else if (state == "font" && qName == "char")
        addChar(attrs);
    return true;
}

bool FontXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == "texture" && qName == "texture")
        state = "font";
    else if (state == "font" && qName == "font")
        state = "top";
    return true;
}

void FontXmlHandler::startFont(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    // Without an id the state stays "top", so the children of this font are ignored and a later
    // font element can still be accepted.
    if (id.isEmpty())
        return;
    fontInfo = new FontInfo(id, readUInt("line_spacing", attrs, false, 10),
                            readUInt("bounding_size", attrs, false, 32),
                            readFloat("tex_size", attrs, false, 0.125f),
                            readUInt("leading_char_space", attrs, false, 0),
                            readUInt("baseline_offset", attrs, false, 0));
    state = "font";
}

void FontXmlHandler::startTexture(const QXmlAttributes& attrs)
{
    const QString file = readString("file", attrs, true, QString());
    // The state stays "font" here, so the closing texture tag matches nothing in endElement and
    // the next sibling is read normally.
    if (file.isEmpty())
        return;
    fontInfo->addTexture(file);
    state = "texture";
}

void FontXmlHandler::addChar(const QXmlAttributes& attrs)
{
    const QChar character = readChar("id", attrs, true, QChar());
    if (character.isNull())
        return;
    // The current glyph count is the position the new glyph takes in the list. If addGlyph rejects
    // a repeated character, the count does not grow and the next glyph gets the same index.
    fontInfo->addGlyph(new Glyph(character, readUInt("width", attrs, false, 8),
                                 readUInt("tex_id", attrs, false, 0),
                                 readFloat("s", attrs, false, 0.0f),
                                 readFloat("t", attrs, false, 0.0f),
                                 fontInfo->getGlyphCount()));
}

XmlElementNames FontXmlHandler::elementNames() const
{
    return {{"font", {"id", "line_spacing", "bounding_size", "tex_size", "leading_char_space",
                      "baseline_offset"}},
            {"texture", {"file"}},
            {"char", {"id", "width", "tex_id", "s", "t"}}};
}
