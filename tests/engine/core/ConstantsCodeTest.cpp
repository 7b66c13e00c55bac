/*
 * Checks the C++ text that Settings generates from its constants: a header of macros and a source
 * that registers the run-time constants at start-up. Most tests fill a Settings, let generate()
 * run writeCode into memory and compare the text, in the normal mode or the static-only one, where
 * the macros hold plain literals. Others hand in devices that refuse writes, to see the failure
 * reported. The GenerateCodeTest fixture runs generateCode, which writes real files into the
 * current directory.
 */
#include "engine/core/Constant.h"
#include "engine/core/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The two generated texts of a store, written into memory.
struct Code
{
    QByteArray header;
    QByteArray source;
    bool written = false;
};

Code generate(const Settings& settings, bool staticOnly)
{
    Code code;
    // The buffers write straight into the byte arrays of code, so the texts are in place when it
    // is returned.
    QBuffer header(&code.header);
    QBuffer source(&code.source);
    header.open(QIODevice::WriteOnly);
    source.open(QIODevice::WriteOnly);
    code.written = settings.writeCode(&header, &source, staticOnly);
    return code;
}

// A store of every kind of constant: run-time and static, with quotes and backslashes.
void fillSample(Settings& settings)
{
    settings.setConstant(new Constant("config_static_constants", Constant::TYPE_BOOLEAN, "false", false));
    settings.setConstant(new Constant("survey_count", Constant::TYPE_INT, "3", false));
    settings.setConstant(new Constant("i18n_quote", Constant::TYPE_STRING, "say \"hi\"", false));
    settings.setConstant(new Constant("speed", Constant::TYPE_FLOAT, "2", true));
    settings.setConstant(new Constant("window_caption", Constant::TYPE_STRING, "A \"B\" C:\\d", true));
}

TEST(ConstantsCodeTest, WritesRunTimeAndStaticConstants)
{
    Settings settings;
    fillSample(settings);
    const Code code = generate(settings, false);
    EXPECT_TRUE(code.written);
    // The macros stand in order of name, not of insertion. Run-time constants become calls of the
    // getter for their type and static ones become literals; config_static_constants is a literal
    // although it was not added as static.
    EXPECT_EQ(code.header.toStdString(), R"(#ifndef _CONSTANTS_H_
#define _CONSTANTS_H_
#include <Tessik.h>

extern Settings *settings;

Settings* settings_init();

#define  CONFIG_STATIC_CONSTANTS  (false)
#define  I18N_QUOTE  (settings->getString("i18n_quote"))
#define  SPEED  (2.0f)
#define  SURVEY_COUNT  (settings->getInt("survey_count"))
#define  WINDOW_CAPTION  (QString("A \"B\" C:\\d"))

void settings_delete();


#endif // _CONSTANTS_H_
)");
    // Just the two constants read at run time are registered. The static ones and
    // config_static_constants live in the header alone.
    EXPECT_EQ(code.source.toStdString(), R"(#include "constants.h"

void settings_init0(Settings *settings) {

  if(settings == NULL)
    return;

  settings->setConstant(new Constant("i18n_quote", Constant::TYPE_STRING, "say \"hi\"", false));
  settings->setConstant(new Constant("survey_count", Constant::TYPE_INT, "3", false));
}  // settings_init0()

Settings *settings = NULL;

Settings* settings_init() {

  settings = new Settings();

  if(settings == NULL)
    return NULL;

  settings_init0(settings);
  return settings;
}  // settings_init()

void settings_delete() {

  if(settings)
    delete settings;

}  // settings_delete()

)");
}

TEST(ConstantsCodeTest, StaticOnlyModeWritesLiteralsAndNoRegistration)
{
    Settings settings;
    fillSample(settings);
    const Code code = generate(settings, true);
    EXPECT_TRUE(code.written);
    // The same constant is a getter call in the normal mode; here its value is fixed when the
    // header is compiled.
    EXPECT_TRUE(code.header.contains("#define  SURVEY_COUNT  (3)\n"));
    EXPECT_TRUE(code.header.contains("#define  I18N_QUOTE  (QString(\"say \\\"hi\\\"\"))\n"));
    EXPECT_FALSE(code.header.contains("settings->"));
    // No macro refers to the store in this mode, so the source creates none and settings_init
    // returns NULL.
    EXPECT_EQ(code.source.toStdString(), R"(#include "constants.h"

Settings *settings = NULL;

Settings* settings_init() {

  return NULL;
}  // settings_init()

void settings_delete() {

}  // settings_delete()

)");
}

