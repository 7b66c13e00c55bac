#pragma once

#include "engine/gui/Widget.h"

class Sprite;

// A two-state switch drawn with one sprite whose frames show its states: 0 off, 1 off under
// the pointer, 2 on, 3 on under the pointer and, when the sprite has at least five frames,
// 4 disabled. A release flips it and reports toggled(); every signal carries the button id.
class ToggleButton : public Widget
{
    Q_OBJECT

public:
    // An off toggle button without a sprite, of button id 0.
    ToggleButton(const QString& id, int layer, Widget* parent);

    // Deletes the sprite.
    ~ToggleButton() override;

    // Also shows or hides the sprite; hiding drops a hover state to its plain state.
    void setVisible(bool visible) override;
    // Enabling shows the frame of the state; disabling shows frame 4 when the sprite has one.
    void setEnabled(bool enabled) override;
    // Draws the sprite, when there is one.
    void render() override;
    // Advances the sprite's animation.
    void update(float dt) override;

    // pressed(); the state stays and the press stays accepted, so the button takes the capture.
    void mousePressEvent(QMouseEvent* e) override;
    // Flips the state, then toggled() and released().
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The hover variant of the state, then entered().
    void mouseEnterEvent(QMouseEvent* e) override;
    // The plain variant of the state, then exited().
    void mouseExitEvent(QMouseEvent* e) override;

    // The id sent with every signal.
    virtual int getButtonId() const;
    virtual void setButtonId(int id);

    // 0 off, 1 off under the pointer, 2 on, 3 on under the pointer.
    virtual int getState() const;

    // The sprite, null when none.
    virtual Sprite* getSprite() const;
    // Takes the sprite over (null allowed) and deletes the previous one; a sprite shows the
    // frame of the state, gets the button's visibility and gives the button its size. Nothing
    // when it is the current one.
    virtual void setSprite(Sprite* sprite);

    // Stores the state and shows its frame; values above 3 are ignored.
    virtual void setState(int state);

    // Whether the state is one of the two on states.
    bool isOn() const;

signals:
    void toggled(bool on, int buttonId);
    void pressed(int id);
    void released(int id);
    void entered(int id);
    void exited(int id);

private:
    int state = 0;
    Sprite* sprite = nullptr;
    int buttonId = 0;
};
