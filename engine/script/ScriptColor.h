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

// The colour properties of a wrapper whose engine object (a T) has the four component calls
// getRed/setRed ... getAlpha/setAlpha: each component read and written as 0-255 through the
// object's own call; reads give 0 and writes do nothing without an object. A wrapper derives
// from it after its QObject base and declares the properties red, green, blue and alpha with
// these calls.
template <class T>
class ScriptColorChannels
{
public:
    virtual ~ScriptColorChannels() = default;

    uint getRed() const { return readScriptColor<T>(colorTarget(), &T::getRed); }
    void setRed(uint value) { writeScriptColor<T>(colorTarget(), &T::setRed, value); }
    uint getGreen() const { return readScriptColor<T>(colorTarget(), &T::getGreen); }
    void setGreen(uint value) { writeScriptColor<T>(colorTarget(), &T::setGreen, value); }
    uint getBlue() const { return readScriptColor<T>(colorTarget(), &T::getBlue); }
    void setBlue(uint value) { writeScriptColor<T>(colorTarget(), &T::setBlue, value); }
    uint getAlpha() const { return readScriptColor<T>(colorTarget(), &T::getAlpha); }
    void setAlpha(uint value) { writeScriptColor<T>(colorTarget(), &T::setAlpha, value); }

protected:
    // The engine object whose colour the calls read and write; null once it is gone.
    virtual T* colorTarget() const = 0;
};
