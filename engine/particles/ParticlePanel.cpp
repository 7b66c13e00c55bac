/*
 * Runs one owned particle system inside a widget, advancing it in update and drawing it in render
 * while the panel is started. The first update settles the started flag from autoStart, unless
 * start or stop settled it earlier.
 */
#include "engine/particles/ParticlePanel.h"

#include "engine/particles/ParticleSystem.h"

ParticlePanel::ParticlePanel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

ParticlePanel::~ParticlePanel()
{
    delete system;
}

ParticleSystem* ParticlePanel::getParticleSystem() const
{
    return system;
}

void ParticlePanel::setParticleSystem(ParticleSystem* newSystem)
{
    if (newSystem == system)
        return;
    // The identity check above must come first, or the system just passed in would be deleted and
    // then stored.
    delete system;
    system = newSystem;
}

bool ParticlePanel::isStarted() const
{
    return started;
}

bool ParticlePanel::isAutoStart() const
{
    return autoStart;
}

void ParticlePanel::setAutoStart(bool on)
{
    autoStart = on;
}

void ParticlePanel::start()
{
    started = true;
    // Without this, a start before the first update would be undone there when autoStart is false.
    startDecided = true;
}

// The fresh system keeps the old one's position.
void ParticlePanel::stop()
{
    started = false;
    startDecided = true;
    if (!system)
        return;
    // Description and position are read from the old system before setParticleSystem deletes it.
    auto* fresh = new ParticleSystem(system->getInfo());
    fresh->setPosition(system->getPosition());
    setParticleSystem(fresh);
}

void ParticlePanel::render()
{
    if (started && system)
        system->draw();
}

void ParticlePanel::update(float deltaTime)
{
    if (!startDecided) {
        started = autoStart;
        startDecided = true;
    }
    if (!started || !system)
        return;
    system->setParentOffset(getAbsolutePosition());
    system->update(deltaTime);
}
