// Sprite files and cache-list files: attributes with their defaults and clamps, filters, the
// first definition winning, and what loading and unloading caches create and release.
#include "support/SpriteFixture.h"

namespace {

// At 300 x 40 the image needs two tile columns, 256 wide and 64 for the other 44 pixels, so its
// textures end in _0_0 and _1_0 and can be checked or released one by one.
const QImage red = solidImage(300, 40, qRgb(255, 0, 0));

} // namespace

TEST_F(SpriteTest, SpriteAttributesTakeDefaultsAndClamps)
{
    addText("xml/sprites.xml", R"xml(<doc>
  <sprite id="plain"><blank/></sprite>
  <sprite id="full" frame_delay="0.25" red="300" green="51" blue="0" alpha="102"
          scale="(2, 0.5)" scale_point="(3, 4)" rotation_angle="90" rotation_point="(5, 6)"
          animation_type="once"><blank delay="0.5"/><blank/></sprite>
  <sprite id="capital" animation_type="Once" red="x" scale="2" frame_delay="fast"><blank/></sprite>
  <sprite id=""><blank/></sprite>
  <sprite id="empty"></sprite>
  <sprite id="plain" frame_delay="9"><blank/><blank/></sprite>
  <group><sprite id="nested"><blank delay="0.1"/></sprite></group>
</doc>)xml");
    mountPack();
    SpriteManager::loadSpriteFile("xml/sprites.xml", true);
    // The names come in document order. The empty id and the sprite without frames are left out,
    // the second "plain" adds no entry, and "nested" is found although it sits inside a group
    // element.
    EXPECT_EQ(SpriteManager::getSpriteInfoNames(),
              (QStringList{"plain", "full", "capital", "nested"}));

    const SpriteInfo* plain = SpriteManager::getSpriteInfo("plain");
    EXPECT_EQ(*plain->getColor(), (Float4{1, 1, 1, 1}));
    EXPECT_EQ(*plain->getScale(), (Float2{1, 1}));
    EXPECT_EQ(*plain->getScalePoint(), (Float2{0, 0}));
    EXPECT_EQ(plain->getRotationAngle(), 0.0f);
    EXPECT_EQ(plain->getFrameDelay(), 0.0f);
    EXPECT_EQ(plain->getAnimationType(), 0);
    EXPECT_EQ(plain->getNumFrames(), 1u); // the first definition wins

    const SpriteInfo* full = SpriteManager::getSpriteInfo("full");
    // Channels run from 0 to 255 in the file and from 0 to 1 in the description: 300 is clamped to
    // 1, 51 / 255 = 0.2 and 102 / 255 = 0.4.
    EXPECT_EQ(*full->getColor(), (Float4{1, 0.2f, 0, 0.4f}));
    EXPECT_EQ(*full->getScale(), (Float2{2, 0.5f}));
    EXPECT_EQ(*full->getScalePoint(), (Float2{3, 4}));
    // The sign turns round on reading: a positive angle in a file is a clockwise turn, while a
    // sprite's own positive angle turns it counter-clockwise.
    EXPECT_EQ(full->getRotationAngle(), -90.0f);
    EXPECT_EQ(*full->getRotationPoint(), (Float2{5, 6}));
    EXPECT_EQ(full->getAnimationType(), 1);
    // The first blank names its own delay of 0.5; the second names none and falls back to the
    // sprite's 0.25.
    EXPECT_FLOAT_EQ(full->getFrameDelay(0), 0.5f);
    EXPECT_FLOAT_EQ(full->getFrameDelay(1), 0.25f);

    const SpriteInfo* capital = SpriteManager::getSpriteInfo("capital");
    EXPECT_EQ(capital->getAnimationType(), 0);
    // A value that cannot be parsed gives the default, not zero: "x" leaves red at full, the lone
    // "2" is no pair and leaves the scale at (1, 1), and "fast" leaves the delay at 0.
    EXPECT_EQ(capital->getColor()->x, 1.0f);
    EXPECT_EQ(*capital->getScale(), (Float2{1, 1}));
    EXPECT_EQ(capital->getFrameDelay(), 0.0f);

    EXPECT_EQ(SpriteManager::getSpriteInfo("nested")->getNumFrames(), 1u);
}

