#pragma once

#include "engine/particles/TimedAffector.h"

class ColourAffectorInfo;

// Runs a particle's colour (all four channels together) from a start to an end colour.
class ColourAffector : public TimedAffector
{
public:
    ColourAffector(ColourAffectorInfo* info, Particle* particle);

protected:
    // random: each channel drawn between its start and end value, r, g, b, a in turn; loop and
    // ping_pong: the start colour; any other action leaves the colour alone.
    void applyStartValue(int action) override;
    void applyValue(float q) override;

private:
    // The description: the base's info, as its kind.
    ColourAffectorInfo* description() const;
};
