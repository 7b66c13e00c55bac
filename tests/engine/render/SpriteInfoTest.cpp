// Sprite descriptions: the tile grid, tile textures and their pixels, alpha masks, frame
// rules, shared tiles and re-making the textures after a window change.
#include "support/HeldThreadPool.h"
#include "support/SpriteFixture.h"

#include <QVector>

namespace {

// The expected texture names of frame 0 in row-major order.
QStringList tileNames(const SpriteInfo& info)
{
    QStringList names;
    // The arguments are frame, column, row, so with the rows in the outer loop the names run _0_0,
    // _1_0, _2_0, then _0_1.
    for (uint r = 0; r < info.getNumRows(); ++r)
        for (uint c = 0; c < info.getNumColumns(); ++c)
            names << info.getTileTextureName(0, c, r);
    return names;
}

QVector<int> widths(const SpriteInfo& info)
{
    return *info.getColumnWidths();
}

QVector<int> heights(const SpriteInfo& info)
{
    return *info.getRowHeights();
}

// Expects the frame to show the pattern image of the size at (x0, y0), and black right of and
// below it.
void expectPatternAt(const QImage& frame, int x0, int y0, int width, int height)
{
    // Samples lie on both sides of the tile seams at 256 and 512 and on the image's last pixel,
    // where a tile shifted or stretched by one pixel would show. The frame must reach one pixel
    // past the image to the right and below, since that pixel is read too.
    const int xs[] = {0, 1, 127, 128, 255, 256, 257, 383, 511, 512, 513, width - 1};
    const int ys[] = {0, 1, 63, 64, 255, 256, 257, height - 1};
    for (int x : xs) {
        for (int y : ys) {
            // Skips points outside a smaller image, so the same lists serve both 600 x 300 and 300
            // x 100.
            if (x < width && y < height) {
                EXPECT_EQ(rgbAt(frame, x0 + x, y0 + y), patternRgb(x, y)) << x << "," << y;
            }
        }
    }
    // The tiles reach beyond the image, for 600 x 300 to 640 x 320, so a tile drawn at its full
    // size would put its padding here.
    EXPECT_EQ(rgbAt(frame, x0 + width, y0), 0u);
    EXPECT_EQ(rgbAt(frame, x0, y0 + height), 0u);
    EXPECT_EQ(rgbAt(frame, x0 + width - 1, y0 + height), 0u);
}

} // namespace

TEST_F(SpriteTest, CutsA600x300ImageIntoTilesCoveringItFromTheTopLeft)
{
    addImage("img/wide.png", patternImage(600, 300));
    mountPack();
    SpriteInfo* info = plainInfo("wide");
    ASSERT_TRUE(info->addImageFrame("img/wide.png", 0.0f));

    // 600 = 256 + 256 + 88, and the 88 is rounded up to a 128 wide tile; 300 = 256 + 44 gives a 64
    // high one. The size below stays that of the image.
    EXPECT_EQ(widths(*info), (QVector<int>{256, 256, 128}));
    EXPECT_EQ(heights(*info), (QVector<int>{256, 64}));
    EXPECT_EQ(info->getSize(), (Float2{600, 300}));
    EXPECT_EQ(tileNames(*info),
              (QStringList{"img/wide.png_0_0", "img/wide.png_1_0", "img/wide.png_2_0",
                           "img/wide.png_0_1", "img/wide.png_1_1", "img/wide.png_2_1"}));
    EXPECT_EQ(info->getTileSize(2, 1), (Float2{128, 64}));
    // Column 3, row 2 and frame 1 are each one past the end: the answer is a zero size or an empty
    // name.
    EXPECT_EQ(info->getTileSize(3, 0), (Float2{0, 0}));
    EXPECT_EQ(info->getTileTextureName(0, 0, 2), QString());
    EXPECT_EQ(info->getTileTextureName(1, 0, 0), QString());
    EXPECT_EQ(TextureManager::getTextureSize("img/wide.png_2_1"), (Float2{128, 64}));
    // Four bytes a pixel for the six tiles, padding included: 4 * 204800 = 819200.
    const uint memory = 4 * (2 * 256 * 256 + 128 * 256 + 2 * 256 * 64 + 128 * 64);
    EXPECT_EQ(info->getTextureMemory(), memory);

    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    Sprite sprite("wide");
    sprite.setVisible(true);
    sprite.setPosition(Float2{20, 40});
    expectPatternAt(drawSprites({&sprite}), 20, 40, 600, 300);
}

