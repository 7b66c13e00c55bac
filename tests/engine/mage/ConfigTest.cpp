// The engine configuration record and its file: writing it to the per-user data directory,
// reading it back through the engine, and what a read keeps of the record.
#include "support/EngineFixture.h"

#include "engine/EngineConfig.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Every field of a record but the loaded flag, as one comparable text.
QString describe(const EngineConfig& c)
{
    // The comparisons of whole records below see only what is listed here, so a field added to the
    // record must be added here as well.
    return QStringList{c.id(), c.dataPath(), c.widgetsFile(), c.spriteCacheFile(),
                       c.fontListFile(), c.languagesFile(), c.particleListFile(),
                       c.soundInfosFile(), c.soundCacheFile(),
                       QString("%1x%2").arg(c.windowSize().x).arg(c.windowSize().y)}
        .join('|');
}

// A record whose every field differs from the defaults.
EngineConfig changedRecord()
{
    // A value equal to its default would hide a load that leaves the field untouched. The id also
    // decides the file name: this record is saved as custom.xml.
    EngineConfig c;
    c.setId("custom");
    c.setDataPath("/srv/data");
    c.setWidgetsFile("w.xml");
    c.setSpriteCacheFile("s.xml");
    c.setFontListFile("f.xml");
    c.setLanguagesFile("l.xml");
    c.setParticleListFile("p.xml");
    c.setSoundInfosFile("si.xml");
    c.setSoundCacheFile("sc.xml");
    c.setWindowSize(UInt2{800, 600});
    return c;
}

QStringList readLines(const QString& path)
{
    // A file that cannot be opened gives an empty list. Text that ends in a newline gives one
    // empty string after its last line.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

} // namespace

class ConfigTest : public EngineTest
{
protected:
    // Writes text to a file in the test's data home and reads it with loadConfig.
    bool loadText(const QString& text)
    {
        const QString path = dataHome->path() + "/read.xml";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text.toUtf8());
        // Closing writes out what QFile still buffers, so loadConfig finds the whole text when it
        // opens the path itself.
        file.close();
        return Mage::loadConfig(path);
    }
};

TEST_F(ConfigTest, DefaultRecordIsWrittenAsTenElementLinesAndReadsBack)
{
    ASSERT_TRUE(Mage::config()->save());
    const QString path = dataDirectory() + "/config.xml";
    const QStringList lines = readLines(path);
    // Thirteen lines of text, plus the empty string that follows the final newline.
    const QStringList expected{
        "<?xml version=\"1.0\"?>",
        "<doc>",
        "  <id value=\"config\" />",
        "  <data path=\"../data\" />",
        "  <widgets file=\"xml/widgets.xml\" />",
        "  <sprite_cache file=\"xml/sprite_caches.xml\" />",
        "  <font_list file=\"xml/font_list.xml\" />",
        "  <languages file=\"xml/languages.xml\" />",
        "  <particle_list file=\"xml/particles.xml\" />",
        "  <sound_infos file=\"xml/sounds.xml\" />",
        "  <sound_cache file=\"xml/sound_cache.xml\" />",
        "  <window size=\"(1024, 768)\" />",
        "</doc>",
        ""};
    EXPECT_EQ(lines, expected);

    // Every field is changed first, so the comparison with a default record holds only if the load
    // sets all ten of them from the file.
    Mage::setConfig(changedRecord());
    ASSERT_TRUE(Mage::loadConfig(path));
    EXPECT_EQ(describe(*Mage::config()), describe(EngineConfig()));
}

TEST_F(ConfigTest, ChangedRecordRoundTripsAndOddValuesAreEscaped)
{
    EngineConfig record = changedRecord();
    // Quote, ampersand and angle brackets would break the attribute if written raw. They must be
    // escaped in the file and come back unchanged on reading.
    record.setDataPath("A\"B & <C>");
    Mage::setConfig(record);
    ASSERT_TRUE(Mage::config()->save());
    const QString path = dataDirectory() + "/custom.xml";
    EXPECT_TRUE(readLines(path).contains("  <data path=\"A&quot;B &amp; &lt;C&gt;\" />"));

    // Back to the defaults, so that the values compared below must come from the file and not from
    // the record just saved.
    Mage::setConfig(EngineConfig());
    ASSERT_TRUE(Mage::loadConfig(path));
    EXPECT_EQ(describe(*Mage::config()), describe(record));
}

