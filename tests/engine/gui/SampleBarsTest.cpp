// The sample game's bars and frames as the build packs them: built from done.yay's widget
// files and sprite cache, driven by queued mouse events and compared with the pack's images.
#include "engine/core/Helpers.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/SpriteLayer.h"
#include "engine/gui/SpriteProgressBar.h"
#include "engine/gui/StretchBar.h"
#include "engine/gui/StretchPanel.h"
#include "engine/gui/TextureProgressBar.h"

#include "ControlsFixture.h"

#include <memory>

namespace {

class SampleBarsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        loadGameContent();
        SpriteManager::loadCache("sample_bars");
    }

    // A shown widget of the sample's definition at (x, y), laid out by one tick.
    template <typename T>
    T* placed(const char* id, float x, float y)
    {
        T* widget = createShown<T>(id);
        if (widget)
            widget->setPosition(x, y);
        tick();
        return widget;
    }

    // The pixel of a pack image, without alpha.
    static QRgb imagePixel(const QString& path, int x, int y)
    {
        std::unique_ptr<QImage> image(loadImage(path, true));
        return image ? image->pixel(x, y) & 0xFFFFFF : 0xDEADBEEF;
    }
};

TEST_F(SampleBarsTest, EveryBarWidgetOfThePackIsMadeByItsLoader)
{
    const struct
    {
        const char* id;
        const char* className;
    } widgets[] = {
        {"sample_stretch_bar", "StretchBar"},   {"sample_frame", "StretchPanel"},
        {"sample_scroll_bar", "ScrollBar"},     {"sample_texture_progress", "TextureProgressBar"},
        {"sample_sprite_progress", "SpriteProgressBar"}, {"sample_sprite_layer", "SpriteLayer"},
    };
    for (const auto& w : widgets) {
        Widget* widget = GUIManager::createWidget(w.id, nullptr, 0);
        ASSERT_NE(widget, nullptr) << w.id;
        EXPECT_STREQ(widget->metaObject()->className(), w.className);
    }
}

// 200 asked for: (200 - 24) / 16 rounds up to 11 middle pieces, 12 + 176 + 12 = 200; the frame
// encloses its 64 x 16 meter plus the margin (96 x 48), which whole pieces make 96 x 64.
TEST_F(SampleBarsTest, StretchBarAndFrameDrawThePacksPieces)
{
    auto* bar = placed<StretchBar>("sample_stretch_bar", 10, 10);
    auto* frame = placed<StretchPanel>("sample_frame", 300, 10);
    ASSERT_TRUE(bar && frame);
    EXPECT_EQ(bar->getSize(), (Float2{200, 24}));
    EXPECT_EQ(frame->getSize(), (Float2{96, 64}));
    const QImage pixels = tick();
    EXPECT_EQ(rgbAt(pixels, 10 + 12 + 16 * 7 + 3, 10 + 12),
              imagePixel("sprites/bars/stretch_middle.png", 3, 12));
    EXPECT_EQ(rgbAt(pixels, 300 + 1, 10 + 40), imagePixel("sprites/bars/frame_middle_left.png", 1, 8));
    EXPECT_EQ(rgbAt(pixels, 300 + 95, 10 + 63), imagePixel("sprites/bars/frame_bottom_right.png", 15, 15));
    EXPECT_EQ(rgbAt(pixels, 300 + 16 + 19, 10 + 16 + 8), imagePixel("sprites/bars/progress_2.png", 19, 8))
        << "the frame's meter, two pips lit";
}

// The right arrow held for a second moves the value by the step size 0.5; the slider (60 of
// 256) then stands half-way along the 196-pixel track.
TEST_F(SampleBarsTest, ScrollBarMovesByItsArrowsAndShowsTheSlider)
{
    auto* scroll = placed<ScrollBar>("sample_scroll_bar", 40, 200);
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->getSlider() && scroll->getDecreaseButton() && scroll->getIncreaseButton());
    QVector<float> values;
    QObject::connect(scroll, &ScrollBar::valueChanged, [&values](float v) { values.append(v); });

    moveTo(40 + 256 + 10, 210);
    press(40 + 256 + 10, 210);
    tick(0.5f);
    tick(0.5f);
    release(40 + 256 + 10, 210);
    const QImage pixels = tick();
    ASSERT_EQ(values.size(), 2);
    EXPECT_FLOAT_EQ(values.last(), 0.5f);
    EXPECT_EQ(scroll->getSlider()->getX(), 98.0f);
    EXPECT_EQ(rgbAt(pixels, 40 + 98 + 20, 205), imagePixel("sprites/bars/scroll_knob_middle.png", 2, 5));
    EXPECT_EQ(rgbAt(pixels, 40 + 20, 205), imagePixel("sprites/bars/scroll_track.png", 20, 5));
    EXPECT_EQ(rgbAt(pixels, 40 + 256 + 2, 202), imagePixel("sprites/bars/scroll_right_1.png", 2, 2))
        << "the arrow under the pointer";
}

TEST_F(SampleBarsTest, ProgressBarsShowHalfOfTheirTextureAndTheMiddleStep)
{
    auto* texture = placed<TextureProgressBar>("sample_texture_progress", 10, 300);
    auto* steps = placed<SpriteProgressBar>("sample_sprite_progress", 10, 400);
    auto* layer = placed<SpriteLayer>("sample_sprite_layer", 300, 400);
    ASSERT_TRUE(texture && steps && layer);
    layer->addSprite(new Sprite("sample_progress"), 0);
    const QImage pixels = tick();
    EXPECT_EQ(rgbAt(pixels, 10 + 100, 300 + 20), imagePixel("textures/progress_bar.png", 100, 20));
    EXPECT_EQ(rgbAt(pixels, 10 + 128, 300 + 20), 0u);
    EXPECT_EQ(rgbAt(pixels, 10 + 19, 400 + 8), imagePixel("sprites/bars/progress_2.png", 19, 8));
    EXPECT_EQ(rgbAt(pixels, 10 + 35, 400 + 8), imagePixel("sprites/bars/progress_2.png", 35, 8));
    EXPECT_EQ(rgbAt(pixels, 300 + 5, 400 + 8), imagePixel("sprites/bars/progress_0.png", 5, 8));
}

} // namespace
