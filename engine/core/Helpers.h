#pragma once

#include "engine/core/Vectors.h"

#include <QSize>
#include <QString>

class QImage;

// The largest image loadImage accepts: at most maxImageSide pixels wide and high, and at most
// maxImagePixels pixels in all (4096 x 4096, 64 MiB at 32 bits a pixel). The game's textures are
// powers of two up to 4096 and its largest pictures 1536 wide, so these leave room to spare,
// while a hostile header of 30000 x 30000 (over 3 GB decoded) is refused before decoding.
constexpr int maxImageSide = 8192;
constexpr qint64 maxImagePixels = qint64(4096) * 4096;

// Loads an image from the pack or from disk, the format detected from the data. Returns a new
// image owned by the caller, or null when the file is missing, empty, unreadable, refused by the
// pack (see PackFileDevice) or no image. An image larger than the limits above is refused from
// the size its header states, before it is decoded, with a log line; so is one that runs out of
// memory.
QImage* loadImage(const QString& path, bool fromPack);

// The size that the header of an image in the pack or on disk states, read without decoding
// the image; invalid when the file is missing, no image, states no size or exceeds the limits
// above. Writes no log line: a caller that goes on to loadImage hears the reason there.
QSize readImageSize(const QString& path, bool fromPack);

// "true" or "false".
QString boolToString(bool value);

// Colour bytes to floats: each component divided by 255, then clamped to 0..1.
Float4 colorFromBytes(const int rgba[4]);

// Colour bytes to floats: each component limited to at most 255, then divided by 255.
Float4 colorFromUInts(uint r, uint g, uint b, uint a);

// Colour floats to bytes: each component times 255, truncated toward zero, clamped to 0..255.
Int4 colorToBytes(const float rgba[4]);

// True when the point lies in the rectangle: the left and top edges inside, the right and
// bottom edges outside.
bool pointInRect(float x, float y, float width, float height, const float point[2]);
bool pointInRect(const float position[2], const float size[2], const float point[2]);

// "red" 0, "green" 1, "blue" 2, "alpha" 3 (exact, case-sensitive); any other name 4.
int colorComponentFromName(const QString& name);

// 0 "red", 1 "green", 2 "blue", 3 "alpha"; any other value "invalid".
QString colorComponentName(int component);

// The part of a path before its last "/" (native separators converted first); the whole path
// when it has no "/".
QString directoryOf(const QString& path);

// Makes directoryOf(path) the current directory when it is not empty; a failed change is
// ignored.
void changeToDirectoryOf(const QString& path);

// a + (b - a) * t, t not clamped.
float lerp(float a, float b, float t);

// The value within 0..1: 0 at or below 0 (NaN too), 1 at or above 1.
float clampToUnit(float value);

// The current time in seconds since 1970-01-01 UTC.
uint timeSeed();
