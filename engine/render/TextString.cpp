/*
 * Gathers blocks through addBlock and frees them all when the string is deleted.
 */
#include "engine/render/TextString.h"

#include "engine/render/TextBlock.h"

TextString::TextString(const QString& id)
    : id(id)
{
}

TextString::~TextString()
{
    qDeleteAll(blocks);
}

void TextString::addBlock(TextBlock* block)
{
    if (block)
        blocks.append(block);
}
