#pragma once

#include "engine/core/Vectors.h"
#include "engine/render/SpriteFrame.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QImage;
class QSize;

// The shared, named description of a sprite: its frames with their delays, how the animation
// runs, and the colour, scale and rotation every new Sprite of it starts with.
//
// Image frames are cut into a grid of tiles, each a power-of-two texture of at most 256 pixels
// a side. Full tiles cover the image from its top-left corner; only the last column and row may
// be narrower. A tile's texture is named after the image file, the alpha-mask file and the
// tile's column and row ("ab.png_1_0"), so every description and frame made from the same files
// shares the same textures.
//
// When the texture manager has deleted every texture (a new window or device), the description
// reads its image files again and cuts them anew.
class SpriteInfo : public QObject
{
    Q_OBJECT

public:
    // Animation types: after the last frame, start again at frame 0 or stay on the last frame.
    enum AnimationType { Cycle = 0, Once = 1 };

    // A description without frames, width and height 0; the colour components are clamped into
    // 0..1. Connects to the texture manager's reloadTextures() when the manager exists.
    SpriteInfo(const QString& name, const Float4& color, float frameDelay, const Float2& scale,
               const Float2& scalePoint, float rotationAngle, const Float2& rotationPoint,
               bool fromPack, int animationType);

    // Drops the frames; releases no texture (the sprite cache that loaded it does that).
    ~SpriteInfo() override;

    // "cycle" gives Cycle, "once" gives Once, any other text (letter case counts) Cycle.
    static int parseAnimationType(const QString& text);

    // Loads the image and appends it as a frame cut into tile textures. When every tile of the
    // image is made already, the frame takes them and only the image's header is read for its
    // size. False, adding nothing, when the image cannot be read (reported as a content error
    // that names describedAt, the place that names the image, "xml/sprites/menu.xml:12", when
    // given, the sprite and the file), differs in size from the image frames before it, or a
    // tile texture cannot be made.
    bool addImageFrame(const QString& fileName, float delay,
                       const QString& describedAt = QString());

    // As above, the alpha of every image pixel first taken from the mask image: the mean of the
    // mask pixel's red, green and blue. A mask that cannot be read or differs in size from the
    // image changes nothing, but its name is part of the texture names all the same.
    bool addImageFrame(const QString& fileName, const QString& alphaMaskName, float delay,
                       const QString& describedAt = QString());

    // Appends a frame that draws nothing. Always true.
    bool addBlankFrame(float delay);

    // The name and the starting colour, scale, rotation and animation type of the sprites.
    QString getName() const { return name; }
    const Float4* getColor() const { return &color; }
    const Float2* getScale() const { return &scale; }
    const Float2* getScalePoint() const { return &scalePoint; }
    float getRotationAngle() const { return rotationAngle; }
    const Float2* getRotationPoint() const { return &rotationPoint; }
    int getAnimationType() const { return animationType; }

    // The pixel size of the image frames; 0 until the first image frame.
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    Float2 getSize() const { return Float2{float(width), float(height)}; }

    // The texture width of each tile column and the texture height of each tile row.
    const QVector<int>* getColumnWidths() const { return &columnWidths; }
    const QVector<int>* getRowHeights() const { return &rowHeights; }

    // The delay of frames that have none of their own.
    float getFrameDelay() const { return frameDelay; }
    void setFrameDelay(float delay) { frameDelay = delay; }

    // The delay of the frame; the description's frame delay when the frame's own is below 1e-6
    // in magnitude or the index is at or beyond the frame count.
    float getFrameDelay(uint frame) const;

    // The number of frames, tile columns and tile rows.
    uint getNumFrames() const { return uint(frames.size()); }
    uint getNumColumns() const { return uint(columnWidths.size()); }
    uint getNumRows() const { return uint(rowHeights.size()); }

    // The texture size of the tile (column width, row height); (0, 0) out of range.
    Float2 getTileSize(uint column, uint row) const;

    // The texture name of the tile in the frame; a null string when an index is out of range
    // or the frame is blank.
    QString getTileTextureName(uint frame, uint column, uint row) const;

    // The texture name of every tile of every frame, each once, in frame, row and column order.
    QStringList getTileTextureNames() const;

    // Whether the frame draws nothing; also true for an index out of range.
    bool isFrameBlank(uint frame) const;

    // The frame's image and alpha-mask file names; a null string out of range.
    QString getFrameFileName(uint frame) const;
    QString getFrameAlphaMaskName(uint frame) const;

    // The bytes of every tile texture of every frame; a texture named twice counts twice.
    uint getTextureMemory() const;

public slots:
    // Makes every frame again from its files after the texture manager deleted all textures.
    // A frame whose image cannot be read any more is dropped.
    void reloadTextures();

private:
    Q_DISABLE_COPY(SpriteInfo)

    // Reports the image of a frame that could not be loaded as a content error naming the place
    // that describes it (when not empty), the sprite and the file, and whether the file is
    // missing; false, for the caller to return.
    bool reportMissingImage(const QString& fileName, const QString& describedAt) const;

    // Sets the size and the tile grid for an image of the size; false when no grid can be made.
    bool computeTiles(const QSize& size);

    // Appends the tile sizes of an image of the size to the columns and rows; false when the
    // device gives no texture sizes to cut with.
    static bool computeTileGrid(const QSize& size, QVector<int>* columns, QVector<int>* rows);

    // Appends the tile sizes covering length pixels, with tiles of at most tileMax and the last
    // one a power-of-two multiple of minSize.
    static void computeTileSizes(int length, int minSize, int tileMax, QVector<int>* sizes);

    // The texture name of the tile at the column and row of the files' base name.
    static QString tileTextureName(const QString& baseName, int column, int row);

    // The names of the tiles of the files' base name in a grid of the columns and rows, in row
    // order; empty when one of them is not made.
    static QVector<QString> madeTileNames(const QString& baseName, int columns, int rows);

    // Appends the frame made of the tiles cut earlier from the same image and mask file, reading
    // only the size the image's header states instead of decoding it again (sprites often share
    // an image). False, changing nothing, when a tile is missing or the size does not fit.
    bool addFrameOfExistingTiles(const QString& fileName, const QString& alphaMaskName,
                                 float delay);

    // Cuts the image into tile textures and appends it as a frame.
    bool cutImage(const QString& fileName, const QString& alphaMaskName, QImage image,
                  float delay);

    // Makes the texture of one tile of the texture pixels unless it exists; sets *made when
    // this call made it.
    bool makeTile(const QString& textureName, const QImage& pixels, int x, int y, int tileWidth,
                  int tileHeight, bool* made) const;

    // Whether some frame has tile textures.
    bool hasImageFrame() const;

    QString name;
    Float4 color;
    Float2 scale;
    Float2 scalePoint;
    float rotationAngle;
    Float2 rotationPoint;
    float frameDelay;
    bool fromPack;
    int animationType;
    int width = 0;
    int height = 0;
    QVector<int> columnWidths;
    QVector<int> rowHeights;
    QVector<SpriteFrame> frames;
};
