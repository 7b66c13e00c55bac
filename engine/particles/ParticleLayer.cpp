/*
 * Runs a list of owned particle systems inside a widget. Each update passes the layer's position
 * to a system, advances it and deletes it if it died, while render() only draws. Since signals
 * sent during an update can reach back into the list, ownership is checked again before anything
 * is deleted.
 */
#include "engine/particles/ParticleLayer.h"

#include "engine/particles/ParticleSystem.h"

#include <QPointer>

ParticleLayer::ParticleLayer(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

ParticleLayer::~ParticleLayer()
{
    // The list is emptied before the deletions, so code that looks at it meanwhile finds no
    // half-deleted system.
    const QVector<ParticleSystem*> held = systems;
    systems.clear();
    qDeleteAll(held);
}

void ParticleLayer::addParticleSystem(ParticleSystem* system)
{
    if (system && !systems.contains(system))
        systems.append(system);
}

bool ParticleLayer::removeParticleSystem(ParticleSystem* system)
{
    return system && systems.removeOne(system);
}

ParticleSystem* ParticleLayer::findParticleSystem(ParticleSystemInfo* info) const
{
    for (ParticleSystem* system : systems)
        if (system->getInfo() == info)
            return system;
    return nullptr;
}

void ParticleLayer::render()
{
    for (ParticleSystem* system : systems)
        system->draw();
}

// The walk runs over a guarded copy and looks the list up again after every update, since
// the systemDead() slots may change the list or delete the layer.
void ParticleLayer::update(float deltaTime)
{
    const Float2 offset = getAbsolutePosition();
    QVector<QPointer<ParticleSystem>> pass;
    pass.reserve(systems.size());
    for (ParticleSystem* system : systems)
        pass.append(system);
    const QPointer<ParticleLayer> self(this);
    for (const QPointer<ParticleSystem>& guarded : pass) {
        ParticleSystem* system = guarded.data();
        // The null test covers a system deleted earlier in the pass, the lookup one that was
        // removed but still lives.
        if (!system || !systems.contains(system))
            continue;
        system->setParentOffset(offset);
        system->update(deltaTime);
        // Once the layer is gone, its list must not be touched.
        if (!self)
            return;
        // removeOne() succeeds only while the layer still holds the system, so one that a slot
        // took out is left to its new owner.
        if (guarded && !guarded->isAlive() && systems.removeOne(system))
            delete system;
    }
}
