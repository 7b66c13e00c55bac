/*
 * Tests of an XML writer that compare its output byte for byte and read its values back. Most
 * tests hand a function of writer calls to the fixture, which opens a file in a temporary folder,
 * runs the calls, closes it and returns the text, undoing the scrambling where it was used. The
 * round-trip tests instead parse the file with a small handler that gathers attribute values into
 * a map. The order is open, write, close: open starts the root element doc, and close ends it and
 * reports whether the file was written.
 */
#include "engine/core/XmlWriter.h"

#include "engine/core/ScrambledFileDevice.h"
#include "engine/core/XmlHandler.h"
#include "CoreTestFiles.h"

#include <QFile>
#include <QMap>
#include <QVector>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

// Collects every attribute value by element and attribute name ("player/name").
class AttributeCollector : public XmlHandler
{
public:
    bool startElement(const QString&, const QString&, const QString& qName,
                      const QXmlAttributes& attrs) override
    {
        // Values go through readString of the reading base, so a round trip covers its conversion
        // as well as the writer's escaping.
        for (int i = 0; i < attrs.count(); ++i)
            values.insert(qName + "/" + attrs.qName(i), readString(attrs.qName(i), attrs, false, QString()));
        // Returning true lets the parser go on to the next element.
        return true;
    }
    QMap<QString, QString> values;
};

class XmlWriterTest : public TemporaryFolderTest
{
protected:
    static QByteArray unscrambled(const QString& path)
    {
        ScrambledFileDevice device(path);
        // The marker keeps a file that could not be opened apart from one that is empty, and it
        // matches no expected text.
        return device.open(QIODevice::ReadOnly) ? device.readAll() : QByteArray("<unreadable>");
    }

    // Writes a file through a writer opened on it; the calls come from write.
    static QByteArray written(const QString& path, bool scrambled, const std::function<void(XmlWriter&)>& write)
    {
        XmlWriter writer(path, scrambled);
        // A failed open or close is recorded without stopping, because the ASSERT macros cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(writer.open());
        write(writer);
        EXPECT_TRUE(writer.close());
        return scrambled ? unscrambled(path) : storedBytes(path);
    }
};

// Neither starts nor ends the root, which open and close do. It covers both shapes of an element:
// options and level have no children and end in "/>", while player has a child and needs an end
// tag of its own.
void workedExample(XmlWriter& writer)
{
    writer.startElement("options");
    writer.writeAttribute("language", QString("english"));
    writer.writeFloatAttribute("music_volume", 0.5f);
    writer.endElement();
    writer.startElement("player");
    writer.writeAttribute("current_level_id", QString("level_1_1"));
    writer.startElement("level");
    writer.writeAttribute("id", QString("level_1_1"));
    writer.endElement();
    writer.endElement();
}

// A start tag has a blank before its ">" or "/>" even without attributes, and each nesting level
// indents by two blanks.
const QByteArray workedExampleText = declaration +
    "<doc >\n"
    "  <options language=\"english\" music_volume=\"0.5\" />\n"
    "  <player current_level_id=\"level_1_1\" >\n"
    "    <level id=\"level_1_1\" />\n"
    "  </player>\n"
    "</doc>\n";

TEST_F(XmlWriterTest, WorkedExampleByteForByte)
{
    EXPECT_EQ(written(path("plain.xml"), false, workedExample), workedExampleText);

    // Scrambled: the same text, each byte raised by its position modulo 256.
    EXPECT_EQ(written(path("prof"), true, workedExample), workedExampleText);
    const QByteArray bytes = storedBytes(path("prof"));
    // The sizes must agree before the loop indexes both arrays with the same k.
    ASSERT_EQ(bytes.size(), workedExampleText.size());
    // The sum is an int, and the cast to quint8 wraps it. The "y" of the closing player tag stands
    // at position 176: 121 + 176 = 297, stored as 41.
    for (int k = 0; k < bytes.size(); ++k)
        ASSERT_EQ(quint8(bytes[k]), quint8(workedExampleText[k] + k)) << k;
    // Position 0 adds nothing, so a scrambled file still begins with "<"; the next byte, "?" (63),
    // is stored as "@" (64).
    EXPECT_EQ(bytes[0], '<');
    EXPECT_EQ(bytes[1], char('?' + 1));
}

// The root's start tag stays unfinished until something follows it, so with no calls in between it
// closes as "<doc />".
TEST_F(XmlWriterTest, OpenThenCloseWritesAnEmptyRoot)
{
    EXPECT_EQ(written(path("empty.xml"), false, [](XmlWriter&) {}), declaration + "<doc />\n");
}

