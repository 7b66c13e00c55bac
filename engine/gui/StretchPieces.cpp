#include "engine/gui/StretchPieces.h"

#include <cmath>

unsigned int piecesToCover(float length, int pieceLength, unsigned int limit)
{
    // Written so that a NaN length also gives 0.
    if (!(length > 0.0f) || pieceLength <= 0)
        return 0;
    const double quotient = std::ceil(double(length) / double(pieceLength));
    return quotient >= double(limit) ? limit : unsigned(quotient);
}
