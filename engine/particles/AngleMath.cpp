/*
 * Splits a speed into x and y parts: speed 10 at 90 degrees gives about (0, 10).
 */
#include "engine/particles/AngleMath.h"

#include <cmath>

Float2 velocityOf(float speed, float directionDegrees)
{
    const double r = degreesToRadians(directionDegrees);
    return Float2{float(std::cos(r) * speed), float(std::sin(r) * speed)};
}