TEST_F(SpriteTest, ImagesOfASpriteFileComeFromThePackWithTheirMasks)
{
    addImage("img/red.png", red);
    addImage("img/mask.png", solidImage(300, 40, qRgb(0, 0, 0)));
    addText("xml/sprites.xml", R"xml(<doc>
  <sprite id="lamp">
    <image file_name="img/red.png" delay="0.5"/>
    <image file_name="img/red.png" alpha_mask="img/mask.png"/>
    <image file_name=""/>
    <image file_name="img/missing.png"/>
  </sprite>
  <sprite id="broken"><image file_name="img/missing.png"/></sprite>
</doc>)xml");
    mountPack();
    SpriteManager::loadSpriteFile("xml/sprites.xml", true);
    // Its one image is missing, so the sprite ends with no frames and is not registered, just like
    // a sprite element with nothing in it.
    EXPECT_FALSE(SpriteManager::hasSpriteInfo("broken"));
    const SpriteInfo* lamp = SpriteManager::getSpriteInfo("lamp");
    ASSERT_NE(lamp, nullptr);
    // The empty name and the missing file add no frame and do not spoil the two good images.
    // Asserted, as the lines below ask for frame 1.
    ASSERT_EQ(lamp->getNumFrames(), 2u);
    EXPECT_FLOAT_EQ(lamp->getFrameDelay(0), 0.5f);
    // A masked tile is named by image, mask, column and row run together, which keeps it apart
    // from the unmasked tile of the same image.
    EXPECT_EQ(lamp->getTileTextureName(1, 1, 0), "img/red.pngimg/mask.png_1_0");

    Sprite sprite("lamp");
    sprite.setVisible(true);
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 10, 10), 0xFF0000u);
    sprite.setFrame(1); // fully transparent through its black mask
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 10, 10), 0u);
}

