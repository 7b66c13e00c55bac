// Stretch bars and nine-part stretch panels on the software device: pieces of solid colours
// from a real pack, loaded from real widget files, laid out by GUIManager updates and checked
// on real pixels.
#include "engine/gui/StretchBar.h"
#include "engine/gui/StretchPanel.h"

#include "ControlsFixture.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace {

// Solid pieces: bar pieces "start" (10 x 6 red), "middle" (16 x 6 green), "end" (12 x 6 blue),
// "end10" (10 x 6 blue) and "empty" (a description of no image); panel pieces of a nine-slice
// with 8 x 8 corners (red), 16 x 8 top and bottom edges (green), 8 x 16 side edges (blue) and a
// 16 x 16 centre (yellow).
class StretchTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        const struct
        {
            const char* name;
            int width;
            int height;
            QRgb colour;
        } pieces[] = {
            {"start", 10, 6, red},   {"middle", 16, 6, green},  {"end", 12, 6, blue},
            {"end10", 10, 6, blue},  {"corner", 8, 8, red},     {"across", 16, 8, green},
            {"down", 8, 16, blue},   {"centre", 16, 16, yellow}, {"vstart", 6, 10, red},
            {"vmiddle", 6, 16, green}, {"vend", 6, 12, blue},
        };
        for (const auto& piece : pieces)
            addSolidSprite(piece.name, {piece.colour}, piece.width, piece.height);
        addSolidSprite("empty", {}, 0, 0);
        mountWidgets(R"xml(
  <widget id="bar" type="StretchBar"><data name="minimum_sprite" value="start"/>
    <data name="middle_sprite" value="middle"/><data name="maximum_sprite" value="end"/>
    <data name="width" value="40"/><data name="pos_x" value="20"/><data name="pos_y" value="30"/></widget>
  <widget id="capital" type="StretchBar" base_widget="bar"><data name="alignment" value="Vertical"/></widget>
  <widget id="column" type="StretchBar"><data name="minimum_sprite" value="vstart"/>
    <data name="middle_sprite" value="vmiddle"/><data name="maximum_sprite" value="vend"/>
    <data name="alignment" value="vertical"/><data name="height" value="50"/></widget>
  <widget id="no_middle" type="StretchBar"><data name="minimum_sprite" value="start"/>
    <data name="maximum_sprite" value="end"/><data name="width" value="40"/>
    <data name="pos_x" value="20"/><data name="pos_y" value="30"/></widget>
  <widget id="ghost_middle" type="StretchBar" base_widget="bar"><data name="middle_sprite" value="empty"/></widget>
  <widget id="frame" type="StretchPanel">
    <data name="top_left" value="corner"/><data name="top" value="across"/><data name="top_right" value="corner"/>
    <data name="left" value="down"/><data name="center" value="centre"/><data name="right" value="down"/>
    <data name="bottom_left" value="corner"/><data name="bottom" value="across"/><data name="bottom_right" value="corner"/>
    <data name="width" value="100"/><data name="height" value="80"/>
    <data name="pos_x" value="10"/><data name="pos_y" value="20"/></widget>
  <widget id="backdrop" type="StretchPanel" base_widget="frame">
    <data name="auto_sized" value="true"/><data name="auto_size_margin" value="(20, 20)"/>
    <child id="content"/></widget>
  <widget id="content" type="Widget"><data name="pos_x" value="10"/><data name="pos_y" value="20"/>
    <data name="width" value="100"/><data name="height" value="50"/></widget>
  <widget id="holey_frame" type="StretchPanel" base_widget="frame"><data name="center" value="empty"/></widget>)xml");
    }

    // A shown widget of the definition, laid out by one GUI update.
    template <typename T>
    T* shown(const char* id)
    {
        T* widget = createShown<T>(id);
        GUIManager::update(0.01f);
        return widget;
    }

    static QImage frame() { return drawFrame([] {}); }

    // A bar made by code from three of the pieces, horizontal unless told otherwise.
    static StretchBar* barOf(StretchBar& bar, const char* start, const char* middle, const char* end)
    {
        bar.setSprite(StretchBar::MinimumPiece, new Sprite(start));
        bar.setSprite(StretchBar::MiddlePiece, new Sprite(middle));
        bar.setSprite(StretchBar::MaximumPiece, new Sprite(end));
        return &bar;
    }
};

using StretchBarTest = StretchTest;
using StretchPanelTest = StretchTest;

