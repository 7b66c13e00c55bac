#pragma once

#include "engine/core/Vectors.h"

// Angle conversions of the particle runtime: degrees are measured from +x towards +y (down the
// screen), with pi as 3.141592653589793.

constexpr double ParticlePi = 3.141592653589793;

// Degrees to radians, and back.
inline double degreesToRadians(double degrees)
{
    return degrees * ParticlePi / 180.0;
}

inline double radiansToDegrees(double radians)
{
    return radians * 180.0 / ParticlePi;
}

// The velocity of a speed in a direction of degrees.
Float2 velocityOf(float speed, float directionDegrees);