TEST_F(ConfigTest, FileChangesOnlyTheFieldsItGivesWell)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* dataPath;
        UInt2 size;
    };
    // Each row gives the data path and the size expected after the load. A missing, empty or
    // unreadable value does not make the load fail: the field keeps its default, and other
    // elements still count, as with the bare data element followed by a good 640 by 480 size.
    const Case cases[] = {
        {"only the data path", "<doc><data path=\"./\"/></doc>", "./", {1024, 768}},
        {"any root name", "<settings><data path=\"x\"/></settings>", "x", {1024, 768}},
        {"the last of two", "<doc><data path=\"a\"/><data path=\"b\"/></doc>", "b", {1024, 768}},
        {"nested element ignored", "<doc><data path=\"a\"><data path=\"b\"/></data></doc>", "a",
         {1024, 768}},
        {"missing attribute", "<doc><data/><window size=\"(640, 480)\"/></doc>", "../data",
         {640, 480}},
        {"empty attribute", "<doc><data path=\"\"/></doc>", "../data", {1024, 768}},
        {"size not a pair", "<doc><window size=\"(640)\"/></doc>", "../data", {1024, 768}},
        {"size negative", "<doc><window size=\"(-640, 480)\"/></doc>", "../data", {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults, so a value read in one row cannot pass for the
        // result of the next.
        Mage::setConfig(EngineConfig());
        ASSERT_TRUE(loadText(c.text));
        EngineConfig expected;
        expected.setDataPath(c.dataPath);
        expected.setWindowSize(c.size);
        EXPECT_EQ(describe(*Mage::config()), describe(expected));
    }
}

TEST_F(ConfigTest, MissingOrMalformedFileLeavesTheRecordAlone)
{
    Mage::setConfig(changedRecord());
    EXPECT_FALSE(Mage::loadConfig(dataHome->path() + "/missing.xml"));
    // The data element is complete before the missing end tag is noticed, so the value "x" has
    // been read by then. The record must still be untouched: nothing of a malformed file may reach
    // it.
    EXPECT_FALSE(loadText("<doc><data path=\"x\"/>"));
    EXPECT_FALSE(loadText("not xml at all"));
    EXPECT_EQ(describe(*Mage::config()), describe(changedRecord()));
}

TEST_F(ConfigTest, SaveRefusesAnEmptyIdAndAnUnwritableDirectory)
{
    EngineConfig record;
    record.setId("");
    EXPECT_FALSE(record.save());
    // An empty id is refused before anything is created on disk, not even the directory.
    EXPECT_FALSE(QDir(dataDirectory()).exists());

    // The data home is a plain file, so the directory cannot be made.
    const QString blocker = dataHome->path() + "/blocker";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The save below looks up the data home anew, so changing the variable here is enough to send
    // it to the blocked path.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
    EXPECT_FALSE(EngineConfig().save());
}

TEST_F(ConfigTest, SaveReplacesAnOlderFileWhole)
{
    EngineConfig record;
    ASSERT_TRUE(record.save());
    // The long name makes the second file bigger than the third. If saving wrote over the old
    // bytes without cutting the file, the tail of the longer text would remain after the closing
    // tag and raise the line count above 14.
    record.setWidgetsFile("a_much_longer_widget_list_name_than_before.xml");
    ASSERT_TRUE(record.save());
    record.setWidgetsFile("w.xml");
    ASSERT_TRUE(record.save());
    const QStringList lines = readLines(dataDirectory() + "/config.xml");
    EXPECT_EQ(lines.size(), 14);
    // QList::value returns an empty string for an index past the end, so a file that is too short
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(lines.value(4), "  <widgets file=\"w.xml\" />");
    EXPECT_EQ(lines.value(12), "</doc>");
}