TEST(ConstantsCodeTest, FloatLiteralsGetAPointOnlyWhenTheyNeedOne)
{
    // The suffix f needs a point or an exponent before it: 2f is not valid C++, while 1e5f is.
    // Spaces around the number are dropped, and text that is no number becomes 0.0f.
    const struct { const char* value; const char* literal; } cases[] = {
        {"2", "(2.0f)"}, {"2.5", "(2.5f)"}, {"1e5", "(1e5f)"}, {"1E-3", "(1E-3f)"},
        {"-3", "(-3.0f)"}, {"5.", "(5.f)"}, {" 4 ", "(4.0f)"}, {"oops", "(0.0f)"}};
    for (const auto& c : cases) {
        Settings settings;
        settings.setConstant(new Constant("f", Constant::TYPE_FLOAT, c.value, true));
        const QByteArray line = QByteArray("#define  F  ") + c.literal + "\n";
        EXPECT_TRUE(generate(settings, false).header.contains(line)) << c.value;
    }
}

TEST(ConstantsCodeTest, StringsAreEscapedForCpp)
{
    Settings settings;
    settings.setConstant(new Constant("s", Constant::TYPE_STRING,
                                      QString::fromUtf8("tab\there \\ \"q\" caf\u00e9"), true));
    settings.setConstant(new Constant("r", Constant::TYPE_STRING, "line\nbreak", false));
    const Code code = generate(settings, false);
    // Control characters and bytes outside ASCII become three-digit octal escapes: the tab is
    // \011, and the two UTF-8 bytes of the accented letter are \303\251. An octal escape ends
    // after three digits, so the letter behind it cannot be read as part of it.
    EXPECT_TRUE(code.header.contains(
        "#define  S  (QString(\"tab\\011here \\\\ \\\"q\\\" caf\\303\\251\"))\n"));
    EXPECT_TRUE(code.source.contains(
        "new Constant(\"r\", Constant::TYPE_STRING, \"line\\012break\", false)"));
}

// Counts the registrations of each block and the calls of settings_init, in order.
void expectBlocks(int constants, const QVector<int>& perBlock)
{
    Settings settings;
    // Names padded with zeros, c000, c001 and so on, sort in the order of their numbers.
    for (int i = 0; i < constants; ++i)
        settings.setConstant(new Constant(QString("c%1").arg(i, 3, 10, QChar('0')),
                                          Constant::TYPE_INT, QString::number(i), false));
    const QList<QByteArray> lines = generate(settings, false).source.split('\n');
    QVector<int> counted;
    QList<QByteArray> calls;
    for (const QByteArray& line : lines) {
        // A block's definition starts with void and its call with two spaces. The definition of
        // settings_init() itself starts with its return type, so it is not counted as a block.
        if (line.startsWith("void settings_init"))
            counted.append(0);
        else if (line.startsWith("  settings->setConstant(") && !counted.isEmpty())
            ++counted.last();
        else if (line.startsWith("  settings_init"))
            calls.append(line);
    }
    EXPECT_EQ(counted, perBlock) << constants << " constants";
    // An assertion, since the loop below pairs the calls with the blocks by index.
    ASSERT_EQ(calls.size(), perBlock.size());
    for (int k = 0; k < calls.size(); ++k)
        EXPECT_EQ(calls[k], QString("  settings_init%1(settings);").arg(k).toLatin1());
}

TEST(ConstantsCodeTest, RegistersAtMostOneHundredConstantsPerBlock)
{
    expectBlocks(250, {100, 100, 50});
    expectBlocks(200, {100, 100});
    expectBlocks(101, {100, 1});
    // Without constants there is neither a block nor a call, not one empty block.
    expectBlocks(0, {});
}

TEST(ConstantsCodeTest, ConstantsWithoutAMacroFormAreLeftOutOrWrittenAsLiterals)
{
    Settings settings;
    // A name that starts with a digit cannot be a macro, so this constant is left out of both
    // texts.
    settings.setConstant(new Constant("3d_mode", Constant::TYPE_INT, "1", false));
    // A constant without a type has no getter; its macro becomes the literal false and it is not
    // registered.
    settings.setConstant(new Constant("untyped", 0, "x", false));
    // An ordinary constant sorted after the odd ones shows that they do not end the writing.
    settings.setConstant(new Constant("z", Constant::TYPE_INT, "1", false));
    const Code code = generate(settings, false);
    EXPECT_TRUE(code.written);
    EXPECT_FALSE(code.header.contains("3D_MODE"));
    EXPECT_FALSE(code.source.contains("3d_mode"));
    EXPECT_TRUE(code.header.contains("#define  UNTYPED  (false)\n"));
    EXPECT_FALSE(code.source.contains("untyped"));
    EXPECT_TRUE(code.source.contains("new Constant(\"z\", Constant::TYPE_INT, \"1\", false)"));
}

