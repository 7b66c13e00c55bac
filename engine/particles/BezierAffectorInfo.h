#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/AffectorInfo.h"

#include <memory>

class Path;

// Moves its holder along a curve in a time drawn from a range.
class BezierAffectorInfo : public AffectorInfo
{
public:
    // Each with an empty Bezier curve, which stays at (0, 0).
    explicit BezierAffectorInfo(EmitterInfo* emitter);
    explicit BezierAffectorInfo(ParticleInfo* particle);
    // Deletes the curve.
    ~BezierAffectorInfo() override;

    int type() const override;
    // A BezierAffector of the emitter; owned by the caller.
    Affector* createForEmitter(Emitter* emitter) override;
    // A BezierAffector of the particle; owned by the caller.
    Affector* createForParticle(Particle* particle) override;

    // The curve, owned; never null.
    Path* getPath() const { return path.get(); }
    // Takes ownership of the curve and deletes the one held before; a null pointer is ignored.
    void setPath(Path* curve);

    // Whether the holder's life ends at the curve's end; true at first.
    bool getDieAtEnd() const { return dieAtEnd; }
    void setDieAtEnd(bool on) { dieAtEnd = on; }

    // Seconds to run the whole curve; (0, 0) at first.
    FloatRange getTotalTime() const { return totalTime; }
    void setTotalTime(const FloatRange& range) { totalTime = range; }

    // Whether the holder turns with the curve; false at first.
    bool getTurnWithPath() const { return turnWithPath; }
    void setTurnWithPath(bool on) { turnWithPath = on; }

    // Whether the holder's start angle is the curve's start direction; false at first.
    bool getStartAngleFromPath() const { return startAngleFromPath; }
    void setStartAngleFromPath(bool on) { startAngleFromPath = on; }

private:
    std::unique_ptr<Path> path;
    bool dieAtEnd = true;
    FloatRange totalTime;
    bool turnWithPath = false;
    bool startAngleFromPath = false;
};
