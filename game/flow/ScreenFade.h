#pragma once

#include <QPointer>

class ColorPanel;

// The full-screen black veil that the game fades between levels: a colour panel at layer 10,
// over the screens of layer 0 and under the widgets of layer 20 and above. A fade always takes
// one second; fading in runs from black to clear, fading out from clear to black.
class ScreenFade
{
public:
    // Builds the panel, 1024x768 at (0, 0), opaque black, hidden and disabled; no fade runs.
    ScreenFade();
    // Deletes the panel.
    ~ScreenFade();

    ScreenFade(const ScreenFade&) = delete;
    ScreenFade& operator=(const ScreenFade&) = delete;

    // Starts a fade of one full second in the direction (also while one runs) and shows the
    // panel, which keeps its last colour until the next update.
    void start(bool fadeIn);
    // Advances a running fade by the time step: the panel's alpha follows the time left
    // (fading in) or the time passed (fading out). A step past the end ends the fade in this
    // call, with no time left, and hides the panel. Nothing while no fade runs.
    void update(float deltaTime);

    // Whether a fade runs.
    bool isActive() const;
    // Whether the last fade started runs from black to clear.
    bool isFadingIn() const;
    // Seconds left in the running fade; 0 once it ended.
    float getRemaining() const;
    // The veil.
    ColorPanel* getPanel() const;

private:
    // Guarded: the GUI manager's shutdown deletes every top-level widget, this one included.
    QPointer<ColorPanel> panel;
    float remaining = 1.0f;
    bool fadingIn = true;
    bool active = false;
};
