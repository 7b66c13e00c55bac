#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/TimedAffectorInfo.h"

// Changes a particle's colour from a start colour to an end colour.
class ColourAffectorInfo : public TimedAffectorInfo
{
public:
    using TimedAffectorInfo::TimedAffectorInfo;

    int type() const override;
    // A ColourAffector of the particle; owned by the caller.
    Affector* createForParticle(Particle* particle) override;

    // r, g, b, a; each component is clamped to 0..1. (1, 1, 1, 1) at first.
    Float4 getStartColour() const { return startColour; }
    void setStartColour(const Float4& rgba);
    Float4 getEndColour() const { return endColour; }
    void setEndColour(const Float4& rgba);

private:
    Float4 startColour{1.0f, 1.0f, 1.0f, 1.0f};
    Float4 endColour{1.0f, 1.0f, 1.0f, 1.0f};
};
