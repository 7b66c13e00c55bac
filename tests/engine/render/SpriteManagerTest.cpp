// The sprite manager: cache states, look-ups with and without load on demand, removal, texture
// memory, and a manager that does not exist.
#include "support/SpriteFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The assertion returns from this helper alone, so a test goes on after a failed open. The file is
// closed when it leaves scope, which puts the bytes on disk before the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SpriteManagerAbsentTest, EveryCallIsADefault)
{
    // Every call is made with no manager in place and has to come back with its default: nothing
    // found, nothing added, zero bytes.
    for (int round = 0; round < 2; ++round) {
        SpriteManager::loadSpriteCacheList("xml/sprite_caches.xml", true);
        SpriteManager::loadCacheListFile("xml/c.xml", true);
        SpriteManager::loadSpriteFile("xml/s.xml", true);
        SpriteManager::loadCache("menu");
        SpriteManager::unloadCache("menu");
        SpriteManager::setLoadOnDemand(true);
        SpriteManager::update(0.1f);
        EXPECT_FALSE(SpriteManager::isCacheLoaded("menu"));
        EXPECT_FALSE(SpriteManager::isLoadOnDemand());
        EXPECT_EQ(SpriteManager::getSpriteInfo("a"), nullptr);
        EXPECT_FALSE(SpriteManager::hasSpriteInfo("a"));
        // The test keeps ownership of the description, since the refused add does not take it.
        const auto info = ownedInfo("a");
        EXPECT_FALSE(SpriteManager::addSpriteInfo(info.get()));
        EXPECT_FALSE(SpriteManager::removeSpriteInfo("a"));
        // A cache on the stack will do here, because with no manager nobody takes it over.
        SpriteCache cache("menu", true);
        SpriteManager::addCache(&cache);
        EXPECT_EQ(SpriteManager::getCache("menu"), nullptr);
        EXPECT_FALSE(SpriteManager::removeCache("menu"));
        EXPECT_TRUE(SpriteManager::getSpriteInfoNames().isEmpty());
        EXPECT_TRUE(SpriteManager::getCacheNames().isEmpty());
        EXPECT_EQ(SpriteManager::getTextureMemory(), 0u);
        // The second round runs after a manager came and went.
        SpriteManager::create();
        SpriteManager::destroy();
    }
}

// Each test starts with two caches that are defined but not loaded, so no description exists until
// a test loads one.
class SpriteManagerTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // At 300 by 40 this image is too wide for one 256-pixel tile and is split in two, while
        // the blue one fits a single tile. The memory test counts on these sizes.
        addImage("img/red.png", solidImage(300, 40, qRgb(255, 0, 0)));
        addImage("img/blue.png", solidImage(40, 40, qRgb(0, 0, 255)));
        addText("xml/caches.xml", R"xml(<caches>
  <cache id="menu"><file name="xml/s.xml"/><sprite id="red"/><sprite id="blue"/></cache>
  <cache id="level"><file name="xml/s.xml"/><sprite id="red_again"/></cache>
</caches>)xml");
        // red and red_again draw on the same image but belong to different caches, which lets the
        // tests see tiles shared across caches.
        addText("xml/s.xml", R"xml(<s>
  <sprite id="red"><image file_name="img/red.png"/></sprite>
  <sprite id="red_again"><image file_name="img/red.png"/><blank/></sprite>
  <sprite id="blue"><image file_name="img/blue.png"/></sprite>
</s>)xml");
        mountPack();
        // The list comes from the pack, so it is read after mounting. It only defines the caches.
        SpriteManager::loadCacheListFile("xml/caches.xml", true);
    }
};

TEST_F(SpriteManagerTest, CachesMoveBetweenUnloadedAndLoadedOnce)
{
    // An unknown id is ignored and does not create a cache.
    SpriteManager::loadCache("unknown");
    EXPECT_FALSE(SpriteManager::isCacheLoaded("unknown"));

    SpriteManager::loadCache("menu");
    // Loading a loaded cache again changes nothing: the list below still names red and blue once
    // each.
    SpriteManager::loadCache("menu");
    EXPECT_EQ(SpriteManager::getCache("menu")->getLoadedSprites(), (QStringList{"red", "blue"}));
    SpriteManager::unloadCache("menu");
    EXPECT_FALSE(SpriteManager::isCacheLoaded("menu"));
    EXPECT_FALSE(SpriteManager::hasSpriteInfo("red"));
    // Unloading a cache that is not loaded is harmless.
    SpriteManager::unloadCache("menu");

    // A description removed by hand is not the cache's to remove, nor are its textures.
    SpriteManager::loadCache("menu");
    ASSERT_TRUE(SpriteManager::removeSpriteInfo("blue"));
    EXPECT_FALSE(SpriteManager::removeSpriteInfo("blue"));
    SpriteManager::unloadCache("menu");
    // red was still the cache's own, so its tiles went with the cache. blue had been taken out
    // before the unload, so its tile stays.
    EXPECT_FALSE(TextureManager::hasTexture("img/red.png_0_0"));
    EXPECT_TRUE(TextureManager::hasTexture("img/blue.png_0_0"));
}

