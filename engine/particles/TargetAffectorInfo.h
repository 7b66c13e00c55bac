#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/AffectorInfo.h"

#include <QVector>

class TargetInfo;

// Steers its holder to a series of targets, visited in file order.
class TargetAffectorInfo : public AffectorInfo
{
public:
    using AffectorInfo::AffectorInfo;
    // Deletes the targets.
    ~TargetAffectorInfo() override;

    int type() const override;
    // A TargetAffector of the emitter; owned by the caller.
    Affector* createForEmitter(Emitter* emitter) override;
    // A TargetAffector of the particle; owned by the caller.
    Affector* createForParticle(Particle* particle) override;

    // Pixels per second; (0, 0) at first.
    FloatRange getSpeed() const { return speed; }
    void setSpeed(const FloatRange& range) { speed = range; }

    // Degrees; (0, 0) at first.
    FloatRange getDirection() const { return direction; }
    void setDirection(const FloatRange& range) { direction = range; }

    // Whether the holder's life ends at the last target; true at first.
    bool getDieAtTarget() const { return dieAtTarget; }
    void setDieAtTarget(bool on) { dieAtTarget = on; }

    // The number of targets.
    int targetCount() const { return targets.size(); }
    // The target at index; null when index is not below the count.
    TargetInfo* target(int index) const;
    // Appends and takes ownership; a null pointer is ignored.
    void addTarget(TargetInfo* target);
    // Deletes the target at index; nothing when index is not below the count.
    void removeTarget(int index);

private:
    FloatRange speed;
    FloatRange direction;
    bool dieAtTarget = true;
    QVector<TargetInfo*> targets;
};
