// What the pack writes to a terminal goes there as one line of plain text: control characters,
// surrogates without a pair and characters that reorder a line are escaped, the line is cut to
// its length, and a terminal whose locale is not UTF-8 is given ASCII.
#include "engine/core/TerminalText.h"

#include <QTextCodec>
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    QString text;
    QString line;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const QChar loneHigh(0xd83d);
const QString pileOfPoo = QString::fromUtf8("\xf0\x9f\x92\xa9");

const Case cases[] = {
    {"PlainText", "sprite \"a\": file", "sprite \"a\": file"},
    {"ABackslash", "a\\nb", "a\\\\nb"},
    {"TabLineFeedAndReturn", "a\tb\nostrel: forged\rc", "a\\tb\\nostrel: forged\\rc"},
    {"EscapeSequences", "\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
    {"NulAndDel", QString("a") + QChar(0) + "b\x7f", "a\\x00b\\x7f"},
    {"C1Controls", QString(QChar(0x9b)) + "31m" + QChar(0x85), "\\x9b31m\\x85"},
    {"LatinLettersStay", QString::fromUtf8("caf\xc3\xa9 \xc2\xa0"),
     QString::fromUtf8("caf\xc3\xa9 \xc2\xa0")},
    {"LineSeparatorsAndBidiOverrides",
     QString("a") + QChar(0x2028) + QChar(0x202e) + "b" + QChar(0x2066),
     "a\\u2028\\u202eb\\u2066"},
    {"ASurrogatePairStays", "x" + pileOfPoo, "x" + pileOfPoo},
    {"ALoneSurrogate", QString("a") + loneHigh + "b", "a\\ud83db"},
    {"ALoneSurrogateAtTheEnd", QString("a") + loneHigh, "a\\ud83d"},
};

class TerminalTextTest : public testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(TerminalTextTest, EscapesWhatATerminalWouldObey)
{
    EXPECT_EQ(oneLine(GetParam().text, 510), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Texts, TerminalTextTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(TerminalLineLengthTest, ALongTextIsCutWithoutSplittingAnEscapeOrAPair)
{
    EXPECT_EQ(oneLine(QString(10, 'a'), 10), QString(10, 'a'));
    EXPECT_EQ(oneLine(QString(11, 'a'), 10), "aaaaaaa...");
    // "\x1b" would reach past the seven characters before the mark.
    EXPECT_EQ(oneLine("aaaaa\x1b" "bbbbbbb", 10), "aaaaa...");
    EXPECT_EQ(oneLine("aaaaaa" + pileOfPoo + "bbbb", 10), "aaaaaa...");
    // An escape that ends the text exactly at the length stays whole.
    EXPECT_EQ(oneLine("aaaaaa\x1b", 10), "aaaaaa\\x1b");
}

TEST(TerminalLineLengthTest, AHugeTextGivesALineOfItsLength)
{
    const QString huge(50 * 1000 * 1000, QChar(0x1b));
    const QString line = oneLine(huge, 510);
    EXPECT_EQ(line.size(), 507);
    EXPECT_TRUE(line.startsWith("\\x1b\\x1b"));
    EXPECT_TRUE(line.endsWith("\\x1b..."));
}

TEST(TerminalBytesTest, AUtf8LocaleGetsUtf8AndAnyOtherAscii)
{
    QTextCodec* before = QTextCodec::codecForLocale();
    const QString line = QString::fromUtf8("caf\xc3\xa9 ") + pileOfPoo + " \\x1b";
    QTextCodec::setCodecForLocale(QTextCodec::codecForMib(106));
    EXPECT_EQ(terminalBytes(line), line.toUtf8());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    EXPECT_EQ(terminalBytes(line), QByteArray("caf\\u00e9 \\U0001f4a9 \\x1b"));
    QTextCodec::setCodecForLocale(before);
}
