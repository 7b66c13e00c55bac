#pragma once

#include <QList>

class HintHandler;
class LevelObject;
class ParticlePanel;
class Widget;

// The glows at the left and right screen edges that show how many hint targets lie off screen
// on each side: one glow per target, up to six a side. Glows light in order from the first and
// go out from the highest lit one.
class EdgeGlow
{
public:
    // Finds "glow_left_1" to "glow_left_6" and "glow_right_1" to "glow_right_6" under
    // levelRoot; a missing glow shortens its side. The object list is not used.
    EdgeGlow(Widget* levelRoot, const QList<LevelObject*>& objects, HintHandler* hintHandler);

    // Lights as many glows on each side as there are clickable hint targets wholly beyond it.
    void update(float deltaTime);

    // How many glows are lit on the left side.
    unsigned int getLitLeft() const;

private:
    static QList<ParticlePanel*> findGlows(Widget* levelRoot, const char* side);
    static unsigned int relight(const QList<ParticlePanel*>& glows, unsigned int lit, int targets);

    HintHandler* hintHandler;
    QList<ParticlePanel*> leftGlows;
    unsigned int litLeft = 0;
    QList<ParticlePanel*> rightGlows;
    unsigned int litRight = 0;
};
