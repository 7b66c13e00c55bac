/*
 * Adds or subtracts the frame time and drops whatever overshoots 1 or 0, so a rise from 0.9 by 0.3
 * ends at 1.
 */
#include "game/level/GlowPulse.h"

float GlowPulse::advance(float deltaTime)
{
    if (rising) {
        const float next = glow + deltaTime;
        if (next < 1.0f) {
            glow = next;
        } else {
            glow = 1.0f;
            rising = false;
        }
    } else {
        const float next = glow - deltaTime;
        if (next > 0.0f) {
            glow = next;
        } else {
            glow = 0.0f;
            rising = true;
        }
    }
    return glow;
}