TEST(ConstantsCodeTest, WriteFailuresAreReported)
{
    Settings settings;
    fillSample(settings);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    QBuffer source;
    source.open(QIODevice::WriteOnly);
    EXPECT_FALSE(settings.writeCode(&readOnly, &source, false));
    // The header is written first, so its failure must stop the work before the source is touched.
    EXPECT_TRUE(source.data().isEmpty()) << "nothing after the first failing write";

    Constant constant("c", Constant::TYPE_INT, "1", false);
    EXPECT_FALSE(settings.writeConstant(nullptr, &source, &constant, false));
    EXPECT_FALSE(settings.writeConstant(&source, nullptr, &constant, false));
    EXPECT_FALSE(settings.writeConstant(&source, &source, nullptr, false));
    // For writeString a missing device counts as success, unlike for writeConstant above; a device
    // that refuses the write does not.
    EXPECT_TRUE(Settings::writeString(nullptr, "anything"));
    EXPECT_FALSE(Settings::writeString(&readOnly, "anything"));
}

// A device that refuses every write holding the word and takes all others.
class RefusingDevice : public QBuffer
{
public:
    explicit RefusingDevice(const QByteArray& word)
        : word(word)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        // The bytes are wrapped without a copy for the search. The word is found only when it lies
        // within a single write; -1 is how a QIODevice reports an error.
        return QByteArray::fromRawData(data, int(size)).contains(word) ? -1 : QBuffer::writeData(data, size);
    }

private:
    QByteArray word;
};

TEST(ConstantsCodeTest, AFailedConstantLineFailsTheWhole)
{
    Settings settings;
    fillSample(settings);
    for (const bool staticOnly : {false, true}) {
        // SURVEY_COUNT has a macro in both modes and stands in the middle of the header, so the
        // writes that succeed around it must not hide the failure.
        RefusingDevice header("SURVEY_COUNT");
        QBuffer source;
        source.open(QIODevice::WriteOnly);
        EXPECT_FALSE(settings.writeCode(&header, &source, staticOnly)) << staticOnly;
    }
}

class GenerateCodeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        // generateCode uses fixed file names in the current directory, so the test moves into a
        // folder of its own.
        QDir::setCurrent(m_dir.path());
    }
    // Runs before the members are destroyed, so the process has left the folder when QTemporaryDir
    // removes it.
    void TearDown() override { QDir::setCurrent(m_previous); }

    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(GenerateCodeTest, NeedsTheStaticSwitch)
{
    Settings settings;
    settings.setConstant(new Constant("survey_count", Constant::TYPE_INT, "3", false));
    // Without config_static_constants nothing may be generated, not even one of the two files.
    EXPECT_FALSE(settings.generateCode());
    EXPECT_FALSE(QFile::exists("constants.h"));
    EXPECT_FALSE(QFile::exists("constants.cpp"));
}

TEST_F(GenerateCodeTest, WritesBothFilesIntoTheCurrentDirectory)
{
    Settings settings;
    fillSample(settings);
    // Takes the place of the sample's "false"; the capitals show that the letter case of the value
    // does not matter.
    settings.setConstant(new Constant("config_static_constants", Constant::TYPE_BOOLEAN, "TRUE", false));
    {
        QFile stale("constants.cpp");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Longer than the generated source, so a file that was overwritten without being truncated
        // would keep a tail of x and differ below.
        stale.write(QByteArray(5000, 'x'));
    }
    ASSERT_TRUE(settings.generateCode());
    // The files must equal what writeCode gives in static-only mode.
    const Code expected = generate(settings, true);
    QFile header("constants.h");
    QFile source("constants.cpp");
    ASSERT_TRUE(header.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    EXPECT_EQ(header.readAll(), expected.header);
    EXPECT_EQ(source.readAll(), expected.source);
}

TEST_F(GenerateCodeTest, FailsWhenAFileCannotBeOpened)
{
    Settings settings;
    fillSample(settings);
    ASSERT_TRUE(QDir().mkdir("constants.cpp")) << "a folder in the way of the source file";
    EXPECT_FALSE(settings.generateCode());
}

} // namespace
