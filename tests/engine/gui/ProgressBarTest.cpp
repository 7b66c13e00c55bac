// Texture and sprite progress bars on the software device: a texture read from a real image
// file, sprites from a real pack, bars loaded from real widget files and checked on real pixels.
#include "engine/gui/SpriteProgressBar.h"
#include "engine/gui/TextureProgressBar.h"

#include "ControlsFixture.h"

#include <QPointer>

#include <iterator>

namespace {

// The colour of each frame of the five-step sprite "steps" (10 x 10 each).
const QRgb stepColours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0),
                            qRgb(0, 255, 255)};

// The progress texture: 64 x 32, the left half red and the right half blue, the top 16 rows
// at full strength and the bottom 16 at half, so its orientation shows.
QImage progressImage()
{
    QImage image(64, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const int level = y < 16 ? 255 : 128;
            image.setPixel(x, y, x < 32 ? qRgb(level, 0, 0) : qRgb(0, 0, level));
        }
    return image;
}

const char* const texturePath = "textures/progress.png";

class ProgressBarTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        addImage(texturePath, progressImage());
        addSolidSprite("steps", QVector<QRgb>(std::begin(stepColours), std::end(stepColours)), 10, 10);
        addSolidSprite("single", {stepColours[0]}, 10, 10);
        mountWidgets(R"xml(
  <widget id="texture_bar" type="TextureProgressBar"><data name="texture" value="textures/progress.png"/>
    <data name="progress" value="0.5"/><data name="width" value="64"/><data name="height" value="16"/>
    <data name="pos_x" value="10"/><data name="pos_y" value="20"/></widget>
  <widget id="twin_bar" type="TextureProgressBar" base_widget="texture_bar"><data name="pos_y" value="60"/></widget>
  <widget id="step_bar" type="SpriteProgressBar"><data name="sprite" value="steps"/>
    <data name="progress" value="0.5"/><data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>
  <widget id="wide_step_bar" type="SpriteProgressBar" base_widget="step_bar">
    <data name="progress" value="full"/><data name="width" value="30"/><data name="height" value="high"/></widget>)xml");
    }

    static QImage frame() { return drawFrame([] {}); }
};

TEST_F(ProgressBarTest, BothBarsClampTheirProgress)
{
    TextureProgressBar texture("t", 0, nullptr);
    SpriteProgressBar sprite("s", 0, nullptr);
    const struct
    {
        float given;
        float stored;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        texture.setProgress(c.given);
        sprite.setProgress(c.given);
        EXPECT_EQ(texture.getProgress(), c.stored) << c.given;
        EXPECT_EQ(sprite.getProgress(), c.stored) << c.given;
    }
}

// The left fraction of the texture shows, upright, as high as the texture.
TEST_F(ProgressBarTest, TextureBarRevealsTheTextureFromTheLeft)
{
    auto* bar = createShown<TextureProgressBar>("texture_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTexture(), texturePath);
    EXPECT_EQ(bar->getProgress(), 0.5f);
    QImage pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 10, 20), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(pixels, 41, 35), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(pixels, 41, 36), qRgb(128, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(pixels, 42, 20), 0u) << "the right half is not shown yet";
    EXPECT_EQ(rgbAt(pixels, 20, 51), qRgb(128, 0, 0) & 0xFFFFFF) << "as high as the texture";
    EXPECT_EQ(rgbAt(pixels, 20, 52), 0u);

    bar->setProgress(1.0f);
    pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 42, 20), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(pixels, 73, 51), qRgb(0, 0, 128) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(pixels, 74, 20), 0u);

    bar->setProgress(0.0f);
    EXPECT_EQ(rgbAt(frame(), 10, 20), 0u) << "a quad of width 0";

    // A bar twice as wide as its texture stretches it over the whole width.
    bar->setProgress(0.5f);
    bar->setWidth(128);
    pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 60, 20), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(rgbAt(pixels, 74, 20), 0u);
}

TEST_F(ProgressBarTest, TextureBarHoldsItsTextureUntilItTakesAnotherOrDies)
{
    {
        // A texture registered under the name before is taken as it is: 32 x 32, not the file.
        addTexture(texturePath, solidImage(32, 32, stepColours[0]));
        TextureProgressBar bar("bar", 0, nullptr);
        bar.setTexture(texturePath);
        EXPECT_EQ(bar.getTexture(), texturePath);
        bar.setTexture(texturePath);
        EXPECT_EQ(TextureManager::getTextureSize(texturePath), (Float2{32, 32}))
            << "the same name again neither releases nor reloads";
        bar.setTexture("textures/missing.png");
        EXPECT_FALSE(TextureManager::hasTexture(texturePath)) << "the old one is released";
        EXPECT_TRUE(bar.getTexture().isEmpty()) << "an image that cannot be loaded gives none";
        bar.setTexture(texturePath);
    }
    EXPECT_FALSE(TextureManager::hasTexture(texturePath)) << "released by the destructor";
}

