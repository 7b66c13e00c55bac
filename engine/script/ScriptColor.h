#pragma once

#include <QtGlobal>

// Colour components cross the script boundary as integers 0-255 while the engine holds floats
// 0-1. No clamping: the engine object applies its own limits.

// The component times 255, truncated toward zero; a value written with fromScriptColor reads
// back as the same integer.
uint toScriptColor(float component);

// The integer divided by 255.
float fromScriptColor(uint value);
