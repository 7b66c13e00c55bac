/*
 * Writes small XML files to a folder, parses them with a SettingsReader and checks what reaches
 * the Settings store and the macro map. A constant is stored under its section id and its own id
 * joined by an underscore, and a later value replaces an earlier one, whether it comes from a
 * second config or from an override file. The reader is short-lived while the store and the map
 * last for the whole test, so successive reads add up. Override files are followed during the
 * parse of the file that names them; the later tests fix their order, their choice of config, and
 * how loops and long chains end.
 */
#include "engine/core/Constant.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

#include "FolderFileTest.h"
#include "support/LoggedLines.h"

#include <QDir>

namespace {

// Google Test builds a new fixture object for each test, so the store and the macro map start
// empty every time. The base class supplies the folder helpers writeFile and path.
class SettingsReaderTest : public FolderFileTest
{
protected:
    // The reader is gone when this returns, so a test sees only what was handed to m_settings and
    // m_macros. The two false arguments ask for a plain file from disk, neither from a pack nor
    // scrambled.
    bool read(const QString& file, const QString& configId = "global")
    {
        SettingsReader reader(&m_settings, &m_macros, configId);
        return reader.parse(file, false, false);
    }

    Settings m_settings;
    QMap<QString, QString> m_macros;
};

TEST_F(SettingsReaderTest, ReadsTypedConstantsNamedBySection)
{
    // Every entry here probes one rule, and the last section shows that the skipped and
    // unconvertible ones before it do not end the parse. The type texts mix letter cases on
    // purpose.
    ASSERT_TRUE(read(writeFile("c.xml", R"(<doc><config id="global"><constants>
      <section id="survey">
        <constant id="launch_website" type="bool" value="FALSE"/>
        <constant id="count" type="int" value="12abc"/>
        <constant id="limit" type="uint" value="-3"/>
        <constant id="delay" type="float" value="1.5f" static="True"/>
        <constant id="caption" type="String" value=" Ostrel "/>
        <constant id="skipped_no_type" value="1"/>
        <constant id="skipped_empty_value" type="int" value=""/>
        <constant type="int" value="1"/>
      </section>
      <section id="my-sect"><constant id="a.b" type="INT" value="7"/></section>
      <section id="late"><constant id="x" type="int" value="1"/></section>
    </constants></config></doc>)")));

    EXPECT_EQ(m_settings.getType("survey_launch_website"), int(Constant::TYPE_BOOLEAN));
    EXPECT_FALSE(m_settings.getBool("survey_launch_website"));
    // A value that does not convert as a whole becomes the zero of its type: "12abc" is not cut to
    // 12, "-3" does not wrap to a large unsigned number, and the suffix in "1.5f" gives "0.0". The
    // constant is still stored.
    EXPECT_EQ(m_settings.getConstant("survey_count")->value, QString("0"));
    EXPECT_EQ(m_settings.getConstant("survey_limit")->value, QString("0"));
    EXPECT_EQ(m_settings.getConstant("survey_delay")->value, QString("0.0"));
    // The static attribute is also read in any letter case, and leaving it out means not static.
    EXPECT_TRUE(m_settings.getConstant("survey_delay")->isStatic);
    EXPECT_FALSE(m_settings.getConstant("survey_count")->isStatic);
    EXPECT_EQ(m_settings.getString("survey_caption"), QString(" Ostrel "));
    // Both ids are cleaned, not just the constant's: my-sect and a.b end up as my_sect_a_b.
    EXPECT_EQ(m_settings.getInt("my_sect_a_b"), 7);
    EXPECT_EQ(m_settings.getInt("late_x"), 1);
    // An entry without a type or with an empty value is left out altogether, which differs from a
    // bad value such as "12abc" that is stored as zero.
    EXPECT_FALSE(m_settings.contains("survey_skipped_no_type"));
    EXPECT_FALSE(m_settings.contains("survey_skipped_empty_value"));
    // The entry without an id would have had this name, the section id followed by the bare
    // underscore.
    EXPECT_FALSE(m_settings.contains("survey_"));
}

TEST_F(SettingsReaderTest, ElementsOutOfPlaceAreSteppedOver)
{
    read(writeFile("c.xml", R"(<doc>
      <constant id="top_level" type="int" value="1"/>
      <config id="global">
        <constant id="in_config" type="int" value="1"/>
        <group><constants><section id="s">
          <extra><constant id="deep" type="int" value="2"/></extra>
        </section></constants></group>
        <constants><constant id="no_section" type="int" value="3"/></constants>
      </config>
    </doc>)"));
    // Unknown elements are transparent: neither the group around the constants nor the extra
    // inside the section hides the constant, and it still takes the name of the section s.
    EXPECT_EQ(m_settings.getInt("s_deep"), 2);
    // With no section around them these constants would be named by an empty section id plus the
    // underscore, hence the leading underscore in the names looked up here.
    EXPECT_FALSE(m_settings.contains("_top_level"));
    EXPECT_FALSE(m_settings.contains("_in_config"));
    EXPECT_FALSE(m_settings.contains("_no_section"));
}

TEST_F(SettingsReaderTest, ReadsTheGlobalConfigAndTheOneAskedFor)
{
    const QString file = writeFile("c.xml", R"(<doc>
      <config id="global"><constants><section id="g"><constant id="a" type="int" value="1"/></section></constants></config>
      <config id="level_5"><constants><section id="g"><constant id="a" type="int" value="5"/></section></constants></config>
      <config id="level_6">
        <constants><section id="l6"><constant id="b" type="int" value="6"/></section></constants>
        <makefile><macro id="SOURCES" value="six.cpp"/></makefile>
        <override file="missing_override.xml"/>
      </config>
      <config><constants><section id="none"><constant id="c" type="int" value="1"/></section></constants></config>
    </doc>)");
    // Two of the four configs apply here: the one called global and the one named in the
    // constructor. They are read in file order, so g_a is first 1 and then 5.
    read(file, "level_5");
    EXPECT_EQ(m_settings.getInt("g_a"), 5) << "the later config replaces the global one";
    EXPECT_FALSE(m_settings.contains("l6_b"));
    // A config without an id is not taken for the global one.
    EXPECT_FALSE(m_settings.contains("none_c"));
    // The only macro sits in level_6, so an empty map shows that a config not asked for is skipped
    // with its makefile part too.
    EXPECT_TRUE(m_macros.isEmpty());
}

TEST_F(SettingsReaderTest, CollectsMacrosEachAfterOneSpace)
{
    read(writeFile("c.xml", R"(<doc><config id="global"><makefile>
      <macro id="SOURCES" value="a.cpp"/>
      <macro id="SOURCES" value="b.cpp"/>
      <macro id="FLAGS" value="-O2"/>
      <macro id="EMPTY" value=""/>
      <macro value="orphan.cpp"/>
    </makefile></config></doc>)"));
    // Values of one id are appended, each with a space in front, so the text starts with a space
    // even for the first: nothing, then " a.cpp", then " a.cpp b.cpp".
    EXPECT_EQ(m_macros.value("SOURCES"), QString(" a.cpp b.cpp"));
    EXPECT_EQ(m_macros.value("FLAGS"), QString(" -O2"));
    // SOURCES and FLAGS are the two. A macro with an empty value or without an id makes no entry,
    // not even an empty one.
    EXPECT_EQ(m_macros.size(), 2);
}

TEST_F(SettingsReaderTest, AReaderWithoutAMacroTableSkipsMacros)
{
    const QString file = writeFile("c.xml", R"(<doc><config id="global">
      <makefile><macro id="SOURCES" value="a.cpp"/></makefile>
      <constants><section id="s"><constant id="after" type="int" value="4"/></section></constants>
    </config></doc>)");
    // A null macro map is allowed. The constant stands after the makefile part, so finding it
    // proves that the parse went on past the macro.
    SettingsReader reader(&m_settings, nullptr, "global");
    EXPECT_TRUE(reader.parse(file, false, false));
    EXPECT_EQ(m_settings.getInt("s_after"), 4);
}

TEST_F(SettingsReaderTest, AnOverrideFileReplacesConstantsAtTheEndOfItsConfig)
{
    // This file gives s_b the value 50 in a level_5 config, which must not be used even though the
    // reader that follows the override was made for level_5.
    writeFile("local.xml", R"(<doc>
      <config id="global">
        <constants><section id="s">
          <constant id="a" type="int" value="20"/>
          <constant id="new" type="string" value="from override"/>
        </section></constants>
        <makefile><macro id="SOURCES" value="override.cpp"/></makefile>
      </config>
      <config id="level_5"><constants><section id="s"><constant id="b" type="int" value="50"/></section></constants></config>
    </doc>)");
    // The override element stands before the constants it changes. If it were applied on the spot,
    // the later a = 1 would win; s_a is 20 because the override waits for the end of the config.
    const QString file = writeFile("c.xml", QString(R"(<doc><config id="level_5">
      <override file="%1"/>
      <constants><section id="s">
        <constant id="a" type="int" value="1"/>
        <constant id="b" type="int" value="2"/>
      </section></constants>
    </config></doc>)").arg(path("local.xml")).toUtf8());
    // Fetched while the reader exists and used after its block has ended: the constant must belong
    // to the settings and not die with the reader.
    Constant* replaced = nullptr;
    {
        SettingsReader reader(&m_settings, &m_macros, "level_5");
        EXPECT_TRUE(reader.parse(file, false, false));
        replaced = m_settings.getConstant("s_a");
    }
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->value, QString("20"));
    EXPECT_EQ(m_settings.getString("s_new"), QString("from override"));
    EXPECT_EQ(m_settings.getInt("s_b"), 2) << "the override reads only its global configs";
    EXPECT_TRUE(m_macros.isEmpty()) << "the override's macros are its own";
}

TEST_F(SettingsReaderTest, OverrideFilesThatNameThemselvesAreReadOnce)
{
    // The two files name each other by full path, so loop_a leads to loop_b and back to loop_a.
    // Writing loop_b first is no problem, because path only builds the name of a file that comes
    // later.
    writeFile("loop_b.xml", QString(R"(<doc><config id="global">
      <constants><section id="s"><constant id="b" type="int" value="2"/></section></constants>
      <override file="%1"/>
    </config></doc>)").arg(path("loop_a.xml")).toUtf8());
    const QString file = writeFile("loop_a.xml", QString(R"(<doc><config id="global">
      <constants><section id="s"><constant id="a" type="int" value="1"/></section></constants>
      <override file="%1"/>
    </config></doc>)").arg(path("loop_b.xml")).toUtf8());
    // Coming back to a file that is still being read counts as nothing to do, not as a failure, so
    // the parse ends and reports success.
    EXPECT_TRUE(read(file));
    EXPECT_EQ(m_settings.getInt("s_a"), 1);
    EXPECT_EQ(m_settings.getInt("s_b"), 2);
}

// Each override file is read inside the one that names it: a chain of files is cut once it
// would go deeper than the limit, with an error naming the file left out.
TEST_F(SettingsReaderTest, OverrideChainsStopAtTheDepthLimit)
{
    const int limit = SettingsReader::MaxOverrideDepth;
    const auto file = [this](int i) { return path(QString("chain%1.xml").arg(i)); };
    // Files 0 to limit + 1 are written and each names the next. The last one names a file that
    // does not exist, but the chain is cut before that name is ever read.
    for (int i = 0; i < limit + 2; ++i) {
        writeFile(QString("chain%1.xml").arg(i), QString(R"(<doc><config id="global">
          <constants><section id="s"><constant id="c%1" type="int" value="%1"/></section></constants>
          <override file="%2"/>
        </config></doc>)").arg(i).arg(file(i + 1)).toUtf8());
    }
    // Must exist before the read, since it gathers the lines logged during it.
    const LoggedLines logged;
    // Cutting the chain does not fail the parse. File 0 is the one asked for and file i lies i
    // overrides deep, so with a limit of 3 files 0 to 3 would be read and file 4 left out.
    EXPECT_TRUE(read(file(0)));
    for (int i = 0; i < limit + 2; ++i)
        EXPECT_EQ(m_settings.contains(QString("s_c%1").arg(i)), i <= limit) << i;
    const QStringList errors = logged.lines.filter("[Error]");
    ASSERT_EQ(errors.size(), 1) << logged.lines.join('\n').toStdString();
    EXPECT_TRUE(errors.first().contains(file(limit + 1))) << errors.first().toStdString();
}

TEST_F(SettingsReaderTest, APackFileMayNameTheDiskFileOfItsOwnNameAsOverride)
{
    // Both copies carry this same override line, so the disk file names itself in turn. Only the
    // value put in for %1 tells them apart: 1 in the pack, 2 on disk.
    const QByteArray config = R"(<doc><config id="global">
      <constants><section id="s"><constant id="a" type="int" value="%1"/></section></constants>
      <override file="xml/c.xml"/>
    </config></doc>)";
    const MountedPack pack({{"xml/c.xml", QByteArray(config).replace("%1", "1")}});
    ASSERT_TRUE(pack.isMounted());
    // The folder has to exist before a file can be written into it.
    QDir().mkpath(path("xml"));
    writeFile("xml/c.xml", QByteArray(config).replace("%1", "2"));
    const QString previous = QDir::currentPath();
    // The override's name is relative, so it is looked up from the current directory, which has to
    // be the test folder while the parse runs.
    QDir::setCurrent(path(""));
    SettingsReader reader(&m_settings, &m_macros, "global");
    EXPECT_TRUE(reader.parse("xml/c.xml", true, false));
    // Put back before the check, so that later tests in the same process find the directory they
    // started with.
    QDir::setCurrent(previous);
    // A repeat must be recognised by name and source together. By name alone the disk file would
    // pass for the packed one already being read, and the value would stay 1.
    EXPECT_EQ(m_settings.getInt("s_a"), 2) << "the disk file overrides the packed one, once";
}

TEST_F(SettingsReaderTest, BrokenFilesKeepWhatWasRead)
{
    EXPECT_FALSE(read(path("missing.xml")));
    // The constant "second" is never closed, so the section end tag after it does not match and
    // the XML is malformed from there on.
    EXPECT_FALSE(read(writeFile("broken.xml", R"(<doc><config id="global"><constants>
      <section id="s"><constant id="first" type="int" value="1"/></section>
      <section id="s"><constant id="second" type="int" value="2"></section>
    </constants></config></doc>)")));
    // Nothing is rolled back on an error: constants stored before the bad spot stay.
    EXPECT_EQ(m_settings.getInt("s_first"), 1);
}

} // namespace
