// Text fields made from widget files, typed into with real key events through the GUI
// manager and drawn in the box font (letters 6 wide, the full stop 4) on the software device.
#include "ControlsFixture.h"

#include "engine/gui/TextField.h"

namespace {

// Each widget of the definition isolates one rule of the field: "abc" the allowed characters and
// the maximum length, "narrow" the width limit, "closed" the behaviour with no allowed characters,
// and "name" the drawing of text and cursor. Tests fetch a widget through focused(), type into it,
// tick, then compare the text, the shared log or the pixels.
class TextFieldTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        addBoxFont("");
        // The odd spellings are deliberate: "FaLsE" must still turn overflow off and "Center" must
        // still be read as an alignment, while "no" must leave overflow on. In "name", setting
        // green to 0 leaves red and blue at 1, which gives the magenta that the drawing test looks
        // for.
        mountWidgets(R"xml(
  <widget id="abc" type="TextField"><data name="allowed_chars" value="abc"/><data name="max_length" value="3"/>
    <data name="width" value="100"/></widget>
  <widget id="name" type="TextField"><data name="allowed_chars" value="abcdefghijklmnopqrstuvwxyz"/>
    <data name="font_id" value="box"/><data name="font_char_spacing" value="0"/>
    <data name="font_line_spacing" value="0"/><data name="cursor" value="."/><data name="green" value="0"/>
    <data name="width" value="200"/><data name="height" value="10"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>
  <widget id="narrow" type="TextField"><data name="allowed_chars" value="abcdef."/>
    <data name="allow_overflow" value="FaLsE"/><data name="font_id" value="box"/>
    <data name="font_char_spacing" value="0"/><data name="font_line_spacing" value="0"/>
    <data name="width" value="22"/><data name="align" value="Center"/></widget>
  <widget id="closed" type="TextField"><data name="allow_overflow" value="no"/></widget>)xml");
    }

    // A shown text field of the definition that has the key focus and logs its signals.
    TextField* focused(const QString& id)
    {
        // A failed creation is passed on as null, so the caller's ASSERT_NE stops the test before
        // anything is connected.
        auto* field = createShown<TextField>(id);
        if (!field)
            return nullptr;
        GUIManager::setKeyFocusWidget(field);
        QObject::connect(field, &TextField::textChanged,
                         [this](const QString& from, const QString& to) { log.append(from + ">" + to); });
        QObject::connect(field, &TextField::returnPressed, [this] { log.append("return"); });
        return field;
    }

    // Both signals write to this one list, so a comparison also checks their order; a text change
    // is stored as "old>new".
    QStringList log;
};

TEST_F(TextFieldTest, TypingKeepsToTheAllowedCharactersAndTheMaximumLength)
{
    TextField* field = focused("abc");
    ASSERT_NE(field, nullptr);
    // B is accepted although the definition lists lower-case letters: matching ignores case, but
    // the text keeps the case typed.
    typeText("Bd1ac");
    tick();
    EXPECT_EQ(field->getText(), "Bac") << "case kept, d and 1 refused, the fourth character too";
    EXPECT_EQ(log, (QStringList{">B", "B>Ba", "Ba>Bac"}));

    log.clear();
    // The field already holds three characters, so this letter must add no entry and the Backspace
    // is the first to be logged.
    typeText("a");
    type(Qt::Key_Backspace);
    // Qt reports the main Return key and the keypad's Enter as different keys; both must emit
    // returnPressed.
    type(Qt::Key_Return);
    type(Qt::Key_Enter);
    tick();
    EXPECT_EQ(log, (QStringList{"Bac>Ba", "return", "return"}));
    EXPECT_EQ(field->getText(), "Ba");

    log.clear();
    field->setMaxLength(0);
    typeText("abcabc");
    tick();
    EXPECT_EQ(field->getText(), "Baabcabc") << "no limit with a maximum length of 0";

    field->setText("");
    log.clear();
    type(Qt::Key_Backspace);
    tick();
    EXPECT_TRUE(log.isEmpty()) << "Backspace on an empty field reports nothing";

    // The maximum length is still 0 here, so this shows that setText ignores the allowed
    // characters.
    field->setText("xyzxyz");
    EXPECT_TRUE(log.isEmpty()) << "setText reports nothing and checks nothing";
    EXPECT_EQ(field->getText(), "xyzxyz");
}

TEST_F(TextFieldTest, KeysReachOnlyTheFieldWithTheKeyFocus)
{
    TextField* field = focused("abc");
    ASSERT_NE(field, nullptr);
    GUIManager::setKeyFocusWidget(nullptr);
    typeText("a");
    // This tick comes before the focus returns, so a final text of "a" instead of "aa" proves that
    // the first letter was dropped.
    tick();
    EXPECT_EQ(field->getText(), "");
    GUIManager::setKeyFocusWidget(field);
    typeText("a");
    tick();
    EXPECT_EQ(field->getText(), "a");
}

