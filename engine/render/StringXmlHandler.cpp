/*
 * Builds the strings of a language while the parser walks a string file, with at most one string
 * and one block open at a time. Text gathers while a block is open; the end tags then pass the
 * finished block to its string and the string to the language. A pointer is cleared as soon as its
 * object is passed on or deleted, so the destructor frees only what was left unfinished.
 */
#include "engine/render/StringXmlHandler.h"

#include "engine/core/Helpers.h"
#include "engine/render/Language.h"
#include "engine/render/TextAlign.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextString.h"

StringXmlHandler::StringXmlHandler(Language* language)
    : language(language)
{
}

StringXmlHandler::~StringXmlHandler()
{
    delete block;
    delete string;
}

bool StringXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                    const QXmlAttributes& attrs)
{
    if (state == "top" && qName == "string")
        startString(attrs);
    else if (state == "string" && qName == "block")
        startBlock(attrs);
    return true;
}

bool StringXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == "block" && qName == "block")
        endBlock();
    else if (state == "string" && qName == "string")
        endString();
    return true;
}

bool StringXmlHandler::characters(const QString& chars)
{
    // The parser may deliver the text of one element in several pieces. They are joined here and
    // split into words only in endBlock, so a word cut between two pieces stays whole.
    if (state == "block")
        text += chars;
    return true;
}

int StringXmlHandler::alignFromText(const QString& text)
{
    if (text == "right")
        return AlignRight;
    if (text == "center")
        return AlignCenter;
    return AlignLeft;
}

void StringXmlHandler::startString(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    // The state stays "top", so the blocks of a string without an id are passed over too.
    if (id.isEmpty())
        return;
    string = new TextString(id);
    state = "string";
}

void StringXmlHandler::startBlock(const QXmlAttributes& attrs)
{
    const QString fontId = readString("font", attrs, true, QString());
    if (fontId.isEmpty())
        return;
    const Float4 color = colorFromUInts(readUInt("red", attrs, false, 255),
                                        readUInt("green", attrs, false, 255),
                                        readUInt("blue", attrs, false, 255),
                                        readUInt("alpha", attrs, false, 255));
    const int align = alignFromText(readString("align", attrs, false, "left"));
    FontInstance* font = TextManager::getFont(fontId, readInt("char_spacing", attrs, false, 0),
                                              readInt("line_spacing", attrs, false, 0));
    // The font has to be loaded before the string file is read. Without it the state stays
    // "string", and the text and end tag of this block have no effect.
    if (!font)
        return;
    block = new TextBlock(font, color, align);
    text.clear();
    state = "block";
}

void StringXmlHandler::endBlock()
{
    // Only a block without a single character is dropped here. One holding just white space is
    // added to the string, although setText makes no words of it.
    if (text.isEmpty()) {
        delete block;
    } else {
        block->setText(text);
        string->addBlock(block);
        text.clear();
    }
    block = nullptr;
    state = "string";
}

void StringXmlHandler::endString()
{
    // The string is handed over only now, with its blocks complete; until then it belongs to the
    // handler.
    if (string->getBlocks().isEmpty() || !language)
        delete string;
    else
        language->addString(string);
    string = nullptr;
    state = "top";
}

XmlElementNames StringXmlHandler::elementNames() const
{
    return {{"string", {"id"}},
            {"block", {"font", "red", "green", "blue", "alpha", "align", "char_spacing",
                       "line_spacing"}}};
}