// Qt converts a large image on its thread pool's threads, and one of them may still write to
// the waiting thread's stack after the conversion has returned: the tiles' pixels are made on
// the loading thread alone. Every thread of the pool is taken here, so a conversion that used
// them could not end before they were let go.
TEST_F(SpriteTest, TilesAreMadeOnTheLoadingThreadAlone)
{
    addImage("img/wide.png", patternImage(600, 300));
    addImage("img/mask.png", solidImage(600, 300, qRgb(255, 255, 255)));
    mountPack();
    SpriteInfo* info = plainInfo("wide");
    {
        const HeldThreadPool pool;
        // With a thread left free the test would prove nothing, so this is asserted before the
        // first image is cut.
        ASSERT_TRUE(pool.holdsEveryThread());
        ASSERT_TRUE(info->addImageFrame("img/wide.png", 0.0f));
        ASSERT_TRUE(info->addImageFrame("img/wide.png", "img/mask.png", 0.0f));
        EXPECT_TRUE(pool.holdsEveryThread());
    }
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    Sprite sprite("wide");
    sprite.setVisible(true);
    sprite.setPosition(Float2{20, 40});
    expectPatternAt(drawSprites({&sprite}), 20, 40, 600, 300);
}

TEST_F(SpriteTest, TileColumnsFollowTheImageWidth)
{
    // Full columns of 256 come first, then the rest rounded up to a power of two of at least 32:
    // 257 leaves 1 and gets 32, 300 leaves 44 and gets 64. An exact 512 gets no further column.
    const struct
    {
        int width;
        QVector<int> columns;
    } cases[] = {
        {600, {256, 256, 128}}, {257, {256, 32}}, {20, {32}}, {1, {32}},
        {512, {256, 256}},      {256, {256}},     {300, {256, 64}}, {33, {64}},
    };
    for (const auto& c : cases)
        addImage(QString("img/w%1.png").arg(c.width), patternImage(c.width, 10));
    mountPack();
    for (const auto& c : cases) {
        // Each width needs a new description, since the first image fixes the size and one of
        // another width would be refused.
        const auto info = ownedInfo("w");
        ASSERT_TRUE(info->addImageFrame(QString("img/w%1.png").arg(c.width), 0)) << c.width;
        EXPECT_EQ(widths(*info), c.columns) << c.width;
        EXPECT_EQ(heights(*info), QVector<int>{32}) << c.width;
    }
}

TEST_F(SpriteTest, DrawsA300x100ImageCutAtItsEdges)
{
    addImage("img/strip.png", patternImage(300, 100));
    mountPack();
    SpriteInfo* info = plainInfo("strip");
    ASSERT_TRUE(info->addImageFrame("img/strip.png", 0));
    EXPECT_EQ(widths(*info), (QVector<int>{256, 64}));
    // 100 fits in one row and is rounded up to 128, so the check for black at row 100 falls inside
    // the tile.
    EXPECT_EQ(heights(*info), (QVector<int>{128}));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    Sprite sprite("strip");
    sprite.setVisible(true);
    expectPatternAt(drawSprites({&sprite}), 0, 0, 300, 100);
}

