#pragma once

#include <QImage>
#include <QRectF>

#include <vector>

// The scenes the render benchmarks draw into a 1024 x 768 frame, and the two ways of drawing
// them: through RenderManager (whichever back-end it holds) and with QPainter onto a QImage.
//   scene          three full-screen textured layers, 200 blended 64 x 64 sprites (a quarter
//                  of them rotated) and 2,000 8 x 16 glyph quads;
//   sprites/N      N blended 64 x 64 sprites.

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;

// One quad of a scene: where it goes, which part of which texture it shows (in texel
// coordinates, origin top-left), its opacity and its turn in degrees about (0, 0, -1).
struct Quad
{
    QRectF target;
    QRectF source;
    int texture;
    float alpha;
    float angle;
};

enum TextureId { Layer0, Layer1, Layer2, Sprite, Glyphs, TextureCount };
extern const char* const textureNames[TextureCount];

// The images of the textures, in TextureId order.
std::vector<QImage> makeImages();

// Registers the images as textures with the texture manager under textureNames; false when
// one is refused.
bool addSceneTextures(std::vector<QImage>* images);

// The typical game screen, and count sprites alone; the same quads on every run.
std::vector<Quad> fullScene();
std::vector<Quad> spriteScene(int count);

// Draws the quads through RenderManager, inside a frame.
void drawWithEngine(const std::vector<Quad>& quads, const std::vector<QImage>& images);

// Clears the frame to black and draws the quads onto it with QPainter.
void drawWithPainter(QImage* frame, const std::vector<Quad>& quads, const std::vector<QImage>& images);
