/*
 * Animates and draws a sprite from a description looked up by name. Both update and draw go
 * through a per-frame cache, rebuilt when the current frame or a manager's change count differs
 * from what it was made with, so tile geometry and texture look-ups are not repeated on each call.
 * Update moves the frame number, which the next cache request notices. Drawing sets the colour,
 * builds the transform on a pushed matrix and then draws the tiles that have a texture.
 */
#include "engine/render/Sprite.h"

#include "engine/render/RenderManager.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextureManager.h"

#include <QtGlobal>

namespace {

const float epsilon = 1e-6f;

} // namespace

Sprite::Sprite(const QString& name)
    : QObject(nullptr), name(name)
{
    const SpriteInfo* info = getSpriteInfo();
    // Returning here leaves timed false, which makes update take the frame's delay once a
    // description turns up.
    if (!info)
        return;
    scale = *info->getScale();
    scalePoint = *info->getScalePoint();
    rotationAngle = info->getRotationAngle();
    rotationPoint = *info->getRotationPoint();
    color = *info->getColor();
    timeLeft = info->getFrameDelay(0);
    timed = true;
}

Sprite::~Sprite() = default;

SpriteInfo* Sprite::getSpriteInfo() const
{
    // A missing description is asked for again each time: loading it on demand or registering
    // it counts as a change only once it is there.
    if (!cachedInfo || infoChanges != SpriteManager::changes()) {
        cachedInfo = SpriteManager::getSpriteInfo(name);
        // Read after the look-up, because loading on demand can raise the count; an earlier
        // reading would make the next call look up again.
        infoChanges = SpriteManager::changes();
    }
    return cachedInfo;
}

const Sprite::FrameCache& Sprite::frameCache() const
{
    // Both counts are read before the look-ups below. If those cause a change themselves, the
    // stored counts are already old and the next call rebuilds the cache.
    const quint64 spriteChanges = SpriteManager::changes();
    const quint64 textureChanges = TextureManager::changes();
    if (cache.known && cachedInfo && cache.frame == currentFrame
        && cache.spriteChanges == spriteChanges && cache.textureChanges == textureChanges)
        return cache;
    const SpriteInfo* info = getSpriteInfo();
    cache.known = true;
    cache.frame = currentFrame;
    cache.spriteChanges = spriteChanges;
    cache.textureChanges = textureChanges;
    cache.frameCount = info ? info->getNumFrames() : 0;
    cache.delay = info ? info->getFrameDelay(currentFrame) : 0.0f;
    cache.tiles.clear();
    cache.drawable = info && info->getNumColumns() != 0 && info->getNumRows() != 0
                     && cache.frameCount != 0;
    // A description that came back with fewer frames can leave currentFrame too high; frame 0 is
    // then shown, while the delay above is still asked for currentFrame.
    const uint frame = currentFrame < cache.frameCount ? currentFrame : 0;
    if (cache.drawable && info->isFrameBlank(frame))
        cache.drawable = false;
    if (cache.drawable)
        cacheTiles(info, frame);
    return cache;
}

// Inner tiles keep their full size; the last column and row get what remains of the image. With a
// width of 300 and tiles 256 wide, the second column starts at x = 256, is 300 - 256 = 44 wide and
// ends at u = 44 / 256 = 0.171875. Rows count v down from 1 at the top, so a remaining height of
// 44 ends at v = 1 - 0.171875 = 0.828125.
void Sprite::cacheTiles(const SpriteInfo* info, uint frame) const
{
    const uint columns = info->getNumColumns();
    const uint rows = info->getNumRows();
    float x = 0.0f;
    for (uint c = 0; c < columns; ++c) {
        float y = 0.0f;
        for (uint r = 0; r < rows; ++r) {
            const Float2 tile = info->getTileSize(c, r);
            float w = tile.x;
            float u = 1.0f;
            if (c == columns - 1) {
                w = float(info->getWidth()) - x;
                u = w / tile.x;
            }
            float h = tile.y;
            float v = 0.0f;
            if (r == rows - 1) {
                h = float(info->getHeight()) - y;
                v = 1.0f - h / tile.y;
            }
            Texture* texture = TextureManager::findTexture(info->getTileTextureName(frame, c, r));
            cache.tiles.append(Tile{texture, Float2{x, y}, Float2{w, h}, Float2{u, v}});
            y += tile.y;
        }
        // The width in row 0 sets the step for the whole column, so the tiles of a column are
        // taken to be equally wide.
        x += info->getTileSize(c, 0).x;
    }
}