TEST_F(SpriteTest, FramesShareTheGridOfTheFirstImage)
{
    addImage("img/a.png", solidImage(40, 20, qRgb(255, 0, 0)));
    addImage("img/b.png", solidImage(40, 20, qRgb(0, 255, 0)));
    // 41 pixels need the same 64 wide tile as 40, so refusing this image shows that image sizes
    // are compared and not tile grids.
    addImage("img/big.png", solidImage(41, 20, qRgb(0, 0, 255)));
    mountPack();
    const auto info = ownedInfo("s");

    EXPECT_TRUE(info->addBlankFrame(0.2f));
    EXPECT_EQ(info->getNumColumns(), 0u);
    EXPECT_EQ(info->getSize(), (Float2{0, 0}));
    EXPECT_TRUE(info->isFrameBlank(0));

    EXPECT_TRUE(info->addImageFrame("img/a.png", 0));
    EXPECT_FALSE(info->addImageFrame("img/big.png", 0));
    EXPECT_FALSE(info->addImageFrame("img/missing.png", 0));
    EXPECT_TRUE(info->addImageFrame("img/b.png", 0));
    // The two refused images leave no gap: the blank, a.png and b.png are frames 0, 1 and 2.
    EXPECT_EQ(info->getNumFrames(), 3u);
    EXPECT_EQ(info->getSize(), (Float2{40, 20}));
    EXPECT_EQ(info->getTileTextureName(2, 0, 0), "img/b.png_0_0");
    EXPECT_FALSE(info->isFrameBlank(1));
    EXPECT_TRUE(info->isFrameBlank(3));
    EXPECT_EQ(info->getFrameFileName(1), "img/a.png");
    EXPECT_TRUE(info->getFrameFileName(0).isEmpty());
    // Past the end the name has to be null, which is stricter than the empty name asked of a blank
    // frame.
    EXPECT_TRUE(info->getFrameFileName(3).isNull());
    EXPECT_TRUE(info->getFrameAlphaMaskName(3).isNull());
    EXPECT_FALSE(TextureManager::hasTexture("img/big.png_0_0"));
}

TEST(SpriteInfoRulesTest, FrameDelaysAndAnimationTypes)
{
    // Built without the fixture, as blank frames need neither textures nor a pack. The colour goes
    // in with 2 and -1, which are clamped to 1 and 0.
    SpriteInfo info("d", Float4{2, -1, 0.5f, 1}, 0.25f, Float2{1, 1}, Float2{}, 0, Float2{}, false,
                    0);
    EXPECT_EQ(*info.getColor(), (Float4{1, 0, 0.5f, 1}));
    info.addBlankFrame(0.0f);
    info.addBlankFrame(0.5f);
    // A tiny negative delay counts as none given, like 0, so frame 2 takes the description's 0.25.
    info.addBlankFrame(-0.0000005f);
    const struct
    {
        uint frame;
        float delay;
    } delays[] = {{0, 0.25f}, {1, 0.5f}, {2, 0.25f}, {3, 0.25f}, {99, 0.25f}};
    for (const auto& d : delays)
        EXPECT_FLOAT_EQ(info.getFrameDelay(d.frame), d.delay) << d.frame;
    info.setFrameDelay(0.75f);
    EXPECT_FLOAT_EQ(info.getFrameDelay(0), 0.75f);

    const struct
    {
        const char* text;
        int type;
    } types[] = {{"cycle", 0}, {"once", 1}, {"Once", 0}, {"ONCE", 0}, {"", 0}, {"bounce", 0}};
    for (const auto& t : types)
        EXPECT_EQ(SpriteInfo::parseAnimationType(t.text), t.type) << t.text;
}

TEST_F(SpriteTest, DescriptionsOfOneFileShareTilesAndMaskedOnesHaveTheirOwn)
{
    addImage("img/a.png", solidImage(300, 40, qRgb(200, 100, 50)));
    addImage("img/mask.png", solidImage(300, 40, qRgb(255, 255, 255)));
    addImage("img/small_mask.png", solidImage(30, 40, qRgb(0, 0, 0)));
    mountPack();
    const auto first = ownedInfo("a");
    const auto second = ownedInfo("b");
    ASSERT_TRUE(first->addImageFrame("img/a.png", 0));
    ASSERT_TRUE(second->addImageFrame("img/a.png", 0));
    ASSERT_TRUE(second->addImageFrame("img/a.png", "img/mask.png", 0));
    ASSERT_TRUE(second->addImageFrame("img/a.png", "img/small_mask.png", 0));

    EXPECT_EQ(tileNames(*first), tileNames(*second));
    EXPECT_EQ(second->getTileTextureName(1, 1, 0), "img/a.pngimg/mask.png_1_0");
    // A mask of another size does not refuse the frame, and its name still goes into the tile's
    // name.
    EXPECT_EQ(second->getTileTextureName(2, 0, 0), "img/a.pngimg/small_mask.png_0_0");
    EXPECT_EQ(second->getFrameAlphaMaskName(1), "img/mask.png");
    // A texture named twice counts twice here.
    EXPECT_EQ(second->getTextureMemory(), 3 * first->getTextureMemory());
}