TEST_F(XmlWriterTest, WritesEachAttributeKind)
{
    const QByteArray text = written(path("kinds.xml"), false, [](XmlWriter& w) {
        w.startElement("x");
        w.endElement();
        w.startElement("values");
        // A null string still writes the attribute, with an empty value.
        w.writeAttribute("empty", QString());
        // A plain char string is taken as Latin-1: the single byte E9 comes out as the UTF-8 pair
        // C3 A9.
        w.writeAttribute("latin", "caf\xe9");
        w.writeIntAttribute("int", -3);
        // The largest 32-bit unsigned value would come out as -1 if it passed through a signed
        // int.
        w.writeUIntAttribute("uint", 4294967295u);
        w.writeBoolAttribute("yes", true);
        w.writeBoolAttribute("no", false);
        w.writeFloatAttribute("one", 1.0f);
        // Floats are written with six significant digits, which hides that 0.1f is not exact and
        // drops trailing zeros. It also loses precision: 1234567 becomes 1.23457e+06.
        w.writeFloatAttribute("tenth", 0.1f);
        w.writeFloatAttribute("hundred", 100.0f);
        w.writeFloatAttribute("quarter", 2.25f);
        w.writeFloatAttribute("long", 1234567.0f);
        w.endElement();
        // The end of an element already wrote its line break, so this one leaves an empty line
        // before the root's end tag.
        w.writeNewline();
    });
    EXPECT_EQ(text, declaration + "<doc >\n  <x />\n"
                    "  <values empty=\"\" latin=\"caf\xc3\xa9\" int=\"-3\" uint=\"4294967295\" yes=\"true\" "
                    "no=\"false\" one=\"1\" tenth=\"0.1\" hundred=\"100\" quarter=\"2.25\" long=\"1.23457e+06\" />\n"
                    "\n</doc>\n");
}

// Once the root is ended by hand, a later element lands after it without indentation, and close
// adds no second end tag. The surplus endElement must not disturb the depth, or the indentation of
// y would be wrong.
TEST_F(XmlWriterTest, ExtraEndElementWritesNothing)
{
    const QByteArray text = written(path("extra.xml"), false, [](XmlWriter& w) {
        w.startElement("x");
        w.endElement();
        w.endElement(); // ends the root
        w.endElement(); // nothing open any more
        w.startElement("y");
        w.endElement();
    });
    EXPECT_EQ(text, declaration + "<doc >\n  <x />\n</doc>\n<y />\n");
}

TEST_F(XmlWriterTest, CallsBeforeOpenAndAfterCloseWriteNothing)
{
    const QString file = path("calls.xml");
    XmlWriter writer(file, false);
    writer.startElement("early");
    writer.writeAttribute("a", QString("b"));
    writer.writeNewline();
    writer.endElement();
    // Constructing the writer and calling it before open creates no file.
    EXPECT_FALSE(QFile::exists(file));
    // Closing an unopened writer fails but does not use it up: the open that follows succeeds.
    EXPECT_FALSE(writer.close());
    ASSERT_TRUE(writer.open());
    EXPECT_TRUE(writer.close());
    writer.startElement("late");
    writer.writeIntAttribute("a", 1);
    writer.endElement();
    EXPECT_FALSE(writer.close());
    // A writer serves for one file only once: opening it again after close fails and leaves the
    // finished text untouched.
    EXPECT_FALSE(writer.open());
    EXPECT_EQ(storedBytes(file), declaration + "<doc />\n");
}

// Values holding XML's special characters come back unchanged through the reading base, from a
// plain and from a scrambled file; plain names stay as they are.
TEST_F(XmlWriterTest, EscapedValuesReadBackIdentical)
{
    // The second value needs character references, since a parser turns a raw tab or line break in
    // an attribute into a blank. The third already looks escaped, so its ampersands must be
    // escaped again to come back as typed.
    const QString values[] = {"A\"B & <C>", "tab\tline\nreturn\r del\x7f", "&amp; &#60; ]]>",
                              QString::fromUtf8("caf\u00e9 \u2713 \U0001F600"), "'single'",
                              "  blanks  "};
    for (bool scrambled : {false, true}) {
        const QString file = path(scrambled ? "prof" : "names.xml");
        {
            // The writer's block ends before the file is parsed, so reading starts on a closed
            // file.
            XmlWriter writer(file, scrambled);
            ASSERT_TRUE(writer.open());
            for (int i = 0; i < int(std::size(values)); ++i) {
                writer.startElement(QString("player%1").arg(i));
                writer.writeAttribute("name", values[i]);
                writer.endElement();
            }
            ASSERT_TRUE(writer.close());
        }
        AttributeCollector reader;
        // The last argument must match how the file was written, otherwise the parser would see
        // scrambled bytes.
        ASSERT_TRUE(reader.parse(file, false, scrambled)) << scrambled;
        for (int i = 0; i < int(std::size(values)); ++i)
            EXPECT_EQ(reader.values.value(QString("player%1/name").arg(i)), values[i]) << i << " " << scrambled;
    }
    // A round trip alone would accept any valid escaping; this pins the exact forms, such as
    // "&#9;" for a tab.
    const QByteArray text = written(path("escaped.xml"), false, [](XmlWriter& w) {
        w.startElement("player");
        w.writeAttribute("name", QString("A\"B & <C>\t"));
        w.endElement();
    });
    EXPECT_EQ(text, declaration + "<doc >\n  <player name=\"A&quot;B &amp; &lt;C&gt;&#9;\" />\n</doc>\n");
}

