#pragma once

#include <QMetaType>

class QMouseEvent;
class QScriptEngine;

Q_DECLARE_METATYPE(const QMouseEvent*)

// A widget's move(const QMouseEvent*) signal reaches a script handler as an object of the
// pointer's position in the widget, { x, y }, read when the signal is delivered; a null event
// comes as null. The script cannot hand an event back to the engine: the conversion the other
// way gives null.

// Teaches engine the conversion, so that a handler of move() is called with the position.
void registerScriptMouseEvent(QScriptEngine& engine);
