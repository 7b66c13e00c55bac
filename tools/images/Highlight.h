#pragma once

#include <QImage>

// A highlight of a picture, of the picture's size: a warm golden rim along the inside of the
// picture's outline that fades into a faint sheen over the rest of its shape, transparent
// outside the shape. Drawn over the picture, it makes the object stand out without hiding it.
QImage drawHighlight(const QImage& picture);
