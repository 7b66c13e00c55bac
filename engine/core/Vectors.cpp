/*
 * Draws from a float range, interpolating in double and rounding once at the end.
 */
#include "engine/core/Vectors.h"

#include <cstdlib>

float FloatRange::random() const
{
    const double u = double(std::rand() % 32767) / 32767.0;
    return float(min + u * (double(max) - min));
}
