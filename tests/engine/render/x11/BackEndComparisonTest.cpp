// The same scene drawn through RenderManager by the software Direct3D 9 device and by the
// OpenGL back-end (Mesa on Xvfb) gives the same picture: sprites of the sample game (one of
// them turned, scaled and half transparent), text in its font, and blended quads.
#include "OpenGLFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

void drawScene()
{
    RenderManager::setTexturingEnabled(false);
    RenderManager::setColor(0.2f, 0.4f, 0.6f, 1.0f);
    RenderManager::drawQuad(Float2{0, 0}, Float2{frameWidth, frameHeight});
    // Blended quads: half-transparent colours whose bytes differ between the back-ends.
    RenderManager::setColor(1.0f, 0.5f, 0.25f, 0.5f);
    RenderManager::drawQuad(Float2{300, 40}, Float2{620, 200});
    RenderManager::setColor(0.1f, 0.9f, 0.3f, 0.7f);
    RenderManager::drawQuad(Float2{400, 120}, Float2{560, 300});
    RenderManager::setTexturingEnabled(true);

    // Sprites as widgets show them: on whole pixels at their own size, some tinted or half
    // transparent.
    const struct
    {
        const char* name;
        Float2 position;
        Float4 colour;
    } sprites[] = {
        {"sample_button", {20, 20}, {1, 1, 1, 1}},
        {"sample_button", {20, 300}, {1.0f, 0.8f, 0.6f, 0.5f}},
        {"use_item_lantern", {200, 330}, {1, 1, 1, 1}},
        {"hint_sparkle", {300, 340}, {1, 1, 1, 0.75f}},
        {"gear_cursor", {400, 360}, {0.9f, 0.9f, 1.0f, 1.0f}},
    };
    for (const auto& s : sprites) {
        Sprite sprite(s.name);
        sprite.setVisible(true);
        sprite.setPosition(s.position);
        sprite.setColor(s.colour);
        sprite.draw();
    }

    // A turned, half-transparent quad: its slanted edges cross pixel centres.
    RenderManager::setTexturingEnabled(false);
    RenderManager::setColor(0.9f, 0.2f, 0.6f, 0.6f);
    RenderManager::pushMatrix();
    RenderManager::translate(540, 380, 0);
    RenderManager::rotate(30, 0, 0, -1);
    RenderManager::drawQuad(Float2{-50, -30}, Float2{50, 30});
    RenderManager::popMatrix();
    RenderManager::setTexturingEnabled(true);

    FontInstance* font = TextManager::getFont("cambria_16", 0, 0);
    TextManager::drawText(Float2{30, 200}, "Hidden objects: 12 of 15", font,
                          Float4{1.0f, 1.0f, 1.0f, 1.0f}, 600.0f, 0);
    TextManager::drawText(Float2{30, 240}, "Half-transparent yellow", font,
                          Float4{1.0f, 0.9f, 0.2f, 0.5f}, 600.0f, 0);
}

// The scene's frame as the back-end of renderType draws it, with the sample game's sprites
// and fonts loaded from its pack.
QImage sceneFrame(int renderType)
{
    PlatformManager::create();
    RenderManager::create(renderType);
    TextureManager::create(true);
    SpriteManager::create();
    TextManager::create();
    QImage frame;
    {
        MountedPack pack(gamePackPath());
        RenderSystem* system = RenderManager::getRenderSystem();
        if (pack.isMounted()
            && RenderManager::createWindow(DisplaySettings(frameWidth, frameHeight, 32, false),
                                           nullptr)
            && waitUntilExposed(RenderSystemTestAccess::window(*system))) {
            SpriteManager::loadSpriteCacheList("xml/sprite_caches.xml", true);
            for (const char* cache : {"common", "cursor_sprites", "gui_use_items", "sample_controls"})
                SpriteManager::loadCache(cache);
            TextManager::loadFontList("xml/font_list.xml", true);
            if (renderType == RenderManager::OpenGL) {
                frame = drawGLFrame(system, drawScene);
            } else {
                const QMetaObject::Connection c =
                    QObject::connect(system, &RenderSystem::preRender, drawScene);
                RenderManager::render(0.01f);
                QObject::disconnect(c);
                frame = static_cast<D3D9RenderSystem*>(system)->getDevice()->lastPresentedFrame();
            }
        }
        TextManager::destroy();
        SpriteManager::destroy();
        TextureManager::destroy();
        RenderManager::destroy();
        PlatformManager::destroy();
    }
    return frame.convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel between two pixels.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Where the two back-ends may differ, and why:
// - Every colour channel by one step. Direct3D 9 stores the current colour as bytes,
//   truncating (0.5 becomes 127), where OpenGL keeps floats and rounds once at the end (0.5
//   of 255 gives 128), so tinted and blended pixels can differ by one.
// - Pixels on the slanted edges of the turned quad by more. Direct3D 9 moves every vertex
//   by -0.5 so that texel centres fall on pixel centres, and its fill rule decides the pixels
//   whose centres an edge crosses; OpenGL takes pixel centres as they are. For quads on whole
//   pixels, which is how sprites and glyphs are drawn, both cover the same pixels and sample
//   the same nearest texels (every texture is sampled nearest and clamped), but a slanted
//   edge shifted by half a pixel changes which pixels along it are covered: at most one per
//   pixel of edge length, so the bound is the turned 100 x 60 quad's perimeter, 320 pixels
//   (75 differ on the machine the test was written on).
constexpr int edgePixels = 2 * (100 + 60);

TEST(BackEndComparisonTest, SpritesTextAndBlendedQuadsLookTheSameOnBothBackEnds)
{
    const QImage software = sceneFrame(RenderManager::Direct3D9);
    const QImage openGL = sceneFrame(RenderManager::OpenGL);
    ASSERT_EQ(software.size(), QSize(frameWidth, frameHeight));
    ASSERT_EQ(openGL.size(), software.size());

    int differing = 0, largest = 0, drawn = 0;
    const QRgb background = software.pixel(5, frameHeight - 5);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const int difference = channelDifference(software.pixel(x, y), openGL.pixel(x, y));
            largest = std::max(largest, difference);
            differing += difference > 1 ? 1 : 0;
            drawn += software.pixel(x, y) != background ? 1 : 0;
        }
    }
    if (qEnvironmentVariableIsSet("OSTREL_SCREENSHOT_DIR")) {
        software.save(qEnvironmentVariable("OSTREL_SCREENSHOT_DIR") + "/scene_d3d9.png");
        openGL.save(qEnvironmentVariable("OSTREL_SCREENSHOT_DIR") + "/scene_opengl.png");
    }
    // The scene really drew: a quarter of the frame is more than the background.
    EXPECT_GT(drawn, frameWidth * frameHeight / 4);
    EXPECT_LE(differing, edgePixels) << "largest channel difference " << largest;
}

} // namespace