TEST_F(SpriteTest, CacheListsDefineCachesWithoutReadingImages)
{
    addImage("img/red.png", red);
    addText("xml/sprite_caches.xml",
            R"xml(<list><file name="xml/caches_a.xml"/><file name="xml/caches_b.xml"/>
               <file name="xml/missing.xml"/></list>)xml");
    addText("xml/caches_a.xml", R"xml(<caches>
  <cache id="menu">
    <file name="xml/menu.xml"/><file name="xml/menu.xml"/><file name=""/>
    <sprite id="a"/><sprite id="b"/><sprite id="a"/><sprite id=""/><other id="z"/>
  </cache>
  <cache id=""><file name="xml/lost.xml"/></cache>
</caches>)xml");
    addText("xml/caches_b.xml", R"xml(<caches>
  <cache id="menu"><file name="xml/other.xml"/><sprite id="c"/></cache>
  <cache id="level"><sprite id="x"/></cache>
</caches>)xml");
    addText("xml/menu.xml", R"xml(<doc>
  <sprite id="a"><image file_name="img/red.png"/></sprite>
  <sprite id="b"><blank/></sprite>
  <sprite id="c"><blank/></sprite>
</doc>)xml");
    mountPack();

    // This call reads a list of cache files, whereas loadCacheListFile takes one cache file
    // itself. The missing third file does not undo the two before it.
    SpriteManager::loadSpriteCacheList("xml/sprite_caches.xml", true);
    // The second "menu" is dropped whole, as neither other.xml nor sprite c shows up below, and
    // the cache with the empty id is not defined.
    EXPECT_EQ(SpriteManager::getCacheNames(), (QStringList{"menu", "level"}));
    const SpriteCache* menu = SpriteManager::getCache("menu");
    // Repeated names count once, at the place of their first mention; empty ones are skipped, and
    // the unknown element "other" adds nothing.
    EXPECT_EQ(menu->getFiles(), QStringList{"xml/menu.xml"});
    EXPECT_EQ(menu->getSpriteIds(), (QStringList{"a", "b"}));
    EXPECT_TRUE(menu->isFromPack());
    EXPECT_FALSE(TextureManager::hasTexture("img/red.png_0_0"));
    EXPECT_TRUE(SpriteManager::getSpriteInfoNames().isEmpty());

    // Only the listed sprites of the cache's files are read.
    SpriteManager::loadCache("menu");
    EXPECT_TRUE(SpriteManager::isCacheLoaded("menu"));
    EXPECT_EQ(SpriteManager::getSpriteInfoNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(SpriteManager::getCache("menu")->getLoadedSprites(), (QStringList{"a", "b"}));
    EXPECT_TRUE(TextureManager::hasTexture("img/red.png_0_0"));

    SpriteManager::unloadCache("menu");
    EXPECT_TRUE(SpriteManager::getSpriteInfoNames().isEmpty());
    EXPECT_FALSE(TextureManager::hasTexture("img/red.png_0_0"));
    EXPECT_FALSE(TextureManager::hasTexture("img/red.png_1_0"));
}

TEST_F(SpriteTest, ASpriteOfTwoCachesBelongsToTheOneThatLoadedItFirst)
{
    addImage("img/red.png", red);
    addText("xml/caches.xml", R"xml(<caches>
  <cache id="first"><file name="xml/s.xml"/><sprite id="a"/></cache>
  <cache id="second"><file name="xml/s.xml"/><sprite id="a"/><sprite id="missing"/></cache>
</caches>)xml");
    addText("xml/s.xml", R"xml(<s><sprite id="a"><image file_name="img/red.png"/></sprite></s>)xml");
    mountPack();
    SpriteManager::loadCacheListFile("xml/caches.xml", true);
    SpriteManager::loadCache("first");
    SpriteManager::loadCache("second");
    // Sprite a was registered by "first" already, so the second load puts nothing on its own list;
    // the id that no file defines is passed over too.
    EXPECT_TRUE(SpriteManager::getCache("second")->getLoadedSprites().isEmpty());
    // The sprite goes with the cache that loaded it, even though "second" lists it too and was
    // loaded later.
    SpriteManager::unloadCache("first");
    EXPECT_FALSE(SpriteManager::hasSpriteInfo("a"));
    SpriteManager::unloadCache("second");
    EXPECT_FALSE(SpriteManager::hasSpriteInfo("a"));
    EXPECT_FALSE(SpriteManager::isCacheLoaded("second"));
}

TEST_F(SpriteTest, UnloadingACacheKeepsTilesThatOtherSpritesStillUse)
{
    addImage("img/red.png", red);
    addImage("img/blue.png", solidImage(300, 40, qRgb(0, 0, 255)));
    addText("xml/caches.xml", R"xml(<caches>
  <cache id="menu"><file name="xml/s.xml"/><sprite id="menu_red"/><sprite id="blue"/></cache>
  <cache id="level"><file name="xml/s.xml"/><sprite id="level_red"/></cache>
</caches>)xml");
    addText("xml/s.xml", R"xml(<s>
  <sprite id="menu_red"><image file_name="img/red.png"/></sprite>
  <sprite id="level_red"><image file_name="img/red.png"/></sprite>
  <sprite id="blue"><image file_name="img/blue.png"/></sprite>
</s>)xml");
    mountPack();
    SpriteManager::loadCacheListFile("xml/caches.xml", true);
    SpriteManager::loadCache("menu");
    SpriteManager::loadCache("level");
    Sprite blue("blue");
    Sprite levelRed("level_red");
    blue.setVisible(true);
    levelRed.setVisible(true);
    // Moved below the 40 pixel high blue sprite, so that the pixel at (10, 110) belongs to this
    // one alone.
    levelRed.setPosition(Float2{0, 100});

    // The shared red tiles stay for level_red; it must not draw the blue texture bound last.
    SpriteManager::unloadCache("menu");
    EXPECT_TRUE(TextureManager::hasTexture("img/red.png_0_0"));
    EXPECT_FALSE(TextureManager::hasTexture("img/blue.png_0_0"));
    EXPECT_EQ(rgbAt(drawSprites({&blue, &levelRed}), 10, 110), 0xFF0000u);

    SpriteManager::unloadCache("level");
    EXPECT_FALSE(TextureManager::hasTexture("img/red.png_0_0"));
    // The last user of the red tiles is gone, so a tile released but still counted would show
    // here.
    EXPECT_EQ(SpriteManager::getTextureMemory(), 0u);
}

TEST_F(SpriteTest, ASpriteNeverDrawsATileThatIsGone)
{
    addImage("img/red.png", red);
    addImage("img/blue.png", solidImage(300, 40, qRgb(0, 0, 255)));
    addText("xml/s.xml", R"xml(<s>
  <sprite id="red"><image file_name="img/red.png"/></sprite>
  <sprite id="blue"><image file_name="img/blue.png"/></sprite>
</s>)xml");
    mountPack();
    SpriteManager::loadSpriteFile("xml/s.xml", true);
    // Releases one tile behind the description's back: "blue" still names two tiles, but the first
    // has no texture any more.
    ASSERT_TRUE(TextureManager::releaseTexture("img/blue.png_0_0"));
    Sprite redSprite("red");
    Sprite blueSprite("blue");
    redSprite.setVisible(true);
    blueSprite.setVisible(true);
    blueSprite.setPosition(Float2{0, 100});
    // Red comes first in the list, so its texture is the one left bound when blue's missing tile
    // comes up; drawing that tile anyway would show red at (10, 110).
    const QImage frame = drawSprites({&redSprite, &blueSprite});
    EXPECT_EQ(rgbAt(frame, 10, 110), 0u);
    // x = 290 lies in the second column, which starts at 256 and still has its texture: one lost
    // tile does not hide the rest of the frame.
    EXPECT_EQ(rgbAt(frame, 290, 110), 0x0000FFu);
}

TEST_F(SpriteTest, SpritesComeBackWhenTheirCacheLoadsAgain)
{
    addImage("img/red.png", red);
    addText("xml/caches.xml",
            R"xml(<c><cache id="menu"><file name="xml/s.xml"/><sprite id="a"/></cache></c>)xml");
    addText("xml/s.xml", R"xml(<s><sprite id="a" frame_delay="0.1">
  <image file_name="img/red.png"/><blank/></sprite></s>)xml");
    mountPack();
    SpriteManager::loadCacheListFile("xml/caches.xml", true);
    SpriteManager::loadCache("menu");
    Sprite sprite("a");
    sprite.setVisible(true);
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 10, 10), 0xFF0000u);

    SpriteManager::unloadCache("menu");
    // The sprite outlives its description here. Both calls must leave it at frame 0, with no size
    // and nothing to draw.
    sprite.update(0.1f);
    sprite.setFrame(1);
    EXPECT_EQ(sprite.getCurrentFrame(), 0u);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 10, 10), 0u);

    SpriteManager::loadCache("menu");
    // The sprite finds its description by name again, so the same object draws without being made
    // anew.
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 10, 10), 0xFF0000u);
    sprite.update(0.1f);
    EXPECT_EQ(sprite.getCurrentFrame(), 1u);
}

