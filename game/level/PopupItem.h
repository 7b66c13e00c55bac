#pragma once

#include "game/level/LevelObject.h"

// A scene object that opens a popup background when pressed. It pulses with the glow value
// that its handler passes every frame and shows fully while the pointer is over it.
class PopupItem : public LevelObject
{
    Q_OBJECT

public:
    PopupItem(const QString& id, int layer, Widget* parent);

    // The widget id of the popup background that the object opens.
    QString getBackgroundId() const;
    void setBackgroundId(const QString& backgroundId);

    // Whether the pointer is over the object.
    bool isHovered() const;
    // Sets hovered to whether the object's screen rectangle holds the GUI manager's last
    // pointer position.
    void updateHovered();
    // The sprite's alpha becomes 1 while hovered, else alpha; its colour stays.
    void setGlow(float alpha);

    // The panel's sprite, then no glow until the next setGlow.
    void setSprite(Sprite* sprite) override;
    // Emits popupItemPressed while clickable; otherwise lets the press through.
    void mousePressEvent(QMouseEvent* e) override;
    // Sets hovered; the event stays as it was.
    void mouseEnterEvent(QMouseEvent* e) override;
    // Clears hovered; the event stays as it was.
    void mouseExitEvent(QMouseEvent* e) override;

signals:
    // The object was pressed while clickable.
    void popupItemPressed(PopupItem* item);

private:
    QString backgroundId;
    bool hovered = false;
};
