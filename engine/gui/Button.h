#pragma once

#include "engine/gui/Widget.h"

class Sprite;

// A push button drawn with one sprite whose frames show its states: 0 normal, 1 under the
// pointer, 2 pressed and, when the sprite has at least four frames, 3 disabled. A press takes
// the mouse capture; every signal carries the button id.
class Button : public Widget
{
    Q_OBJECT

public:
    // A button without a sprite, of button id 0, in the normal state.
    Button(const QString& id, int layer, Widget* parent);

    // Deletes the sprite.
    ~Button() override;

    // Also shows or hides the sprite.
    void setVisible(bool visible) override;
    // Enabling shows the hover state by the pointer position; disabling shows frame 3 when the
    // sprite has one, keeping the state.
    void setEnabled(bool enabled) override;
    // Draws the sprite, when there is one.
    void render() override;
    // Advances the sprite's animation and, after a move, refreshes the hover state.
    void update(float dt) override;

    // Pressed state and pressed(); the press stays accepted, so the button takes the capture.
    void mousePressEvent(QMouseEvent* e) override;
    // Hover or normal state by the pointer position, then released() and clicked().
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Pressed state while the button holds the capture, else hover state; then entered().
    void mouseEnterEvent(QMouseEvent* e) override;
    // Normal state, then exited().
    void mouseExitEvent(QMouseEvent* e) override;

    // The id sent with every signal.
    virtual int getButtonId() const;
    virtual void setButtonId(int id);

    // The sprite, null when none.
    virtual Sprite* getSprite() const;
    // Takes the sprite over (null allowed) and deletes the previous one; a sprite shows the
    // frame of the state (or the disabled frame), gets the button's visibility and gives the
    // button its size. Nothing when it is the current one.
    virtual void setSprite(Sprite* sprite);

    // 0 normal, 1 under the pointer, 2 pressed; the sprite shows that frame. Values above 2
    // are ignored.
    virtual int getState() const;
    virtual void setState(int state);

    // State 1 when the pointer lies in the button's screen bounding rectangle, else 0.
    virtual void refreshHoverState();

signals:
    void clicked(int id);
    void pressed(int id);
    void released(int id);
    void entered(int id);
    void exited(int id);

private:
    // Whether the sprite has frame n.
    bool spriteHasFrame(uint n) const;

    int buttonId = 0;
    int state = 0;
    Sprite* sprite = nullptr;
};