TEST_F(SpriteManagerTest, LookUpsLoadNothingUnlessLoadOnDemandIsOn)
{
    // The id is listed in a defined cache, yet the look-up gives null because load on demand
    // starts switched off.
    EXPECT_EQ(SpriteManager::getSpriteInfo("red"), nullptr);
    EXPECT_TRUE(SpriteManager::getSpriteInfoNames().isEmpty());

    // Load on demand reads from disk: a cache whose files lie in a folder.
    QTemporaryDir dir;
    const QString sprites = dir.filePath("s.xml");
    const QString image = dir.filePath("green.png");
    ASSERT_TRUE(solidImage(32, 32, qRgb(0, 255, 0)).save(image));
    writeFile(sprites, QString(R"xml(<s>
  <sprite id="green"><image file_name="%1"/></sprite>
  <sprite id="other"><image file_name="%1"/></sprite>
</s>)xml").arg(image).toUtf8());
    auto* disk = new SpriteCache("disk", true);
    disk->addFile(sprites);
    disk->addSpriteId("green");
    disk->addSpriteId("other");
    // This cache claims green too, but its file does not exist. A look-up that tries it finds
    // nothing and has to go on to the cache that can supply the sprite.
    auto* listsOnly = new SpriteCache("lists_only", true);
    listsOnly->addFile(dir.filePath("missing.xml"));
    listsOnly->addSpriteId("green");
    SpriteManager::addCache(listsOnly);
    SpriteManager::addCache(disk);
    // The id is already taken, so the manager keeps the first cache and leaves this one to the
    // test. It lives on the stack and could not be handed over.
    SpriteCache refused("disk", false);
    SpriteManager::addCache(&refused);
    EXPECT_EQ(SpriteManager::getCache("disk"), disk);

    SpriteManager::setLoadOnDemand(true);
    const SpriteInfo* green = SpriteManager::getSpriteInfo("green");
    ASSERT_NE(green, nullptr);
    // Only the sprite asked for is loaded, although the same file and cache also hold other. The
    // cache itself still counts as unloaded.
    EXPECT_EQ(SpriteManager::getSpriteInfoNames(), QStringList{"green"});
    EXPECT_FALSE(SpriteManager::isCacheLoaded("disk"));
    EXPECT_EQ(SpriteManager::getSpriteInfo("nowhere"), nullptr);

    Sprite sprite("green");
    sprite.setVisible(true);
    // The pixel lies inside the 32 by 32 image, so green here shows that the texture was loaded
    // along with the description.
    EXPECT_EQ(rgbAt(drawSprites({&sprite}), 5, 5), 0x00FF00u);
    // The cache did not record it, so unloading the cache leaves it in place.
    SpriteManager::loadCache("disk");
    SpriteManager::unloadCache("disk");
    EXPECT_TRUE(SpriteManager::hasSpriteInfo("green"));
    // other was first created by loadCache, so the cache recorded it and removes it again, unlike
    // green.
    EXPECT_FALSE(SpriteManager::hasSpriteInfo("other"));
}

TEST_F(SpriteManagerTest, TextureMemoryCountsSharedTilesOnce)
{
    SpriteManager::loadCache("menu");
    SpriteManager::loadCache("level");
    // Tile sides are rounded up to powers of two at 4 bytes a pixel. The 300 by 40 image gives
    // tiles of 256 by 64 and 64 by 64, so 4 * (16384 + 4096) = 81920 bytes. The blue tile adds
    // 16384.
    const unsigned red = 4 * (256 * 64 + 64 * 64);
    const unsigned blue = 4 * 64 * 64;
    EXPECT_EQ(SpriteManager::getTextureMemory(), red + blue);
    // A single sprite counts all the tiles it uses, shared or not. Only the manager's total counts
    // a shared tile once.
    EXPECT_EQ(SpriteManager::getSpriteInfo("red_again")->getTextureMemory(), red);
    SpriteManager::unloadCache("menu");
    // red_again still holds the red tiles after red is gone, so only the blue tile's bytes leave
    // the total.
    EXPECT_EQ(SpriteManager::getTextureMemory(), red);
}

TEST_F(SpriteManagerTest, ACacheDefinedAgainAfterRemovalCanLoad)
{
    SpriteManager::loadCache("menu");
    // Removing a loaded cache unloads it first, so its descriptions go too. A second removal finds
    // nothing and returns false.
    EXPECT_TRUE(SpriteManager::removeCache("menu"));
    EXPECT_FALSE(SpriteManager::hasSpriteInfo("red"));
    EXPECT_FALSE(SpriteManager::isCacheLoaded("menu"));
    EXPECT_FALSE(SpriteManager::removeCache("menu"));

    // Reading the list again defines menu anew. Nothing of the removed cache's loaded state may
    // linger, or the load below would be skipped.
    SpriteManager::loadCacheListFile("xml/caches.xml", true);
    SpriteManager::loadCache("menu");
    EXPECT_TRUE(SpriteManager::isCacheLoaded("menu"));
    EXPECT_TRUE(SpriteManager::hasSpriteInfo("red"));
}

TEST_F(SpriteManagerTest, DestroyUnloadsCachesAndDeletesEveryDescription)
{
    SpriteManager::loadCache("menu");
    // The file also defines red and blue, which the cache has already loaded. They are not added
    // twice, so only red_again is new, and it belongs to no cache.
    SpriteManager::loadSpriteFile("xml/s.xml", true);
    EXPECT_EQ(SpriteManager::getSpriteInfoNames(), (QStringList{"red", "blue", "red_again"}));
    // The texture manager outlives the sprite manager, so the tiles left behind can still be
    // checked.
    SpriteManager::destroy();
    EXPECT_FALSE(TextureManager::hasTexture("img/blue.png_0_0"));
    // red_again, of no cache, keeps the red tiles it shares.
    EXPECT_TRUE(TextureManager::hasTexture("img/red.png_0_0"));
    EXPECT_EQ(SpriteManager::getSpriteInfo("red_again"), nullptr);
}