void Sprite::setFrame(uint n)
{
    const SpriteInfo* info = getSpriteInfo();
    if (!info || n >= info->getNumFrames())
        return;
    currentFrame = n;
    timeLeft = info->getFrameDelay(n);
    timed = true;
}

int Sprite::getWidth() const
{
    const SpriteInfo* info = getSpriteInfo();
    return info ? info->getWidth() : 0;
}

int Sprite::getHeight() const
{
    const SpriteInfo* info = getSpriteInfo();
    return info ? info->getHeight() : 0;
}

Float2 Sprite::getSize() const
{
    const SpriteInfo* info = getSpriteInfo();
    return info ? info->getSize() : Float2{0.0f, 0.0f};
}

void Sprite::update(float deltaTime)
{
    const FrameCache& frame = frameCache();
    if (frame.frameCount == 0)
        return;
    if (!timed) {
        timeLeft = frame.delay;
        timed = true;
    }
    // A frame without a delay is held until setFrame moves the sprite on.
    if (qAbs(frame.delay) < epsilon)
        return;
    timeLeft -= deltaTime;
    if (timeLeft > 0.0f)
        return;
    // Past the last frame this adds the description's frame delay, not frame 0's own.
    const SpriteInfo* info = getSpriteInfo();
    ++currentFrame;
    // Adding to timeLeft instead of replacing it carries the overshoot into the next frame: with
    // 0.02 left, a step of 0.05 and a next delay of 0.1, 0.07 remains.
    timeLeft += info->getFrameDelay(currentFrame);
    // With 4 frames, stepping on from frame 3 gives 4, which becomes 3 again for Once and 0
    // otherwise. A Once animation thus rests on its last frame though its timer keeps running.
    if (currentFrame >= info->getNumFrames())
        currentFrame = info->getAnimationType() == SpriteInfo::Once ? info->getNumFrames() - 1 : 0;
}

void Sprite::draw()
{
    if (!visible)
        return;
    const FrameCache& frame = frameCache();
    if (!frame.drawable)
        return;
    RenderManager::setColor(color);
    RenderManager::pushMatrix();
    RenderManager::translate(position.x, position.y, 0.0f);
    applyTransform();
    for (const Tile& tile : frame.tiles) {
        // A tile released under the sprite would leave the last bound texture in place.
        if (tile.texture) {
            TextureManager::bind(tile.texture);
            drawTile(tile.at, tile.size, tile.texel);
        }
    }
    RenderManager::popMatrix();
}

// Moving to the point, transforming and moving back keeps that point fixed: scaling by 2 about x =
// 10 leaves 10 in place and takes 0 to -10. The later call acts on the quad first, so it is
// rotated and then scaled; swapping the blocks would change sprites whose x and y scales differ.
void Sprite::applyTransform() const
{
    if (qAbs(scale.x - 1.0f) > epsilon || qAbs(scale.y - 1.0f) > epsilon) {
        RenderManager::translate(scalePoint.x, scalePoint.y, 0.0f);
        RenderManager::scale(scale.x, scale.y, 1.0f);
        RenderManager::translate(-scalePoint.x, -scalePoint.y, 0.0f);
    }
    if (qAbs(rotationAngle) >= epsilon) {
        RenderManager::translate(rotationPoint.x, rotationPoint.y, 0.0f);
        RenderManager::rotate(rotationAngle, 0.0f, 0.0f, -1.0f);
        RenderManager::translate(-rotationPoint.x, -rotationPoint.y, 0.0f);
    }
}

void Sprite::drawTile(Float2 at, Float2 size, Float2 texel)
{
    // Most sprites are one tile at (0, 0): a move by nothing would leave the same matrix, so
    // they skip the stack and the transforms it sends to the device.
    const bool moved = at.x != 0.0f || at.y != 0.0f;
    if (moved) {
        RenderManager::pushMatrix();
        RenderManager::translate(at.x, at.y, 0.0f);
    }
    RenderManager::drawTexturedQuad(Float2{0.0f, 0.0f}, size, Float2{0.0f, 1.0f}, texel);
    if (moved)
        RenderManager::popMatrix();
}