TEST_F(SpriteTest, AnImageWhoseTilesAreMadeIsNotDecodedAgain)
{
    addImage("img/a.png", patternImage(600, 40));
    addImage("img/mask.png", solidImage(600, 40, qRgb(255, 255, 255)));
    addImage("img/narrow.png", patternImage(300, 40));
    mountPack();
    const auto first = ownedInfo("first");
    ASSERT_TRUE(first->addImageFrame("img/a.png", 0));
    ASSERT_TRUE(first->addImageFrame("img/a.png", "img/mask.png", 0));
    const auto narrow = ownedInfo("narrow");
    ASSERT_TRUE(narrow->addImageFrame("img/narrow.png", 0));
    // The size is checked even when the tiles exist, or a 600 wide image would land in the 300
    // wide description.
    EXPECT_FALSE(narrow->addImageFrame("img/a.png", 0)) << "made tiles of another size";

    // The same names in a pack whose images are cut short inside their pixel data: their
    // headers still tell the size, but only tiles made already can be had from them.
    const QByteArray whole = encodedImage(patternImage(600, 40));
    // The index is that of the chunk's type name, so the 40 bytes are its 4 letters and 36 bytes
    // after them; the header chunk before it stays whole.
    const QByteArray cut = whole.left(whole.indexOf("IDAT") + 40);
    addText("img/a.png", cut);
    addText("img/b.png", cut);
    mountPack();
    const auto second = ownedInfo("second");
    EXPECT_TRUE(second->addImageFrame("img/a.png", 0.5f));
    EXPECT_TRUE(second->addImageFrame("img/a.png", "img/mask.png", 0));
    // b.png holds the same bytes as a.png but has no tiles yet, so it must be decoded and fails.
    // This shows that the cut images are really unreadable and that a.png got in on its existing
    // tiles.
    EXPECT_FALSE(second->addImageFrame("img/b.png", 0));
    EXPECT_EQ(second->getNumFrames(), 2u);
    EXPECT_EQ(second->getSize(), (Float2{600, 40}));
    EXPECT_EQ(widths(*second), (QVector<int>{256, 256, 128}));
    EXPECT_EQ(tileNames(*second), tileNames(*first));
    EXPECT_EQ(second->getTileTextureName(1, 2, 0), "img/a.pngimg/mask.png_2_0");
    EXPECT_FLOAT_EQ(second->getFrameDelay(0), 0.5f);
    EXPECT_EQ(second->getFrameAlphaMaskName(1), "img/mask.png");
}

TEST_F(SpriteTest, AlphaMaskTakesAlphaFromTheMaskBrightness)
{
    addImage("img/lamp.png", solidImage(64, 32, qRgb(200, 100, 50)));
    QImage mask(64, 32, QImage::Format_ARGB32);
    mask.fill(qRgba(255, 255, 255, 0)); // the mask's own alpha does not count
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            mask.setPixel(x, y, qRgba(90, 120, 150, 255)); // (90 + 120 + 150) / 3 = 120
    addImage("img/lamp_mask.png", mask);
    addImage("img/wrong_mask.png", solidImage(16, 16, qRgb(0, 0, 0)));
    mountPack();
    SpriteInfo* masked = plainInfo("masked");
    ASSERT_TRUE(masked->addImageFrame("img/lamp.png", "img/lamp_mask.png", 0));
    SpriteInfo* unmasked = plainInfo("unmasked");
    ASSERT_TRUE(unmasked->addImageFrame("img/lamp.png", "img/wrong_mask.png", 0));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(masked));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(unmasked));
    Sprite a("masked");
    Sprite b("unmasked");
    a.setVisible(true);
    b.setVisible(true);
    b.setPosition(Float2{0, 100});

    const QImage frame = drawSprites({&a, &b});
    EXPECT_EQ(rgbAt(frame, 10, 10), qRgb(200, 100, 50) & 0xFFFFFF);
    const QRgb blended = frame.pixel(40, 10);
    // Blended over black with alpha 120 / 255, 200 becomes 94, 100 becomes 47 and 50 becomes 23,
    // with 1 to spare for rounding.
    EXPECT_NEAR(qRed(blended), 200 * 120 / 255, 1);
    EXPECT_NEAR(qGreen(blended), 100 * 120 / 255, 1);
    EXPECT_NEAR(qBlue(blended), 50 * 120 / 255, 1);
    // The 16 x 16 mask does not fit the 64 x 32 image and is ignored: although it is black, the
    // sprite is drawn opaque.
    EXPECT_EQ(rgbAt(frame, 40, 110), qRgb(200, 100, 50) & 0xFFFFFF);
}