TEST_F(StretchBarTest, LengthRoundsUpToWholeMiddlePiecesAndThicknessFollowsTheStartPiece)
{
    const struct
    {
        float width;
        unsigned int middleCount;
        float laidOutWidth;
    } cases[] = {
        {100, 5, 100}, // 80 / 16
        {101, 6, 116}, // 81 / 16 rounded up
        {15, 0, 20},   // narrower than the two end pieces
        {20, 0, 20},
        {21, 1, 36},
    };
    for (const auto& c : cases) {
        StretchBar bar("bar", 0, nullptr);
        barOf(bar, "start", "middle", "end10");
        bar.setWidth(c.width);
        bar.setHeight(50);
        bar.update(0.0f);
        EXPECT_EQ(bar.getMiddleCount(), c.middleCount) << c.width;
        EXPECT_EQ(bar.getSize(), (Float2{c.laidOutWidth, 6})) << c.width;
    }
}

TEST_F(StretchBarTest, OnlyWidthHeightAndPieceChangesLayTheBarOutAgain)
{
    StretchBar bar("bar", 0, nullptr);
    barOf(bar, "start", "middle", "end10");
    bar.update(0.0f);
    EXPECT_EQ(bar.getSize(), (Float2{20, 6})) << "new pieces lay the bar out";

    bar.setSize(Float2{100, 50});
    bar.update(0.0f);
    EXPECT_EQ(bar.getSize(), (Float2{100, 50})) << "setSize does not";

    bar.setAlignment(5);
    EXPECT_EQ(bar.getAlignment(), StretchBar::Horizontal);
    bar.setAlignment(StretchBar::Vertical);
    bar.update(0.0f);
    EXPECT_EQ(bar.getSize(), (Float2{100, 50})) << "nor does the alignment alone";

    bar.setHeight(50);
    bar.update(0.0f);
    EXPECT_EQ(bar.getSize(), (Float2{10, 54})) << "vertical: 30 / 6 rounded up is 5 pieces";
}

TEST_F(StretchBarTest, AlignmentTextsAreExactNames)
{
    EXPECT_EQ(StretchBar::alignmentFromString("horizontal"), 0);
    EXPECT_EQ(StretchBar::alignmentFromString("vertical"), 1);
    EXPECT_EQ(StretchBar::alignmentFromString("Vertical"), 2);
    EXPECT_EQ(StretchBar::alignmentToString(0), "horizontal");
    EXPECT_EQ(StretchBar::alignmentToString(1), "vertical");
    EXPECT_EQ(StretchBar::alignmentToString(7), "invalid");
}

// Pieces 10, 16 and 12 wide, 40 asked for: two middle pieces at x 10 and 26, the end at 42.
TEST_F(StretchBarTest, LoadedBarRepeatsItsMiddlePieceOnScreen)
{
    auto* bar = shown<StretchBar>("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMiddleCount(), 2u);
    EXPECT_EQ(bar->getSize(), (Float2{54, 6}));
    const QImage pixels = frame();
    const struct
    {
        int x;
        QRgb colour;
    } columns[] = {{19, 0}, {20, red}, {29, red}, {30, green}, {45, green}, {46, green},
                   {61, green}, {62, blue}, {73, blue}, {74, 0}};
    for (const auto& c : columns)
        EXPECT_EQ(rgbAt(pixels, c.x, 32), rgb(c.colour)) << c.x;
    EXPECT_EQ(rgbAt(pixels, 40, 36), 0u) << "as thick as the start piece";

    bar->setWidth(300);
    GUIManager::update(0.01f);
    EXPECT_EQ(bar->getMiddleCount(), 18u);
    EXPECT_EQ(rgbAt(frame(), 40 + 16 * 14, 32), rgb(green)) << "any width";

    bar->setVisible(false);
    EXPECT_EQ(rgbAt(frame(), 40, 32), 0u);
}

TEST_F(StretchBarTest, VerticalBarStacksItsPiecesAndACapitalisedAlignmentStaysHorizontal)
{
    auto* column = shown<StretchBar>("column");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->getAlignment(), StretchBar::Vertical);
    EXPECT_EQ(column->getSize(), (Float2{6, 54}));
    const QImage pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 3, 9), rgb(red));
    EXPECT_EQ(rgbAt(pixels, 3, 10), rgb(green));
    EXPECT_EQ(rgbAt(pixels, 3, 41), rgb(green));
    EXPECT_EQ(rgbAt(pixels, 3, 42), rgb(blue));
    EXPECT_EQ(rgbAt(pixels, 3, 54), 0u);
    EXPECT_EQ(rgbAt(pixels, 6, 20), 0u);

    auto* capital = shown<StretchBar>("capital");
    ASSERT_NE(capital, nullptr);
    EXPECT_EQ(capital->getAlignment(), StretchBar::Horizontal);
}

