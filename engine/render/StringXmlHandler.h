#pragma once

#include "engine/core/XmlHandler.h"

class Language;
class TextBlock;
class TextString;

// Reads one string file into a Language: every `string` element with an id becomes a
// TextString of its `block` elements, each block with the font instance, colour and alignment
// its attributes name and its text split into words. Blocks without a loaded font or without
// text, and strings without blocks, are dropped.
class StringXmlHandler : public XmlHandler
{
public:
    // Reads into the language, which the caller keeps.
    explicit StringXmlHandler(Language* language);
    // Deletes whatever was still under construction.
    ~StringXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool characters(const QString& text) override;

    // The alignment named by an `align` value: "right" 1, "center" 2, anything else 0.
    static int alignFromText(const QString& text);

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startString(const QXmlAttributes& attrs);
    void startBlock(const QXmlAttributes& attrs);
    void endBlock();
    void endString();

    Language* language;
    TextString* string = nullptr;
    QString text;
    TextBlock* block = nullptr;
};
