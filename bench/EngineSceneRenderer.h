#pragma once

#include "BenchScene.h"

#include <QImage>
#include <QString>

#include <vector>

// Draws the benchmark scenes through the engine's render facade (RenderManager and
// TextureManager), whatever back-end the facade was created with: the scene's images become
// textures of the texture manager, and each quad is one drawTexturedQuad, turned sprites
// inside pushMatrix, translate, rotate and popMatrix. The caller creates the facade, its
// window and the texture manager first, and draws inside a frame (RenderSystem::preRender).
class EngineSceneRenderer
{
public:
    // Adds the scene images to the texture manager; false when one is refused.
    bool addTextures();

    // Draws the scene's layers, sprites and glyphs in order.
    void draw(const bench::Scene& scene) const;

private:
    static QString layerName(int index);
    static QString spriteName(int index);

    std::vector<QImage> images; // what the textures were made from
    // The textures' names, made once: a game's sprites keep their texture names too, so
    // formatting a name for every draw would time the benchmark rather than the engine.
    std::vector<QString> layerNames;
    std::vector<QString> spriteNames;
};