// A bar that lacks its middle piece, or whose middle piece has no image, would divide by a
// length of 0: it keeps size 0 and draws nothing.
TEST_F(StretchBarTest, BarWithoutAUsableMiddlePieceHasNoSizeAndDrawsNothing)
{
    for (const char* id : {"no_middle", "ghost_middle"}) {
        auto* bar = shown<StretchBar>(id);
        ASSERT_NE(bar, nullptr) << id;
        EXPECT_EQ(bar->getSize(), (Float2{0, 0})) << id;
        EXPECT_EQ(bar->getMiddleCount(), 0u) << id;
        EXPECT_EQ(rgbAt(frame(), 25, 32), 0u) << id;
        delete bar;
    }
    StretchBar bare("bare", 0, nullptr);
    bare.setWidth(30);
    bare.setActive(true);
    bare.update(0.0f);
    bare.render();
    EXPECT_EQ(bare.getSize(), (Float2{0, 0}));
}

// A length beyond any screen is repeated a bounded number of times instead of endlessly.
TEST_F(StretchBarTest, HugeOrInfiniteLengthsStopAtTheRepeatLimit)
{
    for (float width : {1e30f, std::numeric_limits<float>::infinity()}) {
        StretchBar bar("bar", 0, nullptr);
        barOf(bar, "start", "middle", "end");
        bar.setWidth(width);
        bar.update(0.0f);
        EXPECT_EQ(bar.getMiddleCount(), 10000u) << width;
        EXPECT_EQ(bar.getWidth(), 22.0f + 10000 * 16) << width;
    }
    StretchBar bar("bar", 0, nullptr);
    barOf(bar, "start", "middle", "end");
    bar.setWidth(std::nanf(""));
    bar.update(0.0f);
    EXPECT_EQ(bar.getMiddleCount(), 0u);
}

TEST_F(StretchBarTest, ReplacingAPieceDeletesTheOldOneUnlessItIsTheSame)
{
    StretchBar bar("bar", 0, nullptr);
    QPointer<Sprite> first(new Sprite("middle"));
    bar.setSprite(StretchBar::MiddlePiece, first);
    bar.setSprite(StretchBar::MiddlePiece, first);
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible()) << "a hidden bar hides its pieces";
    bar.setSprite(StretchBar::MiddlePiece, new Sprite("end"));
    EXPECT_TRUE(first.isNull());
    Sprite stray("end");
    bar.setSprite(7, &stray); // out of range: the sprite is not taken over
    EXPECT_EQ(bar.getSprite(7), nullptr);
}

// 100 x 80 with 8-pixel corners and edges and a 16-pixel centre: 84 / 16 gives 6 columns and
// 64 / 16 gives 4 rows, so the panel grows to 112 x 80 and tiles without gaps.
TEST_F(StretchPanelTest, NinePiecesTileThePanelRoundedUpToWholePieces)
{
    auto* panel = shown<StretchPanel>("frame");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getColumns(), 6u);
    EXPECT_EQ(panel->getRows(), 4u);
    EXPECT_EQ(panel->getSize(), (Float2{112, 80}));
    const QImage pixels = frame();
    const struct
    {
        int x;
        int y;
        QRgb colour;
    } points[] = {
        {10, 20, red},    {17, 27, red},     {18, 20, green},   {113, 27, green},
        {114, 20, red},   {121, 27, red},    {10, 28, blue},    {17, 91, blue},
        {18, 28, yellow}, {113, 91, yellow}, {114, 28, blue},   {121, 91, blue},
        {10, 92, red},    {18, 99, green},   {113, 92, green},  {121, 99, red},
        {122, 50, 0},     {50, 100, 0},      {9, 50, 0},
    };
    for (const auto& p : points)
        EXPECT_EQ(rgbAt(pixels, p.x, p.y), rgb(p.colour)) << p.x << "," << p.y;

    panel->setSize(Float2{200, 200});
    GUIManager::update(0.01f);
    EXPECT_EQ(panel->getSize(), (Float2{200, 200})) << "setSize does not lay it out";
    panel->setWidth(200);
    GUIManager::update(0.01f);
    EXPECT_EQ(panel->getSize(), (Float2{208, 208})) << "setWidth does, on both axes";
}

