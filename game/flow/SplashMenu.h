#pragma once

#include "game/flow/MenuScreen.h"

class Sprite;

// The menu screen "menu": the start-up sequence of two splash panels, the maker's
// ("marrowlight_splash") and then the publisher's ("plovik_splash"). Each panel fades in over a
// second, holds for three and fades out over a second; then the title screen is requested. A
// click on the maker's panel skips to the publisher's, a click on the publisher's panel (or on
// the maker's while it fades out) ends the sequence. The sprite cache "menu_splash" is loaded
// while the screen is shown.
class SplashMenu : public MenuScreen
{
    Q_OBJECT

public:
    // The steps of the sequence: the value of the step while its phase runs.
    enum Step {
        NotStarted = 0,
        MakerFadeIn = 1,
        MakerHold = 2,
        MakerFadeOut = 3,
        PublisherFadeIn = 4,
        PublisherHold = 5,
        PublisherFadeOut = 6,
        Done = 7
    };

    // Starts without a panel, at the first step.
    SplashMenu();

    // Shown: loads "menu_splash" and builds the maker's panel, transparent, whose click skips.
    // Hidden: deletes the panel on screen and unloads "menu_splash". The step and the time
    // left are kept.
    void setVisible(bool visible) override;
    // Runs the time of the current phase down and the fade of its panel; once the phase's
    // time is over, starts the next phase.
    void update(float deltaTime) override;

    // The step stored now and the seconds left of its phase.
    int getStep() const;
    float getTimer() const;

public slots:
    // Ends the panel on screen: the maker's panel gives way to the publisher's, the
    // publisher's ends the sequence, both at the next update without a fade-out.
    void skip();

private:
    // Replaces the panel on screen with a new one of the definition, wired to skip().
    void showPanel(const char* widgetId);
    // The sprite of the panel on screen, or null.
    Sprite* panelSprite() const;
    // Starts a one-second fade of the panel on screen between the two alphas.
    void startFade(float from, float to);
    // Stores the next step, holding the panel for three seconds.
    void hold(int nextStep);

    int step = NotStarted;
    float timer = 0.0f;
    float startAlpha = 0.0f;
    float endAlpha = 0.0f;
    // Not owned: the sprite of the panel on screen while it fades, else null.
    Sprite* fadingSprite = nullptr;
};
