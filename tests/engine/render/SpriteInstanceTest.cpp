// Sprite instances: visibility, animation timing and types, frames on real pixels,
// transforms about the sprite's own points, and a description that comes and goes.
#include "support/SpriteFixture.h"

#include <QVector>

namespace {

// Registers a description of blank frames with the given delays.
void registerBlankFrames(const QString& name, float frameDelay, int animationType,
                         const QVector<float>& delays)
{
    SpriteInfo* info = plainInfo(name, frameDelay, animationType);
    for (float delay : delays)
        info->addBlankFrame(delay);
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
}

// The frames a sprite shows after each of the updates.
QVector<uint> framesAfter(Sprite* sprite, const QVector<float>& updates)
{
    QVector<uint> frames;
    for (float deltaTime : updates) {
        sprite->update(deltaTime);
        frames << sprite->getCurrentFrame();
    }
    return frames;
}

} // namespace

TEST_F(SpriteTest, AnimationAdvancesOneFramePerElapsedDelay)
{
    registerBlankFrames("cycle", 0.1f, SpriteInfo::Cycle, {0, 0, 0});
    registerBlankFrames("once", 0.1f, SpriteInfo::Once, {0, 0, 0});
    registerBlankFrames("still", 0.0f, SpriteInfo::Cycle, {0, 0, 0});
    // Frame 0 lasts 0.5 s the first time; after a wrap the frame delay of 0.1 s counts.
    registerBlankFrames("wrap", 0.1f, SpriteInfo::Cycle, {0.5f, 0.2f});

    const struct
    {
        const char* name;
        QVector<float> updates;
        QVector<uint> frames;
    } cases[] = {
        {"cycle", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 0, 1, 2}},
        {"cycle", {0.05f, 0.04f, 0.02f}, {0, 0, 1}},
        {"cycle", {1.0f, 0.0f, 0.0f}, {1, 2, 0}}, // one frame per call, time kept owing
        {"once", {0.1f, 0.1f, 0.1f, 0.1f, 0.5f}, {1, 2, 2, 2, 2}},
        {"still", {1.0f, 1.0f}, {0, 0}},
        {"wrap", {0.49f, 0.01f, 0.19f, 0.01f, 0.1f, 0.1f}, {0, 1, 1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        Sprite sprite(c.name);
        EXPECT_EQ(framesAfter(&sprite, c.updates), c.frames) << c.name;
    }
}

TEST_F(SpriteTest, SetFrameKeepsToTheDescriptionsFrames)
{
    registerBlankFrames("three", 0.0f, SpriteInfo::Cycle, {0.1f, 0.2f, 0.3f});
    Sprite sprite("three");
    sprite.setFrame(5);
    EXPECT_EQ(sprite.getCurrentFrame(), 0u);
    sprite.setFrame(2);
    EXPECT_EQ(sprite.getCurrentFrame(), 2u);
    EXPECT_EQ(framesAfter(&sprite, {0.25f, 0.1f}), (QVector<uint>{2, 0}));
}

TEST_F(SpriteTest, StartsHiddenWithTheDescriptionsStartingValues)
{
    SpriteInfo* info = new SpriteInfo("start", Float4{0.5f, 0.25f, 1, 0.75f}, 0.3f, Float2{2, 3},
                                      Float2{4, 5}, -30.0f, Float2{6, 7}, true, 0);
    info->addBlankFrame(0);
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    Sprite sprite("start");
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_EQ(*sprite.getPosition(), (Float2{0, 0}));
    EXPECT_EQ(*sprite.getColor(), (Float4{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(*sprite.getScale(), (Float2{2, 3}));
    EXPECT_EQ(*sprite.getScalePoint(), (Float2{4, 5}));
    EXPECT_EQ(sprite.getRotationAngle(), -30.0f);
    EXPECT_EQ(*sprite.getRotationPoint(), (Float2{6, 7}));
    EXPECT_EQ(sprite.getSpriteInfo(), info);
    sprite.setRed(2.0f);
    EXPECT_EQ(sprite.getRed(), 2.0f); // stored without clamping
}

TEST_F(SpriteTest, DrawsTheCurrentFrameOnlyWhenVisible)
{
    addImage("img/red.png", solidImage(40, 30, qRgb(255, 0, 0)));
    addImage("img/green.png", solidImage(40, 30, qRgb(0, 255, 0)));
    mountPack();
    SpriteInfo* info = plainInfo("blink", 0.1f);
    ASSERT_TRUE(info->addImageFrame("img/red.png", 0));
    ASSERT_TRUE(info->addImageFrame("img/green.png", 0));
    ASSERT_TRUE(info->addBlankFrame(0));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    Sprite sprite("blink");
    sprite.setPosition(Float2{100, 50});
    EXPECT_EQ(sprite.getSize(), (Float2{40, 30}));

    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 110, 60), 0u);
    sprite.setVisible(true);
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), 0, qRgb(255, 0, 0)};
    for (QRgb colour : expected) {
        const QImage frame = drawSprites({&sprite});
        EXPECT_EQ(rgbAt(frame, 100, 50), colour & 0xFFFFFF) << sprite.getCurrentFrame();
        EXPECT_EQ(rgbAt(frame, 139, 79), colour & 0xFFFFFF) << sprite.getCurrentFrame();
        EXPECT_EQ(rgbAt(frame, 140, 50), 0u);
        sprite.update(0.1f);
    }

    // The colour modulates the texels.
    sprite.setColor(Float4{1, 0, 0, 0.5f});
    sprite.setFrame(0);
    const QRgb dimmed = drawSprites({&sprite}).pixel(110, 60);
    EXPECT_NEAR(qRed(dimmed), 128, 1);
    EXPECT_EQ(qGreen(dimmed), 0);
}

