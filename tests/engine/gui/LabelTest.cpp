// Static and dynamic labels made from widget files, drawn in the box font (letters 6 wide with
// a 4-pixel square each, lines 8 apart, baseline offset 3) on the software device.
#include "ControlsFixture.h"

#include "engine/gui/DynamicLabel.h"
#include "engine/gui/StaticLabel.h"
#include "engine/render/FontInstance.h"

namespace {

class LabelTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        addBoxFont("<string id=\"short\"><block font=\"box\">ab</block></string>"
                   "<string id=\"three_words\"><block font=\"box\">abc def ghi</block></string>"
                   "<string id=\"faint\"><block font=\"box\" alpha=\"64\">ab</block></string>");
        mountWidgets(R"xml(
  <widget id="static" type="StaticLabel"><data name="string" value="three_words"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>
  <widget id="wrapped" type="StaticLabel"><data name="string" value="three_words"/>
    <data name="width" value="30"/><data name="pos_x" value="100"/><data name="pos_y" value="200"/></widget>
  <widget id="missing" type="StaticLabel"><data name="string" value="no_such_string"/>
    <data name="width" value="30"/><data name="height" value="10"/></widget>
  <widget id="faint_label" type="StaticLabel"><data name="string" value="faint"/>
    <data name="alpha_override_enabled" value="true"/><data name="alpha_override" value="7"/>
    <data name="pos_x" value="300"/><data name="pos_y" value="100"/></widget>
  <widget id="catcher" type="Widget"><data name="width" value="640"/><data name="height" value="480"/>
    <child id="through"/></widget>
  <widget id="through" type="StaticLabel"><data name="string" value="short"/>
    <data name="width" value="60"/><data name="height" value="10"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>
  <widget id="name" type="DynamicLabel"><data name="width" value="100"/><data name="height" value="10"/>
    <data name="font_id" value="box"/><data name="font_char_spacing" value="0"/>
    <data name="font_line_spacing" value="0"/><data name="overflow_text" value="..."/>
    <data name="red" value="255"/><data name="green" value="128"/><data name="blue" value="0"/>
    <data name="align" value="RIGHT"/><data name="text" value="abcdefghijklmnopqrstuvwxyz"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="300"/></widget>
  <widget id="odd" type="DynamicLabel"><data name="font_id" value="box"/><data name="font_char_spacing" value="0"/>
    <data name="red" value="abc"/><data name="alpha" value="51"/><data name="align" value="middle"/>
    <data name="swallow_events" value="true"/></widget>)xml");
    }

    // Rows of the frame from y0 to y1 (not included) that have a lit pixel between x0 and x1.
    static QVector<int> litRows(const QImage& frame, int x0, int x1, int y0, int y1)
    {
        QVector<int> rows;
        for (int y = y0; y < y1; ++y)
            if (litPixels(frame, QRect(x0, y, x1 - x0, 1)) > 0)
                rows.append(y);
        return rows;
    }
};

TEST_F(LabelTest, StaticLabelDrawsItsStringUnwrappedAtWidthZeroAndWrappedOtherwise)
{
    auto* unwrapped = createShown<StaticLabel>("static");
    auto* wrapped = createShown<StaticLabel>("wrapped");
    ASSERT_TRUE(unwrapped && wrapped);
    const QImage frame = tick();
    // "abc def ghi": 11 glyphs on one line, 6 + 6 + 4 + 3 + ... = 63 pixels wide.
    EXPECT_EQ(litRows(frame, 100, 200, 80, 120).size(), 4) << "one line of 4-pixel squares";
    EXPECT_GT(litPixels(frame, QRect(150, 80, 20, 40)), 0) << "the last word on the same line";
    // At width 30 each word has its own line, 8 pixels apart.
    const QVector<int> rows = litRows(frame, 100, 140, 180, 240);
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.at(4) - rows.at(0), 8);
    EXPECT_EQ(rows.at(8) - rows.at(0), 16);

    EXPECT_EQ(wrapped->getLayoutSize(), (Float2{30, 24}));
    EXPECT_EQ(unwrapped->getLayoutSize(), (Float2{0, 8}));
    // The own rectangle starts the baseline offset above the label, over the drawn first line.
    EXPECT_EQ(wrapped->getAbsoluteRect(), QRectF(100, 197, 30, 24));
}

