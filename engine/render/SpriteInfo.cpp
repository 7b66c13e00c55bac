/*
 * Cuts images into tile textures and keeps, for each frame, the texture names that callers ask for
 * by frame, column and row. Adding an image frame first tries tiles that already exist under the
 * same file names, then decodes the image, applies the mask if there is one, and cuts it. The
 * first image frame fixes the size and tile grid that later image frames must match, since all
 * frames share one set of column widths and row heights. The textures live in TextureManager under
 * names built from the files, and its reload signal has the frames made again.
 */
#include "engine/render/SpriteInfo.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/Helpers.h"
#include "engine/core/PackFileDevice.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderManager.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureManager.h"

#include <QFile>
#include <QImage>
#include <QSet>

#include <memory>
#include <utility>

namespace {

// Tiles never exceed this edge, whatever the device allows.
const int maxTileEdge = 256;

const float delayEpsilon = 1e-6f;

float clamp01(float value)
{
    return qBound(0.0f, value, 1.0f);
}

// Gives every pixel of the image the alpha (R + G + B) / 3 of the mask pixel at the same place.
// The image must be ARGB32 and the mask of the same size.
void applyAlphaMask(QImage* image, const QImage& mask)
{
    // scanLine gives raw 32-bit pixels to write in place, while mask.pixel converts from whatever
    // format the mask has. The mean is an integer division: a mask pixel of (255, 128, 0) gives
    // 383 / 3 = 127.
    for (int y = 0; y < image->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            const int alpha = (qRed(m) + qGreen(m) + qBlue(m)) / 3;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
}

// The image's pixels as its tiles' textures take them: drawn over transparency, that is
// premultiplied, and straight again.
QImage texturePixels(const QImage& image)
{
    return convertedImage(image, {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32});
}

// The tile of texture pixels at the rectangle, transparent where it reaches past them. A tile
// inside the image reads the image's memory in place: its texture copies the pixels at once.
QImage tileImage(const QImage& pixels, const QRect& rect)
{
    if (!pixels.rect().contains(rect))
        return pixels.copy(rect);
    // Four bytes per pixel, the size of ARGB32. The stride stays that of the whole image, so each
    // tile row starts one image row further down. The tile owns no memory, so the pixels must
    // outlive it.
    return QImage(pixels.constScanLine(rect.y()) + rect.x() * 4, rect.width(), rect.height(),
                  pixels.bytesPerLine(), pixels.format());
}

} // namespace

SpriteInfo::SpriteInfo(const QString& name, const Float4& color, float frameDelay,
                       const Float2& scale, const Float2& scalePoint, float rotationAngle,
                       const Float2& rotationPoint, bool fromPack, int animationType)
    : QObject(nullptr),
      name(name),
      color{clamp01(color.x), clamp01(color.y), clamp01(color.z), clamp01(color.w)},
      scale(scale),
      scalePoint(scalePoint),
      rotationAngle(rotationAngle),
      rotationPoint(rotationPoint),
      frameDelay(frameDelay),
      fromPack(fromPack),
      animationType(animationType)
{
    if (TextureManager* textures = TextureManager::instance())
        connect(textures, &TextureManager::reloadTextures, this, &SpriteInfo::reloadTextures);
}

SpriteInfo::~SpriteInfo()
{
    if (TextureManager* textures = TextureManager::instance())
        disconnect(textures, nullptr, this, nullptr);
}

int SpriteInfo::parseAnimationType(const QString& text)
{
    return text == QLatin1String("once") ? Once : Cycle;
}

bool SpriteInfo::addImageFrame(const QString& fileName, float delay, const QString& describedAt)
{
    if (addFrameOfExistingTiles(fileName, QString(), delay))
        return true;
    std::unique_ptr<QImage> image(loadImage(fileName, fromPack));
    if (!image)
        return reportMissingImage(fileName, describedAt);
    return cutImage(fileName, QString(), std::move(*image), delay);
}

bool SpriteInfo::addImageFrame(const QString& fileName, const QString& alphaMaskName,
                               float delay, const QString& describedAt)
{
    if (addFrameOfExistingTiles(fileName, alphaMaskName, delay))
        return true;
    std::unique_ptr<QImage> image(loadImage(fileName, fromPack));
    if (!image)
        return reportMissingImage(fileName, describedAt);
    std::unique_ptr<QImage> mask(loadImage(alphaMaskName, fromPack));
    // applyAlphaMask reads the mask at every image position, so a smaller mask would be read
    // outside its bounds. The conversion to ARGB32 comes first because the alpha is written into
    // the 32-bit pixels directly.
    if (mask && mask->size() == image->size()) {
        *image = convertedImage(*image, {QImage::Format_ARGB32});
        applyAlphaMask(image.get(), *mask);
    }
    return cutImage(fileName, alphaMaskName, std::move(*image), delay);
}

bool SpriteInfo::reportMissingImage(const QString& fileName, const QString& describedAt) const
{
    const bool missing = fromPack ? !PackFileDevice::exists(fileName) : !QFile::exists(fileName);
    const QString place = describedAt.isEmpty() ? QString() : describedAt + QStringLiteral(": ");
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1sprite \"%2\": the image \"%3\" %4; the frame is left out")
                           .arg(place, name, fileName,
                                missing ? QStringLiteral("does not exist")
                                        : QStringLiteral("could not be read")));
    return false;
}