TEST_F(SpriteTest, BrokenFilesKeepWhatWasReadBeforeTheFault)
{
    addText("xml/caches.xml", R"xml(<c>
  <cache id="menu"><file name="xml/broken.xml"/><file name="xml/missing.xml"/>
    <file name="xml/good.xml"/><sprite id="a"/><sprite id="b"/><sprite id="c"/></cache>
  <cache id="after_fault"><broken></c>)xml");
    addText("xml/broken.xml", R"xml(<s><sprite id="a"><blank/></sprite><sprite id="b"><blank/></s>)xml");
    addText("xml/good.xml", R"xml(<s><sprite id="b"><blank/><blank/></sprite>
  <sprite id="c"><blank/></sprite></s>)xml");
    mountPack();
    SpriteManager::loadCacheListFile("xml/caches.xml", true);
    // The file breaks off inside "after_fault", yet that cache is defined: a cache counts without
    // its end tag, a sprite does not.
    EXPECT_EQ(SpriteManager::getCacheNames(), (QStringList{"menu", "after_fault"}));
    SpriteManager::loadCache("menu");
    // Sprite a comes from the part of broken.xml before the fault, b and c from good.xml; the
    // missing file in between does not stop the load.
    EXPECT_EQ(SpriteManager::getCache("menu")->getLoadedSprites(), (QStringList{"a", "b", "c"}));
    // b of the broken file never reached its end tag: the good file's b counts.
    EXPECT_EQ(SpriteManager::getSpriteInfo("b")->getNumFrames(), 2u);
}
