#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/TimedAffectorInfo.h"

// Changes a particle's scale from a start scale to an end scale.
class ScaleAffectorInfo : public TimedAffectorInfo
{
public:
    using TimedAffectorInfo::TimedAffectorInfo;

    int type() const override;
    // A ScaleAffector of the particle; owned by the caller.
    Affector* createForParticle(Particle* particle) override;

    // Whether width and height change together; false at first.
    bool isLocked() const { return locked; }
    void setLocked(bool on) { locked = on; }

    // Width and height scales; (1, 1) each at first.
    Float2 getStartScale() const { return startScale; }
    void setStartScale(const Float2& widthHeight) { startScale = widthHeight; }
    Float2 getEndScale() const { return endScale; }
    void setEndScale(const Float2& widthHeight) { endScale = widthHeight; }

private:
    bool locked = false;
    Float2 startScale{1.0f, 1.0f};
    Float2 endScale{1.0f, 1.0f};
};
