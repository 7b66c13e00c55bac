#pragma once

// The shared pulse of the glowing level objects (doors, popup items): a triangle wave between
// 0 and 1 that moves one unit per second, so one full cycle takes two seconds. It starts at 0,
// rising, and each turn lands exactly on 1 or 0.
class GlowPulse
{
public:
    // Moves the value by deltaTime in its direction; on reaching 1 or more it becomes exactly
    // 1 and starts falling, on reaching 0 or less exactly 0 and starts rising. Returns the
    // new value.
    float advance(float deltaTime);

    // The current value, 0 to 1.
    float value() const { return glow; }

private:
    float glow = 0.0f;
    bool rising = true;
};
