#pragma once

#include "engine/gui/Widget.h"

class ParticleSystem;

// A widget showing one particle effect, named in its widget file or set by code. It starts by
// itself at its first update unless auto start is off, and can be stopped and started again,
// which plays the effect from its beginning. A dead effect stays with the panel, drawing
// nothing, until it is replaced.
class ParticlePanel : public Widget
{
    Q_OBJECT

public:
    // A panel with no system, not started, starting by itself.
    ParticlePanel(const QString& id, int layer, Widget* parent);
    // Deletes the system.
    ~ParticlePanel() override;

    // The system shown; null when none.
    virtual ParticleSystem* getParticleSystem() const;
    // Takes the system over and deletes the one held before; the system already held does
    // nothing.
    virtual void setParticleSystem(ParticleSystem* system);

    // Whether the system is advanced and drawn.
    virtual bool isStarted() const;
    // Whether the first update starts the panel; true at first. Not consulted once start() or
    // stop() has been called.
    virtual bool isAutoStart() const;
    virtual void setAutoStart(bool on);
    // Advances and draws the system from now on.
    virtual void start();
    // Stops advancing and drawing, and readies a fresh system of the same description, so that
    // the next start() plays the effect from its beginning.
    virtual void stop();

    // Draws the system while started.
    void render() override;
    // Decides the start at the first update; while started, gives the system the panel's
    // absolute position and updates it.
    void update(float deltaTime) override;

private:
    ParticleSystem* system = nullptr;
    bool started = false;
    bool autoStart = true;
    bool startDecided = false;
};
