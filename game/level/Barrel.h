#pragma once

#include "game/level/PlaceItem.h"

// A place item that is smashed with a use item. The placed flag means smashed; a barrel is
// always drawn, whole (frame 0) or smashed (frame 1).
class Barrel : public PlaceItem
{
    Q_OBJECT

public:
    Barrel(const QString& id, int layer, Widget* parent);

    // Sets the placed flag and shows frame 1 when smashed, frame 0 when whole.
    void setSmashed(bool smashed);

    // Draws the barrel whether smashed or not.
    void render() override;
    // Emits barrelPressed while clickable and whole; otherwise lets the press through.
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // The barrel was pressed while it could be smashed.
    void barrelPressed(Barrel* barrel);
};
