#pragma once

#include <QString>

class ParticleLayer;
class Widget;

// Starts the particle effect of the id at the centre of the object on screen (its absolute
// position plus half its size) and hands it to the layer, which owns it from then on. Nothing
// happens without a layer.
void startObjectEffect(ParticleLayer* layer, const QString& effectId, Widget* object);
