/*
 * Counts the clickable hint targets that lie off screen to the left and right and matches the
 * number of running particle panels to each count. The panels are looked up once at construction;
 * after that update only starts or stops the difference from the last lit count.
 */
#include "game/level/EdgeGlow.h"

#include "engine/core/Logger.h"
#include "engine/particles/ParticlePanel.h"
#include "game/level/HintHandler.h"
#include "game/level/LevelObject.h"

#include <algorithm>

namespace {

const int glowsPerSide = 6;
const float screenWidth = 1024.0f;

} // namespace

EdgeGlow::EdgeGlow(Widget* levelRoot, const QList<LevelObject*>&, HintHandler* hintHandler)
    : hintHandler(hintHandler)
    , leftGlows(findGlows(levelRoot, "left"))
    , rightGlows(findGlows(levelRoot, "right"))
{
}

// The glows of a side in order, stopping at the first one missing.
QList<ParticlePanel*> EdgeGlow::findGlows(Widget* levelRoot, const char* side)
{
    QList<ParticlePanel*> glows;
    // Stopping at a gap keeps index and glow number in step: index 0 is glow 1. Without a level
    // root the list stays empty and nothing is logged.
    for (int i = 1; levelRoot && i <= glowsPerSide; ++i) {
        const QString id = QStringLiteral("glow_%1_%2").arg(QLatin1String(side)).arg(i);
        auto* glow = qobject_cast<ParticlePanel*>(levelRoot->findWidget(id));
        if (!glow) {
            Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                        QStringLiteral("EdgeGlow: the level has no glow %1").arg(id));
            break;
        }
        glows.append(glow);
    }
    return glows;
}

void EdgeGlow::update(float)
{
    if (!hintHandler)
        return;
    int left = 0;
    int right = 0;
    for (LevelObject* target : hintHandler->collectCandidates()) {
        if (!target->isClickable())
            continue;
        const float x = target->getAbsolutePosition().x;
        // A target 50 wide at x = -50 ends at 0 and does not count yet; at x = -51 it does. On the
        // right, x = 1024 counts already.
        if (x + target->getWidth() < 0.0f)
            ++left;
        else if (x >= screenWidth)
            ++right;
    }
    litLeft = relight(leftGlows, litLeft, left);
    litRight = relight(rightGlows, litRight, right);
}

// Starts the glows up to the number of targets, or stops those beyond it; the new lit count.
unsigned int EdgeGlow::relight(const QList<ParticlePanel*>& glows, unsigned int lit, int targets)
{
    // With 6 glows, 2 lit and 9 targets, wanted is 6 and indices 2 to 5 start; if 1 target is left
    // after that, indices 1 to 5 stop.
    const unsigned int wanted = unsigned(std::min(targets, int(glows.size())));
    for (unsigned int i = lit; i < wanted; ++i)
        glows.at(int(i))->start();
    for (unsigned int i = wanted; i < lit; ++i)
        glows.at(int(i))->stop();
    return wanted;
}

unsigned int EdgeGlow::getLitLeft() const
{
    return litLeft;
}
