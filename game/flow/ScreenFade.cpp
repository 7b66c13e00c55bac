/*
 * Drives a black panel from a countdown: start() sets the direction and the time, and update()
 * turns the time left into the panel's alpha until it reaches zero.
 */
#include "game/flow/ScreenFade.h"

#include "engine/gui/ColorPanel.h"

namespace {

const int fadeLayer = 10;
// update() uses the seconds left directly as alpha, which works only because a fade lasts exactly
// 1; another length would need a division there.
const float fadeSeconds = 1.0f;

} // namespace

ScreenFade::ScreenFade() : panel(new ColorPanel(QString(), fadeLayer, nullptr))
{
    panel->setSize(1024.0f, 768.0f);
    panel->setPosition(0.0f, 0.0f);
    panel->setColor(Float4{0.0f, 0.0f, 0.0f, 1.0f});
}

ScreenFade::~ScreenFade()
{
    delete panel;
}

void ScreenFade::start(bool fadeIn)
{
    active = true;
    fadingIn = fadeIn;
    remaining = fadeSeconds;
    if (panel)
        panel->setActive(true);
}

void ScreenFade::update(float deltaTime)
{
    if (!active)
        return;
    remaining -= deltaTime;
    if (remaining <= 0.0f) {
        // Clamping before alpha is computed keeps a long last step from giving a value outside 0
        // to 1.
        remaining = 0.0f;
        active = false;
        if (panel)
            panel->setActive(false);
    }
    // With 0.25 seconds left, fading in gives alpha 0.25 and fading out gives 0.75.
    const float alpha = fadingIn ? remaining : 1.0f - remaining;
    if (panel)
        panel->setColor(Float4{0.0f, 0.0f, 0.0f, alpha});
}

bool ScreenFade::isActive() const
{
    return active;
}

bool ScreenFade::isFadingIn() const
{
    return fadingIn;
}

float ScreenFade::getRemaining() const
{
    return remaining;
}

ColorPanel* ScreenFade::getPanel() const
{
    return panel;
}