TEST_F(TextFieldTest, WithoutOverflowACharacterThatWouldNotFitIsRefused)
{
    TextField* field = focused("narrow");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->getAllowOverflow());
    EXPECT_EQ(field->getAlign(), 2);
    // The limit is inclusive: "abc" takes 18 of 22 pixels, and the full stop fills the rest
    // exactly. A refused letter does not block those after it.
    typeText("abcd.");
    tick();
    EXPECT_EQ(field->getText(), "abc.") << "d (to 24 pixels) refused, the full stop (to 22) taken";
    EXPECT_EQ(log, (QStringList{">a", "a>ab", "ab>abc", "abc>abc."}));
}

TEST_F(TextFieldTest, FieldWithoutAllowedCharactersStillTakesBackspaceAndReturn)
{
    TextField* field = focused("closed");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->getAllowOverflow()) << "only \"false\" turns the width limit on";
    EXPECT_TRUE(field->getCursor().isNull());
    // setText bypasses the filter and gives Backspace something to delete. The typed x is refused
    // even though the text already contains one.
    field->setText("xy");
    typeText("xa");
    type(Qt::Key_Backspace);
    type(Qt::Key_Return);
    tick();
    EXPECT_EQ(log, (QStringList{"xy>x", "return"}));
}

TEST_F(TextFieldTest, CursorBlinksAfterTheTextOnlyWithTheKeyFocus)
{
    TextField* field = focused("name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getColor(), (Float4{1, 0, 1, 1}));
    typeText("ab");
    // The text's squares at x 100 and 106, the cursor's at 112, all 4 wide, in magenta.
    const QRect text(100, 80, 10, 40);
    const QRect cursor(112, 80, 4, 40);
    QImage frame = tick(0.02f);
    // Two letters of 4 x 4 lit pixels each make 32; the cursor alone makes 16.
    EXPECT_EQ(litPixels(frame, text), 32);
    EXPECT_EQ(litPixels(frame, cursor), 16) << "shown after a key press";
    EXPECT_EQ(litPixels(frame, QRect(116, 80, 100, 40)), 0);
    EXPECT_EQ(litPixels(tick(0.5f), cursor), 0) << "hidden in the second half second";
    EXPECT_EQ(litPixels(tick(0.5f), cursor), 16) << "shown again after a whole second";
    EXPECT_EQ(litPixels(tick(0.5f), cursor), 0);
    // Shift adds no text. Without a restart the blink would stand at about 1.54 s, still in a
    // hidden half.
    type(Qt::Key_Shift);
    EXPECT_EQ(litPixels(tick(0.02f), cursor), 16) << "any key press restarts the blink";

    GUIManager::setKeyFocusWidget(nullptr);
    frame = tick(0.02f);
    EXPECT_EQ(litPixels(frame, cursor), 0) << "no cursor without the key focus";
    EXPECT_EQ(litPixels(frame, text), 32);
    int magenta = 0;
    // Column 101 crosses the first letter's square, which is 4 pixels high.
    for (int y = text.top(); y <= text.bottom(); ++y)
        magenta += rgbAt(frame, 101, y) == 0xFF00FFu;
    EXPECT_EQ(magenta, 4) << "the text in the field's colour";
}

TEST_F(TextFieldTest, CursorStandsByTheAlignment)
{
    // The field is 200 wide at (100, 100); "ab" is 12 wide. Right alignment puts the cursor at
    // the left end of the text, width - 12; an unknown alignment draws no text and the cursor at 0.
    const struct {
        int align;
        const char* text;
        // For centred "ab" the text starts at (200 - 12) / 2 = 94 and ends at 106, so the cursor
        // is at 206 on screen.
        int cursorX;
    } cases[] = {{0, "", 100}, {1, "", 300}, {2, "", 200}, {0, "ab", 112}, {2, "ab", 206}, {9, "ab", 100}};
    TextField* field = focused("name");
    ASSERT_NE(field, nullptr);
    for (const auto& c : cases) {
        field->setAlign(c.align);
        field->setText(c.text);
        const QRect cursor(c.cursorX, 80, 4, 40);
        GUIManager::setKeyFocusWidget(field);
        // Drawing with and without the focus and subtracting leaves the cursor's own pixels,
        // whatever text lies in the rectangle. A tick of 0 keeps the blink from moving on.
        const int shown = litPixels(tick(0.0f), cursor);
        GUIManager::setKeyFocusWidget(nullptr);
        EXPECT_EQ(shown - litPixels(tick(0.0f), cursor), 16) << c.align << " " << c.text;
    }

    // Right-aligned "ab" lies at 288..300: the cursor covers its first letter, not the right end.
    field->setAlign(1);
    field->setText("ab");
    GUIManager::setKeyFocusWidget(field);
    // This frame must be taken before the focus is cleared, since the last check compares it with
    // one drawn without a cursor. Equal counts mean the cursor at 288 lies exactly on the first
    // letter's square.
    const QImage focusedFrame = tick(0.0f);
    EXPECT_EQ(litPixels(focusedFrame, QRect(300, 80, 20, 40)), 0);
    GUIManager::setKeyFocusWidget(nullptr);
    EXPECT_EQ(litPixels(focusedFrame, QRect(280, 80, 20, 40)), litPixels(tick(0.0f), QRect(280, 80, 20, 40)));
}

} // namespace