TEST_F(XmlWriterTest, OpenFailsWhenTheFileCannotBeMade)
{
    for (bool scrambled : {false, true}) {
        // The writer does not create missing folders, and calls after the failed open are
        // harmless.
        const QString file = path("no/such/folder/prof");
        XmlWriter writer(file, scrambled);
        EXPECT_FALSE(writer.open()) << scrambled;
        writer.startElement("x");
        EXPECT_FALSE(writer.close()) << scrambled;
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(XmlWriterTest, CloseReportsLostBytes)
{
    for (bool scrambled : {false, true}) {
        // On Linux this device opens normally but fails each write as if the disk were full, so
        // the loss has to surface in the result of close.
        XmlWriter writer("/dev/full", scrambled);
        ASSERT_TRUE(writer.open()) << scrambled;
        writer.startElement("x");
        EXPECT_FALSE(writer.close()) << scrambled;
    }
}

// Every awkward value reads back through the reading base, from a plain and from a scrambled
// file: the characters that XML 1.0 forbids come back as U+FFFD, everything else unchanged.
TEST_F(XmlWriterTest, EveryValueReadsBackWithForbiddenCharactersReplaced)
{
    const QChar replacement(0xfffd);
    QVector<std::pair<QString, QString>> cases; // written, read back
    // Of the 32 control characters, tab, line feed and carriage return survive. Building the
    // strings from QChar keeps U+0000 inside them, where a C string would end.
    for (ushort u = 0; u < 0x20; ++u) {
        const bool allowed = u == '\t' || u == '\n' || u == '\r';
        cases.append({QString("a") + QChar(u) + "b", QString("a") + (allowed ? QChar(u) : replacement) + "b"});
    }
    const QString emoji = QString::fromUtf8("\U0001F600");
    const QString highest = QString::fromUcs4(U"\U0010FFFF");
    // The two UTF-16 halves of the emoji above. Side by side in this order they form one
    // character; alone or reversed, each half is replaced by itself.
    const QChar high(0xd83d), low(0xde00);
    // High, high, low tests the pairing: the first half has no partner and becomes U+FFFD, while
    // the second still joins the third into the emoji.
    cases += {
        {QString("x") + QChar(0xfffe) + QChar(0xffff) + "y", QString("x") + replacement + replacement + "y"},
        {QString(high), QString(replacement)},
        {QString(low), QString(replacement)},
        {QString("a") + high + "b" + low + "c", QString("a") + replacement + "b" + replacement + "c"},
        {QString(low) + high, QString(replacement) + replacement},
        {QString(high) + high + low, QString(replacement) + emoji},
        {emoji + highest + emoji, emoji + highest + emoji},
        {"& < > \" ' \x7f", "& < > \" ' \x7f"},
        {QString::fromUtf8("caf\u00e9 \u2713 \u65e5\u672c \ufffd \ue000"),
         QString::fromUtf8("caf\u00e9 \u2713 \u65e5\u672c \ufffd \ue000")},
    };
    for (bool scrambled : {false, true}) {
        const QString file = path(scrambled ? "awkward.prof" : "awkward.xml");
        {
            XmlWriter writer(file, scrambled);
            ASSERT_TRUE(writer.open());
            for (int i = 0; i < cases.size(); ++i) {
                writer.startElement(QString("value%1").arg(i));
                writer.writeAttribute("v", cases[i].first);
                writer.endElement();
            }
            ASSERT_TRUE(writer.close());
        }
        AttributeCollector reader;
        ASSERT_TRUE(reader.parse(file, false, scrambled)) << scrambled;
        // One entry per case, 41 in all, shows that no element was lost or merged before the
        // values are compared.
        ASSERT_EQ(reader.values.size(), cases.size()) << scrambled;
        for (int i = 0; i < cases.size(); ++i)
            EXPECT_EQ(reader.values.value(QString("value%1/v").arg(i)), cases[i].second) << i << " " << scrambled;
    }
}

} // namespace
