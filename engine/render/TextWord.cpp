/*
 * Stores the given values as they are, without checking them against each other.
 */
#include "engine/render/TextWord.h"

TextWord::TextWord(const QVector<int>& glyphIndices, uint width, bool space)
    : glyphIndices(glyphIndices)
    , width(width)
    , space(space)
{
}