bool SpriteInfo::addBlankFrame(float delay)
{
    // Without texture names the frame does not count for hasImageFrame, so a blank frame placed
    // first leaves the size and grid open for the first image.
    SpriteFrame frame;
    frame.delay = delay;
    frames.append(frame);
    return true;
}

float SpriteInfo::getFrameDelay(uint frame) const
{
    if (frame >= uint(frames.size()))
        return frameDelay;
    const float delay = frames[int(frame)].delay;
    // Only values near zero fall back: 0 gives the description's delay, while 0.05 and also -0.05
    // are returned as they are.
    return qAbs(delay) < delayEpsilon ? frameDelay : delay;
}

Float2 SpriteInfo::getTileSize(uint column, uint row) const
{
    if (column >= getNumColumns() || row >= getNumRows())
        return Float2{0.0f, 0.0f};
    return Float2{float(columnWidths[int(column)]), float(rowHeights[int(row)])};
}

QString SpriteInfo::getTileTextureName(uint frame, uint column, uint row) const
{
    if (frame >= getNumFrames() || column >= getNumColumns() || row >= getNumRows())
        return QString();
    const QVector<QString>& names = frames[int(frame)].textureNames;
    // Row-major index: with 3 columns, column 2 of row 1 is 1 * 3 + 2 = 5. A blank frame has no
    // names, so the check below gives it a null string.
    const int index = int(row * getNumColumns() + column);
    return index < names.size() ? names[index] : QString();
}

QStringList SpriteInfo::getTileTextureNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const SpriteFrame& frame : frames)
        for (const QString& textureName : frame.textureNames)
            if (!seen.contains(textureName)) {
                seen.insert(textureName);
                names.append(textureName);
            }
    return names;
}

bool SpriteInfo::isFrameBlank(uint frame) const
{
    // The first tile's name, read in place: sprites ask this every frame.
    if (frame >= getNumFrames() || getNumColumns() == 0 || getNumRows() == 0)
        return true;
    const QVector<QString>& names = frames[int(frame)].textureNames;
    return names.isEmpty() || names.first().isEmpty();
}

QString SpriteInfo::getFrameFileName(uint frame) const
{
    return frame < getNumFrames() ? frames[int(frame)].fileName : QString();
}

QString SpriteInfo::getFrameAlphaMaskName(uint frame) const
{
    return frame < getNumFrames() ? frames[int(frame)].alphaMaskName : QString();
}

uint SpriteInfo::getTextureMemory() const
{
    uint memory = 0;
    for (const SpriteFrame& frame : frames)
        for (const QString& textureName : frame.textureNames)
            memory += uint(TextureManager::getTextureMemory(textureName));
    return memory;
}

void SpriteInfo::reloadTextures()
{
    // The frames are copied and the list emptied before any is added, so hasImageFrame is false
    // and the first image sets the size and grid anew, under the device's current texture limits.
    // If its file now has another size, later frames that still have the old size are dropped.
    const QVector<SpriteFrame> oldFrames = frames;
    frames.clear();
    for (const SpriteFrame& frame : oldFrames) {
        if (!frame.fileName.isEmpty() && !frame.alphaMaskName.isEmpty())
            addImageFrame(frame.fileName, frame.alphaMaskName, frame.delay);
        else if (!frame.fileName.isEmpty())
            addImageFrame(frame.fileName, frame.delay);
        else
            addBlankFrame(frame.delay);
    }
}

// Takes full tiles while the rest is at least tileMax, then closes with one tile found by doubling
// minSize until it covers the rest. With minSize 1 and tileMax 256, a length of 300 gives 256 and
// leaves 44, which doubling covers at 64: the sizes are 256 and 64. A length at or below minSize,
// even 0, gives a single tile of minSize.
void SpriteInfo::computeTileSizes(int length, int minSize, int tileMax, QVector<int>* sizes)
{
    int remaining = length;
    while (true) {
        if (remaining <= minSize) {
            sizes->append(minSize);
            return;
        }
        if (remaining < tileMax) {
            int size = minSize;
            while (size < remaining)
                size *= 2;
            sizes->append(size);
            return;
        }
        sizes->append(tileMax);
        remaining -= tileMax;
        // With tileMax 256, a length of 512 ends here after two tiles; another turn would add a
        // tile of minSize that covers nothing.
        if (remaining == 0)
            return;
    }
}

bool SpriteInfo::computeTileGrid(const QSize& size, QVector<int>* columns, QVector<int>* rows)
{
    const int minSize = RenderManager::getMinTextureSize();
    const int tileMax = qMin(RenderManager::getMaxTextureSize(), maxTileEdge);
    // Without a device the limits are 0, and no grid of such tiles covers anything.
    if (minSize <= 0 || tileMax <= 0)
        return false;
    computeTileSizes(size.width(), minSize, tileMax, columns);
    computeTileSizes(size.height(), minSize, tileMax, rows);
    return !columns->isEmpty() && !rows->isEmpty();
}

