#pragma once

#include <QtGlobal>

// Colour components cross the script boundary as integers 0-255 while the engine holds floats
// 0-1. No clamping: the engine object applies its own limits.

// The component times 255, truncated toward zero; a value written with fromScriptColor reads
// back as the same integer.
uint toScriptColor(float component);

// The integer divided by 255.
float fromScriptColor(uint value);

// A colour component of object read through getter, as 0-255; 0 for a null object.
template <class T>
uint readScriptColor(const T* object, float (T::*getter)() const)
{
    return object ? toScriptColor((object->*getter)()) : 0u;
}

// Writes value (0-255) to a colour component of object through setter; nothing for null.
template <class T>
void writeScriptColor(T* object, void (T::*setter)(float), uint value)
{
    if (object)
        (object->*setter)(fromScriptColor(value));
}
