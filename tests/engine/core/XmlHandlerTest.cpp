/*
 * Checks XmlHandler in two roles: as a parser that reads a file from a pack, from disk or in
 * scrambled form and notifies a subclass of each element, and as a set of typed attribute readers
 * with defaults. The suite first builds one pack in memory and parses its case file, so the
 * attributes handed to the readers have passed through the real XML reader. The parsing tests use
 * a handler that records each notification together with the state it found. Those records fix the
 * order of calls, the state at the start of a parse, and how a parse ends on bad XML, a refusal or
 * too much nesting.
 */
#include "engine/core/XmlHandler.h"

#include "engine/core/Logger.h"
#include "engine/core/ScrambledFileDevice.h"
#include "CoreTestFiles.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the notifications it receives and the parse state each start finds.
class RecordingHandler : public XmlHandler
{
public:
    // The state is logged before it is overwritten, so an event shows the element started just
    // before it. endElement does not set it back: for big.xml the first item is logged as "start
    // item (big)" and the second as "start item (item)".
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override
    {
        events << QString("start %1 (%2)").arg(qName, state);
        EXPECT_TRUE(namespaceURI.isEmpty());
        EXPECT_TRUE(localName.isEmpty());
        // Elements without an id are filed under their name, and a later element with the same key
        // replaces the earlier one.
        attributes.insert(readString("id", attrs, false, qName), attrs);
        state = qName;
        // Returning false ends the parse. The event is already recorded by then, so the refused
        // element is the last one in the list.
        return qName != stopAt;
    }

    bool endElement(const QString&, const QString&, const QString& qName) override
    {
        events << "end " + qName;
        return true;
    }

    // These hand out the fields that parse fills in the base class, so that a test can look at
    // them from outside.
    QString currentFileName() const { return fileName; }
    bool currentFromPack() const { return fromPack; }
    bool currentScrambled() const { return scrambled; }

    QStringList events;
    QMap<QString, QXmlAttributes> attributes; // by id, else by element name
    // While it is not set it matches no element, and nothing is refused.
    QString stopAt;
};

// Texts that the attribute readers see, each as the attribute v of one element of a packed
// file; the reader's entity handling has run on them like on any content file.
const char* const attributeTexts[] = {
    "True", "FALSE", "yes", "1", " true", "",
    "  padded  ", "xyz", "-1", "2.5", " 2.5 ", "7",
    "rand(0.5, 1.5)", "rand(0.5,1.5)", "5", "rand(5)", "rand(1, 2, 3)", "RAND(1, 2)",
    "rand(1, 2) ", " rand(1, 2)", "rand(5, 2)", "rand(2, 8)", "rand(-1, 8)", "rand()", "rand(1,)",
    "(1, 2)", "(1, 2, 3)", "(1, x)", "( 1 , 2 )", " (1, 2)", "(1, 2, 3, 4)",
    "(255, 255, 255, -1)", "(-1, 2, 3)", "(1.5, 2, 3)",
    "a &amp; b &lt;c&gt; &quot;d&quot; &#233;"};

class XmlHandlerTest : public testing::Test
{
protected:
    // Runs once for the suite, so that the pack is built and the case file parsed a single time
    // and then shared by the tests, which only read them.
    static void SetUpTestSuite()
    {
        QByteArray cases = "<cases>\n";
        // The text goes into the attribute as it stands, so an entry in the list has to be valid
        // there already, with its own entities written out.
        for (const char* text : attributeTexts)
            cases += QByteArray("  <case v=\"") + text + "\" />\n";
        cases += "</cases>\n";
        s_pack.reset(new MountedPack({{"xml/cases.xml", cases},
                                      {"xml/big.xml", bigDocument()},
                                      {"xml/broken.xml", "<a><b id=\"one\"/><c id=\"two\" </a>"},
                                      {"xml/prefixed.xml", "<n:root xmlns:n=\"urn:x\"><n:leaf/></n:root>"},
                                      {"xml/empty.xml", ""}}));
        // A fatal check is not needed here: SetUp looks at the pack again and fails each test if
        // it is not mounted.
        if (!s_pack->isMounted())
            return;
        // Keep each case's attributes under the text it was written from.
        class CaseCollector : public XmlHandler
        {
        public:
            bool startElement(const QString&, const QString&, const QString& qName,
                              const QXmlAttributes& attrs) override
            {
                if (qName == "case")
                    all.append(attrs);
                return true;
            }
            QVector<QXmlAttributes> all;
        } collector;
        collector.parse("xml/cases.xml", true, false);
        s_attributes.clear();
        // The cases come back in the order they were written, so the index pairs each with its
        // text. The second bound keeps the index inside the list of texts.
        for (int i = 0; i < collector.all.size() && i < int(std::size(attributeTexts)); ++i)
            s_attributes.insert(attributeTexts[i], collector.all.at(i));
    }