bool SpriteInfo::computeTiles(const QSize& size)
{
    columnWidths.clear();
    rowHeights.clear();
    if (!computeTileGrid(size, &columnWidths, &rowHeights)) {
        width = 0;
        height = 0;
        return false;
    }
    width = size.width();
    height = size.height();
    return true;
}

QString SpriteInfo::tileTextureName(const QString& baseName, int column, int row)
{
    // The arg() overload taking several strings fills all markers in one pass, so a file name that
    // itself contains %1 or %2 is not filled in again.
    return QString("%1_%2_%3").arg(baseName, QString::number(column), QString::number(row));
}

QVector<QString> SpriteInfo::madeTileNames(const QString& baseName, int columns, int rows)
{
    QVector<QString> names;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            names.append(tileTextureName(baseName, c, r));
            // One missing tile makes the whole set useless here, because the image must then be
            // decoded anyway; cutImage still reuses the tiles that do exist.
            if (!TextureManager::hasTexture(names.last()))
                return QVector<QString>();
        }
    }
    return names;
}

bool SpriteInfo::addFrameOfExistingTiles(const QString& fileName, const QString& alphaMaskName,
                                         float delay)
{
    const QString baseName = fileName + alphaMaskName;
    // Most images are cut once: only a first tile found made is worth reading a header for.
    if (fileName.isEmpty() || !TextureManager::hasTexture(tileTextureName(baseName, 0, 0)))
        return false;
    const QSize size = readImageSize(fileName, fromPack);
    if (!size.isValid())
        return false;
    // The grid is worked out in locals and the members are set only after every tile has been
    // found, so a failure changes nothing and the caller can go on to load the image.
    QVector<int> columns;
    QVector<int> rows;
    if (hasImageFrame()) {
        if (size != QSize(width, height))
            return false;
        columns = columnWidths;
        rows = rowHeights;
    } else if (!computeTileGrid(size, &columns, &rows)) {
        return false;
    }

    SpriteFrame frame;
    frame.textureNames = madeTileNames(baseName, columns.size(), rows.size());
    if (frame.textureNames.isEmpty())
        return false;
    frame.delay = delay;
    frame.fileName = fileName;
    frame.alphaMaskName = alphaMaskName;
    columnWidths = columns;
    rowHeights = rows;
    width = size.width();
    height = size.height();
    frames.append(frame);
    return true;
}

bool SpriteInfo::hasImageFrame() const
{
    for (const SpriteFrame& frame : frames)
        if (!frame.textureNames.isEmpty())
            return true;
    return false;
}

bool SpriteInfo::makeTile(const QString& textureName, const QImage& pixels, int x, int y,
                          int tileWidth, int tileHeight, bool* made) const
{
    *made = false;
    // Tiles are matched by name alone: an existing texture is used without comparing pixels. *made
    // stays false for it, so cutImage does not release it on failure.
    if (TextureManager::hasTexture(textureName))
        return true;
    QImage tile = tileImage(pixels, QRect(x, y, tileWidth, tileHeight));
    *made = TextureManager::addTexture(textureName, &tile, false, Texture::Clamp);
    return *made;
}

bool SpriteInfo::cutImage(const QString& fileName, const QString& alphaMaskName, QImage image,
                          float delay)
{
    // reloadTextures takes an empty file name as the mark of a blank frame, so no image frame may
    // have one.
    if (fileName.isEmpty())
        return false;
    if (hasImageFrame()) {
        if (image.width() != width || image.height() != height)
            return false;
    } else if (!computeTiles(image.size())) {
        return false;
    }

    // Every tile is read from this one converted copy, which must stay alive through the loop
    // because tiles inside the image point into its memory.
    const QImage pixels = texturePixels(image);
    image = QImage(); // the tiles read the converted pixels alone
    const QString baseName = fileName + alphaMaskName;
    SpriteFrame frame;
    QVector<QString> madeHere;
    int y = 0;
    for (int r = 0; r < rowHeights.size(); ++r) {
        int x = 0;
        for (int c = 0; c < columnWidths.size(); ++c) {
            const QString textureName = tileTextureName(baseName, c, r);
            bool made = false;
            if (!makeTile(textureName, pixels, x, y, columnWidths[c], rowHeights[r], &made)) {
                // Tiles found existing belong to other frames and descriptions: keep them.
                for (const QString& madeName : madeHere)
                    TextureManager::releaseTexture(madeName);
                return false;
            }
            if (made)
                madeHere.append(textureName);
            frame.textureNames.append(textureName);
            // Offsets advance by tile size: a 300 pixel wide image cut into 256 and 64 has its
            // tiles at x = 0 and 256, and the second reaches 20 pixels past the edge, where
            // tileImage gives transparency.
            x += columnWidths[c];
        }
        y += rowHeights[r];
    }
    frame.delay = delay;
    frame.fileName = fileName;
    frame.alphaMaskName = alphaMaskName;
    frames.append(frame);
    return true;
}
