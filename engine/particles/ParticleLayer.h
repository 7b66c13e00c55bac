#pragma once

#include "engine/gui/Widget.h"

#include <QVector>

class ParticleSystem;
class ParticleSystemInfo;

// A widget holding any number of running particle systems that code adds at run time, such as
// the effects of a scene. It owns them, advances and draws them in the order added, and
// deletes each in the update in which it dies, right after its systemDead() returned.
class ParticleLayer : public Widget
{
    Q_OBJECT

public:
    // A layer with no systems.
    ParticleLayer(const QString& id, int layer, Widget* parent);
    // Deletes the systems still held; none of them emits systemDead().
    ~ParticleLayer() override;

    // Appends the system and takes it over; null is ignored, as is a system already held.
    virtual void addParticleSystem(ParticleSystem* system);
    // Takes the system out without deleting it and hands it back to the caller; false for null
    // or a system the layer does not hold.
    virtual bool removeParticleSystem(ParticleSystem* system);
    // The first held system made from the description; null when none.
    virtual ParticleSystem* findParticleSystem(ParticleSystemInfo* info) const;

    // The held systems, in the order added.
    const QVector<ParticleSystem*>& getParticleSystems() const { return systems; }

    // Draws each held system in order.
    void render() override;
    // Gives each held system the layer's absolute position, updates it and deletes it when it
    // has died. Signals sent meanwhile may add or remove systems (or delete the layer): each
    // system held when the update began is visited once if it is still held when its turn
    // comes, and systems added meanwhile wait for the next update.
    void update(float deltaTime) override;

private:
    QVector<ParticleSystem*> systems;
};
