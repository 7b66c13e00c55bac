/*
 * Stores the values of one glyph exactly as they are given.
 */
#include "engine/render/Glyph.h"

Glyph::Glyph(QChar character, uint width, uint texId, float s, float t, int index)
    : character(character)
    , width(width)
    , texId(texId)
    , s(s)
    , t(t)
    , index(index)
{
}
