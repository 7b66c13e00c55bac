// The sample game's sprite caches as the build packs them: the cache lists read, every cache
// loads its sprites from the generated images, and they draw.
#include "support/SpriteFixture.h"

namespace {

class GameSpritesTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        mountGamePack();
    }

    // Loads every cache of the lists; each sprite that a cache lists has its description.
    static void loadEveryCache()
    {
        for (const QString& id : SpriteManager::getCacheNames()) {
            SpriteManager::loadCache(id);
            const SpriteCache* cache = SpriteManager::getCache(id);
            for (const QString& sprite : cache->getSpriteIds())
                EXPECT_TRUE(SpriteManager::hasSpriteInfo(sprite)) << qPrintable(sprite);
        }
    }
};

} // namespace

// What any pack keeps: every cache that the lists name loads, with every sprite it lists.
TEST_F(GameSpritesTest, EveryCacheLoadsItsSprites)
{
    EXPECT_FALSE(SpriteManager::getCacheNames().isEmpty());
    EXPECT_EQ(SpriteManager::getTextureMemory(), 0u);
    loadEveryCache();
    EXPECT_GT(SpriteManager::getTextureMemory(), 1024u * 768u * 4u);
}

// The sample game's own caches and a few of its sprites: a pack with more content names more
// caches, so this checks the sample, not a rule of packs.
TEST_F(GameSpritesTest, TheSampleGameHasItsOwnCachesAndSprites)
{
    EXPECT_EQ(SpriteManager::getCacheNames(),
              (QStringList{"cursor_sprites", "common", "gui_use_items", "sample_controls",
                           "sample_bars", "menu", "menu_splash", "level_1_1", "level_1_2",
                           "level_12_1", "level_12_1_extra", "level_1_1_extra", "level_1_2_extra",
                           "summary_world_1", "summary_world_12",
                           "intro_story_screen", "battle_story_screen", "end_story_screen"}));
    loadEveryCache();

    const struct
    {
        const char* id;
        uint frames;
        int width;
        int height;
        int animationType;
    } sprites[] = {
        {"default_cursor", 1, 32, 32, 0}, {"blank_cursor", 1, 0, 0, 0},
        {"gear_cursor", 4, 32, 32, 0},    {"find_sparkle", 4, 64, 64, 1},
        {"gear_cursor_locked", 1, 32, 32, 0}, {"move_cursor", 1, 40, 20, 0},
        {"move_cursor_locked", 1, 40, 20, 0}, {"magnify_cursor", 1, 44, 44, 0},
        {"magnify_cursor_locked", 1, 44, 44, 0}, {"empty_sprite", 1, 32, 32, 0},
        {"hint_sparkle", 4, 64, 64, 0},   {"use_item_lantern", 1, 64, 96, 0},
        {"title_background", 1, 1024, 768, 0},
        {"sample_button", 4, 160, 40, 0},  {"sample_toggle", 5, 32, 32, 0},
        {"sample_dialog_box", 1, 400, 220, 0}, {"sample_text_field_back", 1, 240, 32, 0},
        {"sample_scroll_right", 4, 20, 20, 0}, {"sample_progress", 5, 64, 16, 0},
        {"sample_frame_middle_middle", 1, 32, 32, 0},
        {"ingame_button", 4, 160, 40, 0}, {"summary_world_12_page", 1, 640, 480, 0},
        {"marrowlight_splash_picture", 1, 1024, 768, 0}, {"end_story_screen_picture", 1, 1024, 768, 0},
    };
    for (const auto& s : sprites) {
        const SpriteInfo* info = SpriteManager::getSpriteInfo(s.id);
        ASSERT_NE(info, nullptr) << s.id;
        EXPECT_EQ(info->getNumFrames(), s.frames) << s.id;
        EXPECT_EQ(info->getWidth(), s.width) << s.id;
        EXPECT_EQ(info->getHeight(), s.height) << s.id;
        EXPECT_EQ(info->getAnimationType(), s.animationType) << s.id;
    }
    EXPECT_EQ(SpriteManager::getSpriteInfo("title_background")->getNumColumns(), 4u);
    EXPECT_EQ(SpriteManager::getSpriteInfo("title_background")->getNumRows(), 3u);
    EXPECT_TRUE(SpriteManager::getSpriteInfo("hint_sparkle")->isFrameBlank(3));
}

TEST_F(GameSpritesTest, SpritesOfThePackDraw)
{
    SpriteManager::loadCache("menu");
    SpriteManager::loadCache("gui_use_items");
    Sprite background("title_background");
    Sprite lantern("use_item_lantern");
    background.setVisible(true);
    lantern.setVisible(true);
    lantern.setPosition(Float2{500, 300});

    const QImage frame = drawSprites({&background, &lantern});
    EXPECT_EQ(rgbAt(frame, 10, 10), qRgb(12, 16, 40) & 0xFFFFFF);   // the top band of sky
    EXPECT_EQ(rgbAt(frame, 600, 270), qRgb(32, 44, 90) & 0xFFFFFF); // in the second tile row
    // The mask hides the lantern's magenta backdrop and keeps its body.
    const QRgb corner = frame.pixel(501, 301);
    EXPECT_NE(qRed(corner) - qBlue(corner), 0); // not magenta: the sky shows through
    EXPECT_EQ(rgbAt(frame, 501, 301), rgbAt(frame, 499, 301));
    const QRgb base = frame.pixel(532, 385);
    EXPECT_EQ(qRgb(qRed(base), qGreen(base), qBlue(base)), qRgb(90, 70, 50));

    SpriteManager::unloadCache("menu");
    EXPECT_EQ(rgbAt(drawSprites({&background, &lantern}), 10, 10), 0u);
}
