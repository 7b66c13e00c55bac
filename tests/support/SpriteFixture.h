#pragma once

// Shared set-up of the sprite tests: the render facade on the software Direct3D 9 device with
// a 640 x 480 window, the texture and sprite managers, and real image and XML files packed into
// a real zip that the test mounts.

#include "support/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"
#include "support/ImageBytes.h"
#include "support/MountedPack.h"

#include <QByteArray>
#include <QImage>
#include <QMap>

#include <memory>

// The colour of a presented pixel without its unused alpha byte.
inline QRgb rgbAt(const QImage& frame, int x, int y)
{
    return frame.pixel(x, y) & 0xFFFFFF;
}

// The opaque colour that patternImage gives the pixel (x, y).
inline QRgb patternRgb(int x, int y)
{
    return qRgb(x * 4 % 256, y * 8 % 256, (x + y) * 2 % 256) & 0xFFFFFF;
}

// A sprite description with no starting transform, opaque white, cycling, images from the pack.
inline SpriteInfo* plainInfo(const QString& name, float frameDelay = 0.0f, int animationType = 0)
{
    return new SpriteInfo(name, Float4{1, 1, 1, 1}, frameDelay, Float2{1, 1}, Float2{0, 0}, 0.0f,
                          Float2{0, 0}, true, animationType);
}

// The same, owned by the test.
inline std::unique_ptr<SpriteInfo> ownedInfo(const QString& name)
{
    return std::unique_ptr<SpriteInfo>(plainInfo(name));
}

class SpriteTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(640, 480, 32, false)));
        SpriteManager::create();
    }

    void TearDown() override
    {
        SpriteManager::destroy();
        mount.reset();
        RenderTest::TearDown();
    }

    void addImage(const QString& name, const QImage& image)
    {
        packFiles.insert(name, encodedImage(image));
    }

    void addText(const QString& name, const QByteArray& text) { packFiles.insert(name, text); }

    // Packs the files added so far and mounts the pack in place of the one mounted before.
    void mountPack()
    {
        mount.reset();
        mount = std::make_unique<MountedPack>(packFiles);
        ASSERT_TRUE(mount->isMounted());
    }

    // Mounts the sample game's pack as the build makes it and reads its sprite cache list.
    void mountGamePack()
    {
        mount = std::make_unique<MountedPack>(gamePackPath());
        ASSERT_TRUE(mount->isMounted()) << qPrintable(gamePackPath());
        SpriteManager::loadSpriteCacheList("xml/sprite_caches.xml", true);
    }

    // Draws the sprites in one frame and returns the presented pixels.
    static QImage drawSprites(std::initializer_list<Sprite*> sprites)
    {
        return drawFrame([&sprites] {
            for (Sprite* sprite : sprites)
                sprite->draw();
        });
    }

    QMap<QString, QByteArray> packFiles;
    std::unique_ptr<MountedPack> mount;
};