TEST_F(LabelTest, StaticLabelWithAMissingStringHasNoLinesAndNoBaselineOffset)
{
    auto* missing = createShown<StaticLabel>("missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getRect(), QRectF(0, 0, 30, 10));
    EXPECT_EQ(missing->getLayoutSize(), (Float2{30, 0}));
    EXPECT_EQ(missing->getAbsoluteBoundingRect(), QRectF(0, 0, 30, 0));
    EXPECT_EQ(litPixels(tick(), QRect(0, 0, 640, 480)), 0);

    // A string replaced later drops the measured height and the rectangles.
    missing->setString("short");
    EXPECT_EQ(missing->getRect(), QRectF(0, -3, 30, 0));
    EXPECT_EQ(missing->getLayoutSize(), (Float2{30, 8}));
    missing->setString("three_words");
    EXPECT_EQ(missing->getLayoutSize(), (Float2{30, 24}));
    missing->setString("gone");
    EXPECT_EQ(missing->getRect(), QRectF(0, 0, 30, 24));
    EXPECT_EQ(missing->getLayoutSize(), (Float2{30, 0}));
}

TEST_F(LabelTest, StaticLabelLetsClicksThroughAndClampsItsAlphaOverride)
{
    Widget* catcher = createShown("catcher");
    ASSERT_NE(catcher, nullptr);
    auto* label = qobject_cast<StaticLabel*>(catcher->findWidget("through"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->getSwallowEvents());
    int labelPresses = 0;
    int catcherPresses = 0;
    QObject::connect(label, &Widget::pressed, [&] { ++labelPresses; });
    QObject::connect(catcher, &Widget::pressed, [&] { ++catcherPresses; });
    // Above the label's position, within its rectangle raised by the baseline offset.
    click(102, 98);
    tick();
    EXPECT_EQ(labelPresses, 1);
    EXPECT_EQ(catcherPresses, 1) << "the press went on to the widget below";

    const struct
    {
        float given;
        float stored;
    } alphas[] = {{-2, 0}, {0.5f, 0.5f}, {7, 1}};
    for (const auto& a : alphas) {
        label->setAlphaOverride(a.given);
        EXPECT_EQ(label->getAlphaOverride(), a.stored) << a.given;
    }

    // faint_label: a block of alpha 64 drawn with the override 1 (clamped from 7).
    auto* faint = createShown<StaticLabel>("faint_label");
    ASSERT_NE(faint, nullptr);
    EXPECT_TRUE(faint->isAlphaOverrideEnabled());
    EXPECT_EQ(faint->getAlphaOverride(), 1.0f);
    QImage frame = tick();
    const QVector<int> rows = litRows(frame, 300, 320, 80, 120);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rgbAt(frame, 301, rows.first()), 0xFFFFFFu);
    faint->setAlphaOverrideEnabled(false);
    frame = tick();
    EXPECT_EQ(qRed(frame.pixel(301, rows.first())), 64) << "the block's own alpha";
}

TEST_F(LabelTest, DynamicLabelShortensItsTextToFitWithTheOverflowText)
{
    auto* name = createShown<DynamicLabel>("name");
    ASSERT_NE(name, nullptr);
    // 26 letters are 156 wide; the overflow text is 12: 14 letters (84) and "..." fit in 100.
    EXPECT_EQ(name->getDisplayText(), "abcdefghijklmn...");
    const struct
    {
        const char* text;
        const char* display;
    } cases[] = {
        {"", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop"},   // exactly 96: fits whole
        {"abcdefghijklmnopq", "abcdefghijklmn..."}, // 102
    };
    for (const auto& c : cases) {
        name->setText(c.text);
        EXPECT_EQ(name->getDisplayText(), c.display) << c.text;
    }

    // Neither the overflow text nor the font alone recomputes the display text.
    name->setText("abcdefghijklmnopqrstuvwxyz");
    name->setOverflowText("");
    EXPECT_EQ(name->getDisplayText(), "abcdefghijklmn...");
    name->setText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(name->getDisplayText(), "abcdefghijklmnopqrstuvwxyz") << "no overflow text: no shortening";

    // An overflow text wider than the label is cut from its end until it fits.
    name->setOverflowText("....");
    name->setSize(Float2{10, 10});
    EXPECT_EQ(name->getDisplayText(), "..");
    name->setFont(nullptr);
    name->setSize(Float2{10, 10});
    EXPECT_EQ(name->getDisplayText(), "abcdefghijklmnopqrstuvwxyz") << "without a font every width is 0";
}

TEST_F(LabelTest, DynamicLabelDrawsAlignedInItsColour)
{
    auto* name = createShown<DynamicLabel>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getColor(), (Float4{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(name->getAlign(), 1);
    name->setText("ab");
    const QImage frame = tick();
    // Right-aligned in 100 pixels: the two squares end at x = 200.
    const QVector<int> rows = litRows(frame, 100, 200, 280, 320);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(litPixels(frame, QRect(100, rows.first(), 88, 1)), 0);
    EXPECT_EQ(litPixels(frame, QRect(188, rows.first(), 12, 1)), 8);
    EXPECT_EQ(rgbAt(frame, 197, rows.first()), qRgb(255, 128, 0) & 0xFFFFFFu);

    auto* odd = createShown<DynamicLabel>("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getColor(), (Float4{1.0f, 1.0f, 1.0f, 0.2f}));
    EXPECT_EQ(odd->getAlign(), 0);
    EXPECT_EQ(odd->getFont(), nullptr) << "the font needs all three attributes";
    EXPECT_TRUE(odd->getSwallowEvents());
    EXPECT_FALSE(name->getSwallowEvents());
}

} // namespace
