#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// The three scenes every render benchmark draws into a 1024 x 768 frame, and the images they
// draw. Each is a list of quads, all with nearest sampling:
//   scene          three full-screen layers (an opaque backdrop and two partly transparent
//                  ones), 200 blended 64 x 64 sprites of which a quarter rotated, and 2,000
//                  tinted 8 x 16 glyphs of a glyph page;
//   sprites/1000   1,000 blended 64 x 64 sprites;
//   sprites/10000  10,000 of them.
// The drawers (the device, the engine, QPainter, pixman) each draw exactly these quads.
namespace bench {

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;
constexpr int spriteSize = 64;
constexpr int glyphWidth = 8;
constexpr int glyphHeight = 16;
constexpr int glyphsPerRow = 32; // cells in a row of the glyph page

struct Sprite
{
    int x;         // top-left corner when unrotated
    int y;
    int image;     // index into SceneImages::sprites
    float degrees; // turn about the sprite's centre, clockwise on screen; 0: unrotated
};

struct Glyph
{
    int x;
    int y;
    int cell;   // cell of the glyph page, row by row
    int colour; // index into glyphColours
};

struct Scene
{
    int layers = 0; // full-screen layers, from SceneImages::layers
    std::vector<Sprite> sprites;
    std::vector<Glyph> glyphs;
};

// The tints of glyphs, 0xAARRGGBB.
extern const std::uint32_t glyphColours[4];

// The images, not premultiplied (Format_ARGB32): three 1024 x 1024 layers, four 64 x 64 balls
// with soft edges, a 256 x 256 page of white glyph shapes on transparency.
struct SceneImages
{
    std::vector<QImage> layers;
    std::vector<QImage> sprites;
    QImage glyphPage;
};

// Made once, on first use.
const SceneImages& sceneImages();

// The number of cases and their names, "scene", "sprites/1000" and "sprites/10000".
constexpr int sceneCount = 3;
const char* sceneName(int index);

// The scene of a case, made once, the same on every run.
const Scene& scene(int index);

// page tinted with colour (each channel, alpha too, times the tint's), premultiplied: what
// QPainter and pixman draw a tinted glyph or a recorded quad from.
QImage tintedPremultiplied(const QImage& page, std::uint32_t colour);

} // namespace bench