// The texture manager empties itself after a display change and the bar loads its texture
// again; when its file is gone by then (a pack without it), the bar keeps no texture and draws
// nothing.
TEST_F(ProgressBarTest, TextureBarReloadsAfterTheManagerEmptiesItself)
{
    auto* bar = createShown<TextureProgressBar>("texture_bar");
    ASSERT_NE(bar, nullptr);
    TextureManager::reloadAllTextures();
    EXPECT_TRUE(TextureManager::hasTexture(texturePath));
    EXPECT_EQ(rgbAt(frame(), 10, 20), qRgb(255, 0, 0) & 0xFFFFFF);

    packFiles.remove(texturePath);
    mountPack();
    TextureManager::reloadAllTextures();
    EXPECT_TRUE(bar->getTexture().isEmpty());
    EXPECT_EQ(rgbAt(frame(), 10, 20), 0u);
}

// Two bars share one texture by name; the first destroyed releases it for both. The other
// would divide by the texture's width of 0: it draws nothing and keeps working.
TEST_F(ProgressBarTest, BarWhoseSharedTextureWasReleasedDrawsNothing)
{
    auto* first = createShown<TextureProgressBar>("texture_bar");
    auto* twin = createShown<TextureProgressBar>("twin_bar");
    ASSERT_TRUE(first && twin);
    EXPECT_EQ(rgbAt(frame(), 10, 60), qRgb(255, 0, 0) & 0xFFFFFF);
    delete first;
    EXPECT_EQ(TextureManager::getTextureSize(texturePath), (Float2{0, 0}));
    const QImage pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 10, 60), 0u);
    EXPECT_EQ(rgbAt(pixels, 10, 20), 0u);
    twin->setTexture(texturePath);
    EXPECT_EQ(rgbAt(frame(), 10, 60), 0u) << "the name is unchanged, so nothing is loaded";
}

// Five frames: 0 at 0, 1 at 0.3 (1.2), 2 at 0.5, 3 at 0.625 (2.5 rounded up), 4 at 1.
TEST_F(ProgressBarTest, SpriteBarShowsTheFrameOfItsProgress)
{
    auto* bar = createShown<SpriteProgressBar>("step_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getSize(), (Float2{10, 10}));
    const struct
    {
        float progress;
        int frame;
    } cases[] = {{0.5f, 2}, {0.0f, 0}, {0.3f, 1}, {0.625f, 3}, {1.0f, 4}, {0.9999999f, 4}, {7.0f, 4}};
    for (const auto& c : cases) {
        bar->setProgress(c.progress);
        GUIManager::update(0.5f); // the frames have no delay: the animation stands still
        EXPECT_EQ(bar->getSprite()->getCurrentFrame(), unsigned(c.frame)) << c.progress;
        EXPECT_EQ(rgbAt(frame(), 105, 105), stepColours[c.frame] & 0xFFFFFF) << c.progress;
    }
    bar->setVisible(false);
    EXPECT_EQ(rgbAt(frame(), 105, 105), 0u);
}

TEST_F(ProgressBarTest, SpriteBarKeepsItsProgressAcrossSpritesAndMissingDescriptions)
{
    SpriteProgressBar bar("bar", 0, nullptr);
    bar.setProgress(0.75f);
    bar.setSprite(new Sprite("steps"));
    EXPECT_EQ(bar.getSprite()->getCurrentFrame(), 3u) << "a progress set before the sprite";
    EXPECT_EQ(bar.getSize(), (Float2{10, 10}));

    bar.setSprite(new Sprite("single"));
    bar.setProgress(1.0f);
    EXPECT_EQ(bar.getSprite()->getCurrentFrame(), 0u) << "one frame: always frame 0";

    QPointer<Sprite> ghost(new Sprite("no_such_sprite"));
    bar.setSprite(ghost);
    bar.setProgress(0.4f);
    EXPECT_EQ(bar.getProgress(), 0.4f);
    EXPECT_EQ(ghost->getCurrentFrame(), 0u);
    bar.setSprite(nullptr);
    EXPECT_TRUE(ghost.isNull());
}

// "full" is not a number, so the progress reads 0; the width 30 overrides the sprite's, the
// height "high" keeps it.
TEST_F(ProgressBarTest, SpriteBarLoaderReadsRawTexts)
{
    auto* bar = createShown<SpriteProgressBar>("wide_step_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getProgress(), 0.0f);
    EXPECT_EQ(bar->getSprite()->getCurrentFrame(), 0u);
    EXPECT_EQ(bar->getSize(), (Float2{30, 10}));
    EXPECT_STREQ(bar->metaObject()->className(), "SpriteProgressBar");
}

} // namespace