    // Drops the pack when the suite ends; being static, it would otherwise last until the program
    // exits.
    static void TearDownTestSuite() { s_pack.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_pack->isMounted());
        // Also catches a text listed twice: the map would hold it once and come out shorter than
        // the list.
        ASSERT_EQ(s_attributes.size(), int(std::size(attributeTexts)));
    }

    // The attributes of the element whose v attribute was written as text.
    static const QXmlAttributes& with(const char* text)
    {
        // Static because the function returns a reference, which must stay valid after the call
        // even when the text is unknown.
        static const QXmlAttributes none;
        auto it = s_attributes.constFind(text);
        EXPECT_NE(it, s_attributes.constEnd()) << text;
        // Refers into the map without a copy. An unknown text fails the check above but still
        // gives an empty set of attributes, so the calling test can carry on.
        return it == s_attributes.constEnd() ? none : *it;
    }

    // A document of many elements with text beyond every read buffer, in UTF-8.
    static QByteArray bigDocument()
    {
        QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<big>\n";
        // The two special characters take two and three bytes in UTF-8, so the edge of a read
        // buffer can fall in the middle of a character. Both uses of %1 get the same number.
        for (int i = 0; i < 3000; ++i)
            doc += QString("  <item id=\"i%1\" text=\"caf\u00e9 \u2713 %1\" />\n").arg(i).toUtf8();
        return doc + "</big>\n";
    }

    static std::unique_ptr<MountedPack> s_pack;
    static QMap<QString, QXmlAttributes> s_attributes;
    // Used for its attribute readers alone and never asked to parse, which shows that they depend
    // on the attributes passed in and not on a parse in progress.
    XmlHandler reader;
};

std::unique_ptr<MountedPack> XmlHandlerTest::s_pack;
QMap<QString, QXmlAttributes> XmlHandlerTest::s_attributes;

TEST_F(XmlHandlerTest, ReadsStringsBoolsAndChars)
{
    // Strings are not trimmed. An empty attribute, by contrast, counts like a missing one and
    // gives the default.
    EXPECT_EQ(reader.readString("v", with("  padded  "), true, "d"), "  padded  ");
    EXPECT_EQ(reader.readString("v", with(""), true, "d"), "d");
    EXPECT_EQ(reader.readString("missing", with("7"), true, "d"), "d");
    // The key is the text as written in the file; the value read back has its entities already
    // replaced by the XML reader.
    EXPECT_EQ(reader.readString("v", with("a &amp; b &lt;c&gt; &quot;d&quot; &#233;"), false, "d"),
              QString::fromUtf8("a & b <c> \"d\" \u00e9"));

    EXPECT_TRUE(reader.readBool("v", with("True"), false, false));
    EXPECT_FALSE(reader.readBool("v", with("FALSE"), false, true));
    // Read with both defaults, because a single one could not tell a fallback from a word that was
    // really understood as true or false.
    for (const char* text : {"yes", "1", " true", ""}) {
        EXPECT_TRUE(reader.readBool("v", with(text), false, true)) << text;
        EXPECT_FALSE(reader.readBool("v", with(text), false, false)) << text;
    }
    EXPECT_TRUE(reader.readBool("missing", with("True"), false, true));

    EXPECT_EQ(reader.readChar("v", with("xyz"), false, 'd'), QChar('x'));
    EXPECT_EQ(reader.readChar("v", with(""), false, 'd'), QChar('d'));
    EXPECT_EQ(reader.readChar("missing", with("xyz"), false, 'd'), QChar('d'));
}

