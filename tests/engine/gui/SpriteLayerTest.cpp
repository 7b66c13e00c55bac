// Sprite layers on the software device: sprites from a real pack added by code, drawn through
// the GUI manager in the order of their keys, checked on real pixels.
#include "engine/gui/SpriteLayer.h"

#include "ControlsFixture.h"

#include <QPointer>

#include <memory>

namespace {

const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
const char* const names[] = {"red", "green", "blue", "yellow"};

// Solid 20 x 20 sprites "red", "green", "blue" and "yellow", and "blink" (red, then green,
// 0.1 s each); a layer "layer" at (100, 100).
class SpriteLayerTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        for (int i = 0; i < 4; ++i)
            addSolidSprite(names[i], {colours[i]}, 20, 20);
        addSolidSprite("blink_frames", {colours[0], colours[1]}, 20, 20);
        mountWidgets(R"xml(
  <widget id="layer" type="SpriteLayer"><data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>)xml");
        SpriteInfo* blink = plainInfo("blink", 0.1f);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(blink->addImageFrame(QString("images/blink_frames_%1.png").arg(i), 0.0f));
        ASSERT_TRUE(SpriteManager::addSpriteInfo(blink));
        layer = createShown<SpriteLayer>("layer");
        ASSERT_NE(layer, nullptr);
    }

    static QImage frame() { return drawFrame([] {}); }

    // A sprite of the description at x in the layer.
    static Sprite* spriteAt(const char* name, float x)
    {
        auto* sprite = new Sprite(name);
        sprite->setPosition(Float2{x, 0});
        return sprite;
    }

    SpriteLayer* layer = nullptr;
};

// Orders 5, 1, 5, 3 are drawn 1, 3, 5 (first added), 5 (second added). Each sprite overlaps
// the next one drawn by half, so every overlap shows which of two is drawn later.
TEST_F(SpriteLayerTest, SpritesDrawInOrderAndEqualOrdersInInsertionOrder)
{
    Sprite* firstFive = spriteAt("red", 20);
    Sprite* one = spriteAt("green", 0);
    Sprite* secondFive = spriteAt("blue", 30);
    Sprite* three = spriteAt("yellow", 10);
    layer->addSprite(firstFive, 5);
    layer->addSprite(one, 1);
    layer->addSprite(secondFive, 5);
    layer->addSprite(three, 3);

    ASSERT_EQ(layer->count(), 4);
    const Sprite* expected[] = {one, three, firstFive, secondFive};
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(layer->getSprite(i), expected[i]) << i;
    EXPECT_EQ(layer->getSprite(4), nullptr);
    EXPECT_EQ(layer->indexOf(secondFive), 3u);

    const QImage pixels = frame();
    const struct
    {
        int x;
        QRgb colour;
    } columns[] = {{105, colours[1]}, {115, colours[3]}, {125, colours[0]}, {135, colours[2]},
                   {145, colours[2]}, {150, 0}};
    for (const auto& c : columns)
        EXPECT_EQ(rgbAt(pixels, c.x, 110), c.colour & 0xFFFFFF) << c.x;
}

TEST_F(SpriteLayerTest, NullAndRepeatedSpritesChangeNothing)
{
    Sprite* sprite = spriteAt("red", 0);
    layer->addSprite(sprite, 1);
    layer->addSprite(sprite, 9);
    layer->addSprite(nullptr, 0);
    EXPECT_EQ(layer->count(), 1);
    EXPECT_EQ(layer->indexOf(nullptr), 0u);
    Sprite stranger("red");
    EXPECT_EQ(layer->indexOf(&stranger), 0u);
    EXPECT_EQ(layer->removeSprite(&stranger), nullptr);
    EXPECT_EQ(layer->removeSpriteAt(1), nullptr);
}

// Removing hands the sprite back: the layer neither draws nor deletes it any more.
TEST_F(SpriteLayerTest, RemovedSpritesBelongToTheCallerAndTheRestAreDeletedWithTheLayer)
{
    QPointer<Sprite> kept(spriteAt("red", 0));
    QPointer<Sprite> taken(spriteAt("green", 20));
    QPointer<Sprite> owned(spriteAt("blue", 40));
    layer->addSprite(kept, 0);
    layer->addSprite(taken, 0);
    layer->addSprite(owned, 0);

    std::unique_ptr<Sprite> first(layer->removeSprite(kept));
    std::unique_ptr<Sprite> second(layer->removeSpriteAt(0));
    EXPECT_EQ(first.get(), kept.data());
    EXPECT_EQ(second.get(), taken.data());
    EXPECT_EQ(layer->count(), 1);
    const QImage pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 105, 105), 0u);
    EXPECT_EQ(rgbAt(pixels, 145, 105), colours[2] & 0xFFFFFF);

    delete layer;
    EXPECT_FALSE(kept.isNull());
    EXPECT_FALSE(taken.isNull());
    EXPECT_TRUE(owned.isNull());
}

TEST_F(SpriteLayerTest, SpritesFollowTheLayersVisibilityAndAnimateWithItsUpdate)
{
    Sprite* blink = spriteAt("blink", 0);
    layer->setVisible(false);
    layer->addSprite(blink, 0);
    EXPECT_FALSE(blink->isVisible()) << "a new sprite takes the layer's visibility";
    EXPECT_EQ(rgbAt(frame(), 105, 105), 0u);

    layer->setVisible(true);
    EXPECT_TRUE(blink->isVisible());
    EXPECT_EQ(rgbAt(frame(), 105, 105), colours[0] & 0xFFFFFF);
    GUIManager::update(0.1f);
    EXPECT_EQ(rgbAt(frame(), 105, 105), colours[1] & 0xFFFFFF);
}

} // namespace
