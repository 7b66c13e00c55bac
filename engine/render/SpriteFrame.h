#pragma once

#include <QString>
#include <QVector>

// One frame of a sprite description: an image cut into tile textures, or a blank frame that
// draws nothing.
struct SpriteFrame
{
    // Seconds the frame is shown; below 1e-6 in magnitude the description's frame delay counts.
    float delay = 0.0f;
    // The image file; empty for a blank frame.
    QString fileName;
    // The alpha-mask image file; empty when the frame has none.
    QString alphaMaskName;
    // One texture name per tile, row-major (row * columns + column); empty for a blank frame.
    QVector<QString> textureNames;
};
