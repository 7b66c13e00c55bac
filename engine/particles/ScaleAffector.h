#pragma once

#include "engine/particles/TimedAffector.h"

class ScaleAffectorInfo;

// Runs a particle's scale from a start to an end scale; a locked one keeps the height equal
// to the width.
class ScaleAffector : public TimedAffector
{
public:
    ScaleAffector(ScaleAffectorInfo* info, Particle* particle);

protected:
    // random: the width, then the height, drawn between start and end; loop and ping_pong: the
    // start scale; any other action: (1, 1).
    void applyStartValue(int action) override;
    void applyValue(float q) override;

private:
    void setScale(float width, float height);

    // The description: the base's info, as its kind.
    ScaleAffectorInfo* description() const;
};