TEST_F(SpriteTest, TransformsTurnAboutTheSpritesOwnPoints)
{
    addImage("img/pattern.png", patternImage(64, 32));
    mountPack();
    SpriteInfo* info = plainInfo("pattern");
    ASSERT_TRUE(info->addImageFrame("img/pattern.png", 0));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    Sprite sprite("pattern");
    sprite.setVisible(true);
    sprite.setPosition(Float2{200, 200});

    // Twice the size about (10, 10): that point stays, (12, 11) moves to (14, 12) and the
    // right edge from 264 to 318.
    sprite.setScale(Float2{2, 2});
    sprite.setScalePoint(Float2{10, 10});
    QImage frame = drawSprites({&sprite});
    EXPECT_EQ(rgbAt(frame, 210, 210), patternRgb(10, 10));
    EXPECT_EQ(rgbAt(frame, 214, 212), patternRgb(12, 11));
    EXPECT_EQ(rgbAt(frame, 210 + 2 * 53, 210), patternRgb(63, 10));
    EXPECT_EQ(rgbAt(frame, 210 + 2 * 54, 210), 0u);

    // A quarter turn counter-clockwise about (20, 8): the pixel 10 to the right of the point
    // ends 10 above it, the one 5 below it ends 5 to its right.
    sprite.setScale(Float2{1, 1});
    sprite.setRotationAngle(90.0f);
    sprite.setRotationPoint(Float2{20, 8});
    frame = drawSprites({&sprite});
    EXPECT_EQ(rgbAt(frame, 220, 198), patternRgb(30, 8));
    EXPECT_EQ(rgbAt(frame, 225, 208), patternRgb(20, 13));
    EXPECT_EQ(rgbAt(frame, 220, 208), patternRgb(20, 8));
}

TEST_F(SpriteTest, ASpriteWithoutDescriptionWaitsForIt)
{
    addImage("img/blue.png", solidImage(32, 32, qRgb(0, 0, 255)));
    addText("xml/late.xml",
            "<sprites><sprite id=\"late\" frame_delay=\"0.1\">"
            "<image file_name=\"img/blue.png\"/><blank/></sprite></sprites>");
    mountPack();
    Sprite sprite("late");
    sprite.setVisible(true);
    sprite.setFrame(1);
    sprite.update(1.0f);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.getHeight(), 0);
    EXPECT_EQ(sprite.getSize(), (Float2{0, 0}));
    EXPECT_EQ(sprite.getSpriteInfo(), nullptr);
    EXPECT_EQ(*sprite.getScale(), (Float2{1, 1}));
    EXPECT_EQ(*sprite.getColor(), (Float4{1, 1, 1, 1}));
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0u);

    SpriteManager::loadSpriteFile("xml/late.xml", true);
    EXPECT_EQ(sprite.getWidth(), 32);
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0x0000FFu);
    // Frame 0 lasts its whole delay from the first update that finds the description.
    EXPECT_EQ(framesAfter(&sprite, {0.05f, 0.06f}), (QVector<uint>{0, 1}));
}

TEST_F(SpriteTest, ADescriptionOrTextureReplacedUnderItsNameIsDrawnAnew)
{
    addImage("img/red.png", solidImage(40, 30, qRgb(255, 0, 0)));
    addImage("img/blue.png", solidImage(20, 10, qRgb(0, 0, 255)));
    mountPack();
    SpriteInfo* red = plainInfo("swap");
    ASSERT_TRUE(red->addImageFrame("img/red.png", 0));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(red));
    Sprite sprite("swap");
    sprite.setVisible(true);
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0xFF0000u);

    // The sprite kept the old description and its texture: both are gone and replaced.
    ASSERT_TRUE(SpriteManager::removeSpriteInfo("swap"));
    SpriteInfo* blue = plainInfo("swap");
    ASSERT_TRUE(blue->addImageFrame("img/blue.png", 0));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(blue));
    EXPECT_EQ(sprite.getWidth(), 20);
    QImage frame = drawSprites({&sprite});
    EXPECT_EQ(rgbAt(frame, 5, 5), 0x0000FFu);
    EXPECT_EQ(rgbAt(frame, 30, 20), 0u);

    // A tile's texture released, then registered again under its name with other pixels.
    const QString tile = blue->getTileTextureName(0, 0, 0);
    const Float2 tileSize = TextureManager::getTextureSize(tile);
    ASSERT_TRUE(TextureManager::releaseTexture(tile));
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0u);
    QImage green = solidImage(int(tileSize.x), int(tileSize.y), qRgb(0, 255, 0));
    ASSERT_TRUE(TextureManager::addTexture(tile, &green, false, 0));
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0x00FF00u);

    // A manager made anew holds no description.
    SpriteManager::destroy();
    SpriteManager::create();
    EXPECT_EQ(sprite.getSpriteInfo(), nullptr);
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0u);
}
