#pragma once

#include "engine/core/Vectors.h"

#include <QVector>

class Affector;
class Emitter;
class ParticleInfo;
class ParticleSystem;

// One running particle: a textured quad centred on its position, with its own life, colour,
// scale and angle, changed by its affectors.
class Particle
{
public:
    // A particle of the emitter (not owned), with the affectors of its description.
    Particle(ParticleInfo* info, Emitter* emitter);
    // Deletes its affectors.
    ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // Draws a position from the initial rectangle (x, then y) and a life, takes the colour,
    // scale and angle of the description, then restarts the affectors.
    void start();
    // Runs the affectors, then counts the life down.
    void update(float dt);
    // Life left.
    bool isAlive() const { return lifeLeft > 0.0f; }
    // Draws the texture's quad centred on the position, scaled and turned; nothing without a
    // texture. A global particle is drawn at its position in the frame of absolute positions.
    void draw();

    // Relative to where the emitter is drawn, or absolute for a global particle.
    Float2 position() const { return pos; }
    void setPosition(float x, float y) { pos = Float2{x, y}; }
    // Seconds of life left.
    float life() const { return lifeLeft; }
    void setLife(float seconds) { lifeLeft = seconds; }
    // r, g, b, a from 0 to 1.
    Float4 colour() const { return rgba; }
    void setColour(float r, float g, float b, float a) { rgba = Float4{r, g, b, a}; }
    // Width and height factors of the texture's size.
    Float2 scale() const { return size; }
    void setScale(float width, float height) { size = Float2{width, height}; }
    // Degrees.
    float angle() const { return degrees; }
    void setAngle(float value) { degrees = value; }

    // The system of the emitter; null when none.
    ParticleSystem* particleSystem() const;
    // The description and the emitter.
    ParticleInfo* getInfo() const { return info; }
    Emitter* getEmitter() const { return emitter; }
    // The affectors, in description order.
    const QVector<Affector*>& affectors() const { return affectorList; }

private:
    ParticleInfo* info;
    Emitter* emitter;
    Float2 pos;
    float lifeLeft = 0.0f;
    Float4 rgba{1.0f, 1.0f, 1.0f, 1.0f};
    Float2 size{1.0f, 1.0f};
    float degrees = 0.0f;
    QVector<Affector*> affectorList;
};