TEST_F(XmlHandlerTest, ReadsNumbers)
{
    EXPECT_EQ(reader.readUInt("v", with("7"), false, 3), 7u);
    // A minus sign gives the default and does not wrap to a large number. In the same way, 2.5 is
    // refused below and not cut to 2.
    EXPECT_EQ(reader.readUInt("v", with("-1"), false, 3), 3u);
    EXPECT_EQ(reader.readUInt("v", with("2.5"), false, 3), 3u);
    EXPECT_EQ(reader.readInt("v", with("-1"), false, 3), -1);
    EXPECT_EQ(reader.readInt("v", with("2.5"), false, 3), 3);
    EXPECT_EQ(reader.readInt("v", with(""), false, 3), 3);
    EXPECT_EQ(reader.readInt("missing", with("7"), false, 3), 3);
    // Spaces around a number are accepted, unlike those around a boolean such as " true".
    EXPECT_FLOAT_EQ(reader.readFloat("v", with(" 2.5 "), false, 9.0f), 2.5f);
    EXPECT_FLOAT_EQ(reader.readFloat("v", with("xyz"), false, 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(reader.readFloat("v", with(""), false, 9.0f), 9.0f);
}

TEST_F(XmlHandlerTest, ReadsOnlyTheRandForm)
{
    // Negative values that occur in none of the texts, so a fallback is easy to tell from a parsed
    // range.
    const FloatRange fallback{-7.0f, -8.0f};
    for (const char* text : {"rand(0.5, 1.5)", "rand(0.5,1.5)"})
        EXPECT_EQ(reader.readFloatRange("v", with(text), false, fallback), (FloatRange{0.5f, 1.5f})) << text;
    EXPECT_EQ(reader.readFloatRange("v", with("rand(5, 2)"), false, fallback), (FloatRange{5.0f, 2.0f}));
    // The form has to fill the attribute exactly: two numbers, a lower-case rand and no space
    // outside it. A single number is not taken as a range with equal ends.
    for (const char* text : {"5", "rand(5)", "rand(1, 2, 3)", "RAND(1, 2)", "rand(1, 2) ",
                             " rand(1, 2)", "rand()", "rand(1,)", "(1, 2)", ""})
        EXPECT_EQ(reader.readFloatRange("v", with(text), false, fallback), fallback) << text;

    const UIntRange uintFallback{4, 9};
    EXPECT_EQ(reader.readUIntRange("v", with("rand(2, 8)"), false, uintFallback), (UIntRange{2, 8}));
    // One unsuitable bound refuses the pair: in "rand(-1, 8)" the 8 is fine, yet the result is (4,
    // 9) and not (4, 8).
    for (const char* text : {"rand(-1, 8)", "rand(0.5, 1.5)", "7"})
        EXPECT_EQ(reader.readUIntRange("v", with(text), false, uintFallback), uintFallback) << text;
    EXPECT_EQ(reader.readUIntRange("missing", with("rand(2, 8)"), false, uintFallback), uintFallback);
}

TEST_F(XmlHandlerTest, ReadsTuplesOfTheirOwnArityOnly)
{
    const Float2 f2{9, 9};
    EXPECT_EQ(reader.readFloat2("v", with("(1, 2)"), false, f2), (Float2{1, 2}));
    EXPECT_EQ(reader.readFloat2("v", with("( 1 , 2 )"), false, f2), (Float2{1, 2}));
    // A tuple of three is not shortened to fit two, and a bad second component does not let the
    // first one through.
    for (const char* text : {"(1, 2, 3)", "(1, x)", " (1, 2)", "", "rand(5, 2)"})
        EXPECT_EQ(reader.readFloat2("v", with(text), false, f2), f2) << text;
    EXPECT_EQ(reader.readFloat2("missing", with("(1, 2)"), false, f2), f2);

    EXPECT_EQ(reader.readInt2("v", with("(1, 2)"), false, Int2{9, 9}), (Int2{1, 2}));
    EXPECT_EQ(reader.readUInt2("v", with("(1, x)"), false, UInt2{9, 9}), (UInt2{9, 9}));
    EXPECT_EQ(reader.readFloat3("v", with("(1.5, 2, 3)"), false, Float3{}), (Float3{1.5f, 2, 3}));
    EXPECT_EQ(reader.readInt3("v", with("(-1, 2, 3)"), false, Int3{}), (Int3{-1, 2, 3}));
    // The same text is a good Float3 two lines up, but a single fraction refuses it for ints.
    EXPECT_EQ(reader.readInt3("v", with("(1.5, 2, 3)"), false, Int3{7, 7, 7}), (Int3{7, 7, 7}));
    EXPECT_EQ(reader.readUInt3("v", with("(-1, 2, 3)"), false, UInt3{7, 7, 7}), (UInt3{7, 7, 7}));
    EXPECT_EQ(reader.readUInt3("v", with("(1, 2, 3)"), false, UInt3{}), (UInt3{1, 2, 3}));
    EXPECT_EQ(reader.readFloat4("v", with("(1, 2, 3, 4)"), false, Float4{}), (Float4{1, 2, 3, 4}));
    EXPECT_EQ(reader.readInt4("v", with("(1, 2, 3, 4)"), false, Int4{}), (Int4{1, 2, 3, 4}));
    // A signed fourth component is refused; it must not become 4294967295.
    EXPECT_EQ(reader.readUInt4("v", with("(255, 255, 255, -1)"), false, UInt4{1, 1, 1, 1}),
              (UInt4{1, 1, 1, 1}));
    EXPECT_EQ(reader.readFloat4("v", with("(1, 2, 3)"), false, Float4{5, 5, 5, 5}), (Float4{5, 5, 5, 5}));
}

TEST_F(XmlHandlerTest, ParsesAWholePackFileInOrder)
{
    RecordingHandler handler;
    ASSERT_TRUE(handler.parse("xml/big.xml", true, false));
    // One start and one end for the root and for each of the 3000 items: 6002 events. An element
    // that closes itself gets both.
    ASSERT_EQ(handler.events.size(), 2 + 2 * 3000);
    EXPECT_EQ(handler.events.first(), "start big (top)");
    EXPECT_EQ(handler.events.last(), "end big");
    for (int i = 0; i < 3000; ++i) {
        const QString id = QString("i%1").arg(i);
        // Fatal, so that one lost item stops the loop instead of failing up to 3000 times.
        ASSERT_TRUE(handler.attributes.contains(id)) << i;
        // Compares the whole text, so a character damaged between two reads would show up here.
        EXPECT_EQ(handler.readString("text", handler.attributes.value(id), false, QString()),
                  QString("caf\u00e9 \u2713 %1").arg(i));
    }
    EXPECT_EQ(handler.currentFileName(), "xml/big.xml");
    EXPECT_TRUE(handler.currentFromPack());
    EXPECT_FALSE(handler.currentScrambled());
}

TEST_F(XmlHandlerTest, PackWinsOverScrambled)
{
    RecordingHandler handler;
    // Both flags are set, but the packed file holds plain XML. Trying to unscramble it would fail,
    // so the parse succeeds only if the pack flag decides.
    EXPECT_TRUE(handler.parse("xml/cases.xml", true, true));
    EXPECT_EQ(handler.events.first(), "start cases (top)");
    // The flag is kept as it was passed, although it had no effect on how this file was read.
    EXPECT_TRUE(handler.currentScrambled());
}

TEST_F(XmlHandlerTest, ReadsPlainAndScrambledFiles)
{
    QTemporaryDir dir;
    const QByteArray doc = "<doc><entry id=\"x\" value=\"caf\xc3\xa9\"/></doc>";
    const QString plain = dir.filePath("plain.xml");
    {
        // The block ends the file's life and so closes it, which writes out what is still buffered
        // before the file is read below.
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(doc);
    }
    const QString scrambled = dir.filePath("scrambled.xml");
    {
        ScrambledFileDevice device(scrambled);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        device.write(doc);
    }
    // The two files hold the same document, so the same events and the same accented value must
    // come from both.
    for (const auto& [name, isScrambled] : {std::pair{plain, false}, std::pair{scrambled, true}}) {
        RecordingHandler handler;
        ASSERT_TRUE(handler.parse(name, false, isScrambled)) << name.toStdString();
        EXPECT_EQ(handler.events, (QStringList{"start doc (top)", "start entry (doc)", "end entry", "end doc"}));
        EXPECT_EQ(handler.readString("value", handler.attributes.value("x"), false, QString()),
                  QString::fromUtf8("caf\u00e9"));
    }
    // Read the other way round, each file is garbage.
    RecordingHandler wrongWay;
    // The scrambled bytes are not XML, so the parse has to report failure and must not pass them
    // off as a document.
    EXPECT_FALSE(wrongWay.parse(scrambled, false, false));
}

TEST_F(XmlHandlerTest, MissingFilesGiveFalseWithoutNotifications)
{
    QTemporaryDir dir;
    // A packed file that exists but is empty stands beside the missing ones: it has no root
    // element, so it too gives false and no events.
    const struct
    {
        QString name;
        bool fromPack;
        bool scrambled;
    } cases[] = {{dir.filePath("missing.xml"), false, false},
                 {dir.filePath("missing.xml"), false, true},
                 {"xml/missing.xml", true, false},
                 {"xml/empty.xml", true, false}};
    for (const auto& c : cases) {
        RecordingHandler handler;
        EXPECT_FALSE(handler.parse(c.name, c.fromPack, c.scrambled)) << c.name.toStdString();
        EXPECT_TRUE(handler.events.isEmpty()) << c.name.toStdString();
    }
}

TEST_F(XmlHandlerTest, StopsAtMalformedXmlOrARefusingNotification)
{
    RecordingHandler broken;
    EXPECT_FALSE(broken.parse("xml/broken.xml", true, false));
    // The tag of c is never finished, so c does not start at all. What came before has been
    // notified already, which is why b is complete and a has a start without an end.
    EXPECT_EQ(broken.events, (QStringList{"start a (top)", "start b (a)", "end b"}));

    RecordingHandler refusing;
    refusing.stopAt = "item";
    EXPECT_FALSE(refusing.parse("xml/big.xml", true, false));
    // The refused item gets no end event, and neither does the big element around it.
    EXPECT_EQ(refusing.events, (QStringList{"start big (top)", "start item (big)"}));
}

TEST_F(XmlHandlerTest, EveryParseStartsInStateTop)
{
    RecordingHandler handler;
    ASSERT_TRUE(handler.parse("xml/prefixed.xml", true, false));
    // The same handler is used again. The first parse leaves n:leaf in its state, so the second
    // root is logged with "top" only because parse sets the state anew.
    ASSERT_TRUE(handler.parse("xml/prefixed.xml", true, false));
    // Namespace processing is off: prefixed names arrive whole, as qName.
    EXPECT_EQ(handler.events, (QStringList{"start n:root (top)", "start n:leaf (n:root)",
                                           "end n:leaf", "end n:root", "start n:root (top)",
                                           "start n:leaf (n:root)", "end n:leaf", "end n:root"}));
}

// A handler may parse another file with a fresh handler from inside a notification.
TEST_F(XmlHandlerTest, NestedParseFromANotification)
{
    // Starts a second parse while its own is halfway through, and notes what both of them saw.
    class Outer : public XmlHandler
    {
    public:
        bool startElement(const QString&, const QString&, const QString& qName,
                          const QXmlAttributes&) override
        {
            if (qName == "n:leaf") {
                // A separate handler, because parse overwrites the state and the file name, which
                // this one still needs for the rest of its own document.
                RecordingHandler inner;
                // Passes on its own source, so the inner file is looked up in the pack as the
                // outer one was.
                innerResult = inner.parse("xml/broken.xml", fromPack, false);
                innerEvents = inner.events.size();
            }
            seen << qName;
            return true;
        }
        QStringList seen;
        // Starts as true, so that finding it false proves the inner parse ran and failed.
        bool innerResult = true;
        int innerEvents = 0;
    } outer;
    // The inner file is malformed, but its failure stays in the inner result and the outer
    // document is read to its end.
    EXPECT_TRUE(outer.parse("xml/prefixed.xml", true, false));
    EXPECT_EQ(outer.seen, (QStringList{"n:root", "n:leaf"}));
    EXPECT_FALSE(outer.innerResult);
    // The start of a, then the start and the end of b, before the unfinished tag.
    EXPECT_EQ(outer.innerEvents, 3);
}

// A document nested far deeper than any content is refused as a parse error, from a plain and
// from a scrambled file, before the reader's own recursion runs out of stack; a document at the
// limit and a valid file read afterwards are read whole.
TEST_F(XmlHandlerTest, RefusesDocumentsNestedBeyondTheDepthLimit)
{
    // Every element is closed properly, so depth is the only thing that can get the document
    // refused.
    const auto nested = [](int depth) {
        return "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(depth)
            + QByteArray("</a>").repeated(depth);
    };
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, bool scrambled, const QByteArray& doc) {
        const QString path = dir.filePath(name);
        // The two branches have different pointer types; the cast gives them a common one, to
        // which the QFile pointer then converts.
        std::unique_ptr<QIODevice> device(scrambled ? static_cast<QIODevice*>(new ScrambledFileDevice(path))
                                                    : new QFile(path));
        // Opens first and writes only if that worked. It cannot be a fatal check, since those
        // return without a value and this lambda has to return the path. The device is closed when
        // the lambda ends, before anyone reads the file.
        EXPECT_TRUE(device->open(QIODevice::WriteOnly) && device->write(doc) == doc.size()) << name.toStdString();
        return path;
    };
    ASSERT_TRUE(Logger::open(QString(), false));
    QStringList logged;
    // Collects lines by reference, so the list can be cleared before each parse and then holds the
    // lines of that parse alone.
    QObject::connect(Logger::instance(), &Logger::logMessage,
                     [&logged](const QString& line) { logged << line; });

    // The last allowed depth, the first refused one, and one far beyond it that shows the refusal
    // does not depend on being close to the limit.
    const struct
    {
        int depth;
        bool read;
    } cases[] = {{XmlHandler::MaxElementDepth, true}, {XmlHandler::MaxElementDepth + 1, false}, {100000, false}};
    for (const auto& c : cases) {
        for (bool scrambled : {false, true}) {
            const QString name = QString("depth%1%2.xml").arg(c.depth).arg(scrambled ? "s" : "");
            const QString path = write(name, scrambled, nested(c.depth));
            logged.clear();
            RecordingHandler handler;
            EXPECT_EQ(handler.parse(path, false, scrambled), c.read) << name.toStdString();
            const int starts = int(handler.events.filter(QRegularExpression("^start ")).size());
            // The handler is told of elements up to the limit and not of the one that passes it:
            // at limit + 1 the count is still the limit, and just as many are seen at 100000.
            EXPECT_EQ(starts, std::min(c.depth, XmlHandler::MaxElementDepth)) << name.toStdString();
            if (c.read) {
                EXPECT_TRUE(logged.isEmpty()) << name.toStdString();
            } else {
                // Fatal because the checks below take the first line, which must exist. A refused
                // document is reported once, not once for each open element.
                ASSERT_EQ(logged.size(), 1) << name.toStdString();
                EXPECT_TRUE(logged.first().startsWith("[Error] ")) << logged.first().toStdString();
                EXPECT_TRUE(logged.first().contains(path)) << logged.first().toStdString();
            }
        }
    }
    Logger::close();

    // Read after the refused documents, to show that the depth count does not carry over from one
    // parse to the next.
    RecordingHandler valid;
    EXPECT_TRUE(valid.parse("xml/prefixed.xml", true, false));
    EXPECT_EQ(valid.events.size(), 4);
}

} // namespace