TEST(SpriteInfoWithoutDeviceTest, CuttingFailsInsteadOfLoopingWhenNoTextureSizeIsKnown)
{
    // This test mounts its pack itself and creates no render device, so no tile size can be had.
    // The pack has to stay mounted through the call below.
    const MountedPack mounted({{"img/a.png", encodedImage(patternImage(300, 20))}});
    ASSERT_TRUE(mounted.isMounted());
    const auto info = ownedInfo("a");
    EXPECT_FALSE(info->addImageFrame("img/a.png", 0));
    // The failed first image must not leave a half-made grid behind, or later images would be
    // measured against it.
    EXPECT_EQ(info->getNumFrames(), 0u);
    EXPECT_EQ(info->getNumColumns(), 0u);
    EXPECT_EQ(info->getWidth(), 0);
}

TEST_F(SpriteTest, AFailedCutKeepsTheTilesItFoundExisting)
{
    addImage("img/a.png", patternImage(600, 40));
    addImage("img/b.png", patternImage(600, 40));
    mountPack();
    const auto owner = ownedInfo("owner");
    const auto other = ownedInfo("other");
    ASSERT_TRUE(owner->addImageFrame("img/a.png", 0));
    // b.png has the size of a.png, so the size check lets a.png through later and the failure
    // comes from the cutting itself.
    ASSERT_TRUE(other->addImageFrame("img/b.png", 0));
    // The last tile of a.png is gone and no device can make it again: cutting a.png for
    // `other` finds the first two tiles and fails on the third.
    ASSERT_TRUE(TextureManager::releaseTexture("img/a.png_2_0"));
    RenderManager::destroy();
    EXPECT_FALSE(other->addImageFrame("img/a.png", 0));
    EXPECT_EQ(other->getNumFrames(), 1u);
    // Cleaning up after the failure may release just the tiles this cut made; these two were there
    // before, and `owner` still names them.
    EXPECT_TRUE(TextureManager::hasTexture("img/a.png_0_0"));
    EXPECT_TRUE(TextureManager::hasTexture("img/a.png_1_0"));
}

TEST_F(SpriteTest, AWindowChangeMakesTheSameFramesAgain)
{
    addImage("img/wide.png", patternImage(600, 300));
    addImage("img/red.png", solidImage(600, 300, qRgb(255, 0, 0)));
    mountPack();
    SpriteInfo* info = plainInfo("anim");
    ASSERT_TRUE(info->addImageFrame("img/red.png", 0));
    // The blank between the images makes a lost or shifted frame visible after the change.
    ASSERT_TRUE(info->addBlankFrame(0));
    ASSERT_TRUE(info->addImageFrame("img/wide.png", 0));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    const QStringList namesBefore = tileNames(*info);
    Sprite sprite("anim");
    sprite.setVisible(true);
    sprite.setFrame(2);
    sprite.setPosition(Float2{10, 20});

    ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(800, 600, 32, false)));
    ASSERT_EQ(info->getNumFrames(), 3u);
    EXPECT_TRUE(info->isFrameBlank(1));
    EXPECT_EQ(tileNames(*info), namesBefore);
    EXPECT_EQ(info->getTileTextureName(2, 2, 1), "img/wide.png_2_1");
    expectPatternAt(drawSprites({&sprite}), 10, 20, 600, 300);

    // Images that cannot be read any more drop their frames.
    mount.reset();
    ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(640, 480, 32, false)));
    // Both images fail, so the blank that was frame 1 is what remains and moves to index 0.
    EXPECT_EQ(info->getNumFrames(), 1u);
    EXPECT_TRUE(info->isFrameBlank(0));
}
