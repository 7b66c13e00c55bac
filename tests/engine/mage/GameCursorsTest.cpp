// The sample game's cursors from done.yay, made as the game makes them (sprite and offset of
// each), drawn by the engine over a grey screen: each hot spot lies where its picture says.
#include "support/EngineFixture.h"

#include "engine/Cursor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextureManager.h"

#include <QMouseEvent>

namespace {

struct GameCursor
{
    const char* name;
    const char* sprite;
    Float2 offset;
};

// The game's eight cursors with their sprites and offsets.
const GameCursor gameCursors[] = {
    {"default_cursor", "default_cursor", {0, 0}},
    {"gear_cursor", "gear_cursor", {0, 0}},
    {"gear_cursor_locked", "gear_cursor_locked", {0, 0}},
    {"move_cursor", "move_cursor", {-35, -9}},
    {"move_cursor_locked", "move_cursor_locked", {-35, -9}},
    {"magnify_cursor", "magnify_cursor", {-20, -22}},
    {"magnify_cursor_locked", "magnify_cursor_locked", {-20, -22}},
    {"blank_cursor", "empty_sprite", {0, 0}},
};

} // namespace

class GameCursorsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openWindow(256, 256);
        loadGameResources();
        SpriteManager::loadCache("cursor_sprites");
        for (const GameCursor& c : gameCursors) {
            auto* cursor = new Cursor(c.name);
            cursor->setSprite(new Sprite(c.sprite));
            cursor->setOffset(c.offset);
            Mage::addCursor(cursor);
        }
        useFakeClock();
        Mage::instance()->tick();
        // A grey screen, so that a transparent hot spot shows as grey and a drawn one does not.
        QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender, [] {
            RenderManager::setTexturingEnabled(false);
            RenderManager::setColor(0.5f, 0.5f, 0.5f, 1.0f);
            RenderManager::drawQuad(Float2{0, 0}, Float2{256, 256});
            RenderManager::setTexturingEnabled(true);
        });
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(renderWindow(), &move);
    }

    // The frame drawn with the named cursor current and the pointer at (100, 100).
    static QImage frameWith(const QString& name)
    {
        Mage::setCursor(name);
        tickAfter(16);
        return presentedFrame();
    }
};

TEST_F(GameCursorsTest, EveryCursorHasItsPictureAroundItsHotSpot)
{
    struct Probe
    {
        const char* name;
        int x;
        int y;
        bool drawn;
    };
    const Probe probes[] = {
        {"default_cursor", 103, 110, true},   {"default_cursor", 98, 98, false},
        {"gear_cursor", 116, 116 - 12, true}, {"gear_cursor_locked", 116, 116 - 12, true},
        {"move_cursor", 96, 100, true},       {"move_cursor", 102, 100, false},
        {"move_cursor_locked", 96, 100, true}, {"magnify_cursor", 100, 100, true},
        {"magnify_cursor", 80, 78, false},    {"magnify_cursor_locked", 100, 100, true},
        {"blank_cursor", 100, 100, false},    {"blank_cursor", 110, 110, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const QImage frame = frameWith(p.name);
        const QRgb grey = frame.pixel(10, 10);
        ASSERT_EQ(qRed(grey), qBlue(grey));
        EXPECT_EQ(frame.pixel(p.x, p.y) != grey, p.drawn) << p.x << ", " << p.y;
    }
}

TEST_F(GameCursorsTest, LockedFormsDifferFromTheOpenOnes)
{
    const char* pairs[][2] = {{"gear_cursor", "gear_cursor_locked"},
                              {"move_cursor", "move_cursor_locked"},
                              {"magnify_cursor", "magnify_cursor_locked"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        EXPECT_NE(frameWith(pair[0]), frameWith(pair[1]));
    }
}