// The child spans 100 x 50; with the margin the panel asks for 120 x 70, which whole pieces
// round up to 128 x 80. Growing the child grows the panel at the next update.
TEST_F(StretchPanelTest, AutoSizedPanelEnclosesItsChildrenPlusTheMargin)
{
    auto* panel = shown<StretchPanel>("backdrop");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isAutoSized());
    EXPECT_EQ(panel->getAutoSizeMargin(), (Float2{20, 20}));
    EXPECT_EQ(panel->getSize(), (Float2{128, 80}));
    EXPECT_EQ(rgbAt(frame(), 10 + 127, 20 + 79), rgb(red));

    Widget* content = panel->findWidget("content");
    ASSERT_NE(content, nullptr);
    content->setSize(Float2{200, 50});
    content->setPosition(500, 500); // where the children lie does not count
    GUIManager::update(0.01f);
    EXPECT_EQ(panel->getSize(), (Float2{224, 80}));
    GUIManager::update(0.01f);
    EXPECT_EQ(panel->getSize(), (Float2{224, 80})) << "steady while the children stay";
    const QImage pixels = frame();
    EXPECT_EQ(rgbAt(pixels, 10 + 223, 20 + 79), rgb(red));
    EXPECT_EQ(rgbAt(pixels, 10 + 100, 20 + 40), rgb(yellow));

    panel->setAutoSized(false);
    content->setSize(Float2{400, 50});
    GUIManager::update(0.01f);
    EXPECT_EQ(panel->getSize(), (Float2{224, 80}));
}

TEST_F(StretchPanelTest, PanelWithoutAUsableCentreHasNoSizeAndDrawsNothing)
{
    auto* panel = shown<StretchPanel>("holey_frame");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSize(), (Float2{0, 0}));
    EXPECT_EQ(panel->getColumns(), 0u);
    EXPECT_EQ(rgbAt(frame(), 12, 22), 0u);

    StretchPanel bare("bare", 0, nullptr);
    bare.setAutoSized(true);
    bare.setActive(true);
    bare.update(0.0f);
    bare.render();
    EXPECT_EQ(bare.getSize(), (Float2{0, 0}));
}

// The centre is repeated across and down: a huge size repeats it a bounded number of times
// on each side, so that one frame does not turn into 10^8 draws.
TEST_F(StretchPanelTest, HugeOrInfiniteSizesStopAtThePanelsRepeatLimit)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        float width;
        float height;
        unsigned int columns;
        unsigned int rows;
    } cases[] = {
        {1e30f, 1e30f, 1024, 1024},
        {infinity, 80, 1024, 4},
        {100, infinity, 6, 1024},
        {16 * 2000, 16 * 2000, 1024, 1024},
        {std::nanf(""), std::nanf(""), 0, 0},
    };
    for (const auto& c : cases) {
        auto* panel = shown<StretchPanel>("frame");
        ASSERT_NE(panel, nullptr);
        panel->setWidth(c.width);
        panel->setHeight(c.height);
        GUIManager::update(0.01f);
        EXPECT_EQ(panel->getColumns(), c.columns) << c.width;
        EXPECT_EQ(panel->getRows(), c.rows) << c.height;
        EXPECT_EQ(panel->getSize(), (Float2{16.0f + c.columns * 16, 16.0f + c.rows * 16})) << c.width;
        delete panel;
    }
}

TEST_F(StretchPanelTest, PiecesFollowThePanelsVisibilityAndReplacementDeletes)
{
    StretchPanel panel("panel", 0, nullptr);
    QPointer<Sprite> corner(new Sprite("corner"));
    panel.setSprite(StretchPanel::TopLeft, corner);
    EXPECT_FALSE(corner->isVisible());
    panel.setVisible(true);
    EXPECT_TRUE(corner->isVisible());
    panel.setSprite(StretchPanel::TopLeft, corner);
    EXPECT_FALSE(corner.isNull());
    panel.setSprite(StretchPanel::TopLeft, nullptr);
    EXPECT_TRUE(corner.isNull());
    EXPECT_EQ(panel.getSprite(9), nullptr);
}

} // namespace
