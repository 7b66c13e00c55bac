/*
 * Centres a new particle system on a widget by its absolute rectangle: an object at (100, 40) of
 * size 60 by 20 gets its effect at (130, 50).
 */
#include "game/level/ObjectEffect.h"

#include "engine/gui/Widget.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"

void startObjectEffect(ParticleLayer* layer, const QString& effectId, Widget* object)
{
    if (!layer)
        return;
    auto* system = new ParticleSystem(effectId);
    const Float2 size = object->getSize();
    const Float2 position = object->getAbsolutePosition();
    system->setPosition(Float2{position.x + size.x * 0.5f, position.y + size.y * 0.5f});
    layer->addParticleSystem(system);
}
