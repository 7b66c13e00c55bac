#include "engine/script/ScriptColor.h"

uint toScriptColor(float component)
{
    // In double, (v / 255.0f) * 255 of every integer v lands within 1e-5 of v, on either side;
    // the small lift keeps truncation from taking such a value down to v - 1.
    const double scaled = double(component) * 255.0 + 1e-4;
    return scaled <= 0.0 ? 0u : uint(scaled);
}

float fromScriptColor(uint value)
{
    return float(value) / 255.0f;
}
