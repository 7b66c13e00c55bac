#pragma once

#include <QString>

// The texture, sprite and text managers kept from input to input, for targets whose inputs name
// the game's images and fonts: decoding those and cutting them into textures again for every
// input would cost far more than the loader under test.
//
// An object stands for one input. Made before it, it makes the managers unless they exist
// (once per process). Deleted after it, it removes what the input added: sprite descriptions,
// caches, languages, font instances, fonts the kept font list did not load, and every texture
// except the pages of the kept fonts and the tiles of the game pack's images. Those tiles stay,
// held by descriptions of their own, so that a later input naming the same image takes them
// without decoding it (see SpriteInfo::addImageFrame); being bounded by the pack, they do not
// grow from input to input.
//
// FuzzEngine deletes these managers before making its own, so that a program holding targets of
// both kinds gives each input the services it expects.
class FuzzKeptEngine
{
public:
    FuzzKeptEngine();
    ~FuzzKeptEngine();

    FuzzKeptEngine(const FuzzKeptEngine&) = delete;
    FuzzKeptEngine& operator=(const FuzzKeptEngine&) = delete;

    // Loads the fonts of the font list the first time; they and their pages are then kept.
    void keepFontList(const QString& fileName);

    // Holds the tiles of the game pack's images that the sprite descriptions loaded now were cut
    // from (frames without an alpha mask), so that unloading a cache keeps them.
    void keepGameImageTiles();

    // Deletes the kept managers with everything in them; nothing when they do not exist.
    static void shutdown();

private:
    // Removes the sprite descriptions and caches of the input, keeping the holders of tiles.
    static void removeInputSprites();

    // Removes the languages and font instances of the input and fonts not kept.
    static void removeInputText();

    // Releases every texture that neither a kept font nor a holder of tiles uses.
    static void releaseInputTextures();

    // Whether the sprite description only holds the tiles of one of the game's images.
    static bool isTileHolder(const QString& spriteName);

    // Makes the holder of the image's tiles unless it exists or the image is not the game's.
    static void holdTilesOf(const QString& fileName);
};
