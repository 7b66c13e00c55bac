#pragma once

#include "game/level/LevelObject.h"

// One half of a spot-the-difference pair. The level's files place the left half; the
// difference handler makes the right half and links the two as twins. Frame 0 shows a half
// not found, frame 1 a found one.
class Difference : public LevelObject
{
    Q_OBJECT

public:
    Difference(const QString& id, int layer, Widget* parent);

    // Whether the pair was found.
    bool isFound() const;
    // Sets the flag and shows frame 1 when found, frame 0 when not.
    void setFound(bool found);

    // The other half of the pair, null until the handler links them; not owned.
    Difference* getTwin() const;
    void setTwin(Difference* twin);

    // Emits differencePressed while clickable and while this half or its twin is not found;
    // otherwise lets the press through.
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // The half was pressed while its pair could still be found.
    void differencePressed(Difference* difference);

private:
    bool found = false;
    Difference* twin = nullptr;
};
