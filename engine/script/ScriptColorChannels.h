#pragma once

#include "engine/script/ScriptColor.h"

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
