/*
 * Checks how widget definitions are read from XML and how values are looked up in them. XML text,
 * given directly or through files on disk or in a mounted pack, ends up in the definitions held by
 * GUIManager, and the tests fetch them back by id. Looking up a value starts at the definition
 * itself and goes on along its base_widget links, while typed getters turn the text found into a
 * value or give the caller's default. The definitions are shared state, so the exact id lists
 * expected here rely on each test starting with none loaded.
 */
#include "engine/gui/WidgetDefinition.h"

#include "GuiTestSupport.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <functional>

namespace {

using DefinitionTest = GuiTest;

// Gives null for an id that has no definition, which several tests check for. The definition stays
// with GUIManager; callers here do not delete it.
WidgetDefinition* def(const char* id)
{
    return GUIManager::getDefinition(QString::fromLatin1(id));
}

TEST_F(DefinitionTest, ReaderFollowsTheElementRules)
{
    // Each oddity stands next to a normal element, so the checks show both that the bad one is
    // dropped and that reading goes on after it.
    loadWidgets(R"xml(
  <widget id="screen" type="Panel" base_widget="frame">
    <data name="sprite" value="bg"/>
    <data name="sprite" value="bg2"/>
    <data name="empty" value=""/>
    <data name="" value="nameless"/>
    <list_data name="points"><element value="(0, 0)"/><element value=""/><element value="(1, 1)"/></list_data>
    <list_data name="none"/>
    <list_data name=""><element value="lost"/></list_data>
    <element value="stray"/>
    <child id="b"/><child id="a"/><child id="b"/><child id="missing"/><child id=""/>
  </widget>
  <widget id="" type="Panel"><data name="x" value="1"/></widget>
  <widget id="typeless"><data name="x" value="1"/></widget>
  <widget id="outer" type="Widget">
    <data name="before" value="1"/>
    <widget id="inner" type="Widget"/>
    <data name="after" value="2"/>
    <child id="late"/>
  </widget>)xml");

    WidgetDefinition* screen = def("screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getType(), "Panel");
    EXPECT_EQ(screen->getBaseWidget(), "frame");
    // Within one definition the last value of a repeated name wins, the opposite of repeated
    // widget ids, where the first definition is kept.
    EXPECT_EQ(screen->attribute("sprite"), "bg2");
    // An empty value counts as not given: the result is a null string, as for a name that never
    // appeared.
    EXPECT_TRUE(screen->attribute("empty").isNull());
    // The empty element between the two points is dropped and leaves no gap in the list.
    EXPECT_EQ(screen->listData("points"), (QStringList{"(0, 0)", "(1, 1)"}));
    EXPECT_TRUE(screen->listData("none").isEmpty());
    EXPECT_TRUE(screen->listData("").isEmpty());
    // Child ids keep their order and their repeats, and an id without a definition is kept too;
    // only the empty id is dropped.
    EXPECT_EQ(screen->getChildIds(), (QStringList{"b", "a", "b", "missing"}));

    // A definition needs both an id and a type; lacking either, it is left out altogether.
    EXPECT_EQ(def(""), nullptr);
    EXPECT_EQ(def("typeless"), nullptr);
    // A nested widget element is ignored, and its end tag closes the enclosing definition.
    EXPECT_EQ(def("inner"), nullptr);
    // "before" is read ahead of the nested element. The end of "inner" closes "outer", so "after"
    // and the child "late" belong to no definition and are lost.
    EXPECT_EQ(def("outer")->attribute("before"), "1");
    EXPECT_TRUE(def("outer")->attribute("after").isNull());
    EXPECT_TRUE(def("outer")->getChildIds().isEmpty());
    EXPECT_EQ(GUIManager::getDefinitionIds(), (QStringList{"screen", "outer"}));
}

TEST_F(DefinitionTest, FirstDefinitionWinsAcrossTheFilesOfTheList)
{
    PackBuilder pack;
    // The list file decides the order of loading, which matters here because both files define
    // "w".
    pack.addFile("xml/widgets.xml", R"xml(<files><file name="xml/one.xml"/><file name="xml/two.xml"/></files>)xml");
    pack.addFile("xml/one.xml", widgetFile(R"xml(<widget id="w" type="Panel"><data name="sprite" value="first"/></widget>)xml"));
    pack.addFile("xml/two.xml", widgetFile(R"xml(
      <widget id="w" type="Button"><data name="sprite" value="second"/><data name="extra" value="1"/>
        <list_data name="l"><element value="x"/></list_data><child id="c"/></widget>
      <widget id="only_two" type="Widget"/>)xml"));
    // The mount is a named local so that the pack stays mounted until the test ends, past the
    // loading below.
    const MountedPack mount(pack.build());
    ASSERT_TRUE(mount.isMounted());

    // The flag is true for names inside the mounted pack; the tests that read paths on disk pass
    // false.
    GUIManager::loadWidgetFiles("xml/widgets.xml", true);

    ASSERT_NE(def("w"), nullptr);
    EXPECT_EQ(def("w")->getType(), "Panel");
    EXPECT_EQ(def("w")->attribute("sprite"), "first");
    // The later "w" is dropped whole, not merged: even the data, list and child that the first one
    // lacks stay out. The next definition in the same file is still read.
    EXPECT_TRUE(def("w")->attribute("extra").isNull());
    EXPECT_TRUE(def("w")->listData("l").isEmpty());
    EXPECT_TRUE(def("w")->getChildIds().isEmpty());
    EXPECT_NE(def("only_two"), nullptr);
}

TEST_F(DefinitionTest, MissingAndMalformedFilesKeepWhatWasRead)
{
    // A list or widget file that does not exist leaves the definitions empty, and the calls simply
    // return.
    GUIManager::loadWidgetFiles(dir.filePath("no_list.xml"), false);
    GUIManager::loadWidgetFile(dir.filePath("no_file.xml"), false);
    EXPECT_TRUE(GUIManager::getDefinitionIds().isEmpty());

    const QString path = dir.filePath("cut.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is written raw because it must break off: the unquoted value is not well-formed
    // XML, and neither "cut" nor the root is ever closed.
    file.write(R"xml(<widgets><widget id="whole" type="Widget"/><widget id="cut" type="Widget">
                  <data name="kept" value="1"/><data name="broken" value=1/>)xml");
    // Closing flushes the buffered bytes to disk; without it the loader could find the file empty
    // or short.
    file.close();
    GUIManager::loadWidgetFile(path, false);

    EXPECT_NE(def("whole"), nullptr);
    // "cut" is kept although its end tag was never reached, with the data read before the error.
    ASSERT_NE(def("cut"), nullptr);
    EXPECT_EQ(def("cut")->attribute("kept"), "1");
}

TEST_F(DefinitionTest, LookUpsFallBackAlongTheBaseChain)
{
    // The chain is c to b to a, with "a" still undefined at this point. Since it is loaded later
    // and still found, a base is resolved when a value is looked up, not when the file is read.
    loadWidgets(R"xml(
  <widget id="c" type="Button" base_widget="b"><data name="own" value="c"/><list_data name="poly"/></widget>
  <widget id="b" type="Panel" base_widget="a"><data name="own" value="b"/><data name="mid" value="b"/></widget>
  <widget id="orphan" type="Panel" base_widget="nowhere"/>)xml");
    // The root of the chain comes in a later file.
    loadWidgets(R"xml(
  <widget id="a" type="Widget"><data name="deep" value="a"/><data name="mid" value="a"/>
    <list_data name="poly"><element value="(0, 0)"/></list_data><list_data name="other"><element value="o"/></list_data>
    <child id="x"/></widget>)xml");

    const WidgetDefinition* c = def("c");
    EXPECT_EQ(c->attribute("own"), "c");
    // The nearest definition wins: both b and a give "mid", and c sees the one from b.
    EXPECT_EQ(c->attribute("mid"), "b");
    EXPECT_EQ(c->attribute("deep"), "a");
    EXPECT_TRUE(c->attribute("nothing").isNull());
    EXPECT_TRUE(c->listData("poly").isEmpty()) << "an own empty list hides the base's";
    EXPECT_EQ(c->listData("other"), QStringList{"o"});
    // Only data and lists come down the chain. The type and the child ids are the definition's
    // own, so the child "x" of "a" does not appear in c.
    EXPECT_EQ(c->getType(), "Button");
    EXPECT_TRUE(c->getChildIds().isEmpty());

    EXPECT_TRUE(def("orphan")->attribute("anything").isNull());
    // A base id that leads nowhere ends the chain, and the getter falls back to its default.
    EXPECT_TRUE(def("orphan")->getBool("anything", false, true));
}

TEST_F(DefinitionTest, BaseCyclesEndAtTheLinkThatClosesThem)
{
    // There are two cycles: "self" points at itself, and p leads to q, q to r and r back to p.
    loadWidgets(R"xml(
  <widget id="self" type="Widget" base_widget="self"><data name="v" value="self"/></widget>
  <widget id="p" type="Widget" base_widget="q"><data name="from_p" value="p"/></widget>
  <widget id="q" type="Widget" base_widget="r"><data name="from_q" value="q"/></widget>
  <widget id="r" type="Widget" base_widget="p"><list_data name="l"><element value="r"/></list_data></widget>)xml");

    EXPECT_EQ(def("self")->attribute("v"), "self");
    EXPECT_TRUE(def("self")->attribute("missing").isNull());
    EXPECT_EQ(def("p")->attribute("from_q"), "q");
    // The link from r back to p is still followed, so each member of the ring sees the values of
    // the others.
    EXPECT_EQ(def("r")->attribute("from_p"), "p");
    EXPECT_EQ(def("q")->listData("l"), QStringList{"r"});
    // A name found nowhere is the case that goes all the way round: from p the walk visits q and r
    // and must stop where the next link is p again, or it would never end.
    EXPECT_TRUE(def("p")->attribute("missing").isNull());
    EXPECT_TRUE(def("q")->listData("missing").isEmpty());
    EXPECT_EQ(def("q")->getInt("missing", false, 7), 7);
}

// One typed getter read of an attribute text, compared as text.
struct GetterCase
{
    const char* text; // null: the attribute is absent
    // The getters return different types, so each is wrapped to return text; that lets one table
    // hold and compare them all.
    std::function<QString(const WidgetDefinition*)> read;
    const char* expected;
};

QString str(float v) { return QString::number(double(v)); }
// Works for any type with x and y, so the float, int and unsigned vectors share it; the two below
// do the same for three and four parts.
template <typename V> QString str2(const V& v) { return QString("%1 %2").arg(v.x).arg(v.y); }
template <typename V> QString str3(const V& v) { return QString("%1 %2 %3").arg(v.x).arg(v.y).arg(v.z); }
template <typename V> QString str4(const V& v) { return QString("%1 %2 %3 %4").arg(v.x).arg(v.y).arg(v.z).arg(v.w); }

TEST_F(DefinitionTest, TypedGettersParseOrGiveTheDefault)
{
    const auto boolean = [](bool def) {
        // Here def is the default value and hides the function of that name. It is captured by
        // value because the inner lambda is used after the outer call has returned.
        return [def](const WidgetDefinition* d) { return QString(d->getBool("v", false, def) ? "T" : "F"); };
    };
    // The default of -7 is a value that no integer text in the table parses to, so a fallback
    // cannot pass for a parsed result. The other getters' defaults are chosen alike.
    const auto integer = [](const WidgetDefinition* d) { return QString::number(d->getInt("v", false, -7)); };
    // The text "-4" must give the default 9 rather than wrap round to a huge unsigned number.
    const auto uinteger = [](const WidgetDefinition* d) { return QString::number(d->getUInt("v", false, 9)); };
    const auto real = [](const WidgetDefinition* d) { return str(d->getFloat("v", false, -1.5f)); };
    const auto string = [](const WidgetDefinition* d) { return d->getString("v", false, "dflt"); };
    // A vector is taken whole or not at all: "(1, 2, 3)" read as two parts gives 9 9, not 1 2, and
    // so does "1, 2" without its brackets.
    const auto f2 = [](const WidgetDefinition* d) { return str2(d->getFloat2("v", false, Float2{9, 9})); };
    const auto i2 = [](const WidgetDefinition* d) { return str2(d->getInt2("v", false, Int2{9, 9})); };
    const auto u2 = [](const WidgetDefinition* d) { return str2(d->getUInt2("v", false, UInt2{9, 9})); };
    const auto f3 = [](const WidgetDefinition* d) { return str3(d->getFloat3("v", false, Float3{9, 9, 9})); };
    const auto i3 = [](const WidgetDefinition* d) { return str3(d->getInt3("v", false, Int3{9, 9, 9})); };
    const auto u3 = [](const WidgetDefinition* d) { return str3(d->getUInt3("v", false, UInt3{9, 9, 9})); };
    const auto f4 = [](const WidgetDefinition* d) { return str4(d->getFloat4("v", false, Float4{9, 9, 9, 9})); };
    const auto i4 = [](const WidgetDefinition* d) { return str4(d->getInt4("v", false, Int4{9, 9, 9, 9})); };
    const auto u4 = [](const WidgetDefinition* d) { return str4(d->getUInt4("v", false, UInt4{9, 9, 9, 9})); };

    const GetterCase cases[] = {
        {"true", boolean(false), "T"},   {"false", boolean(true), "F"}, {"True", boolean(false), "F"},
        {"1", boolean(true), "T"},       {nullptr, boolean(true), "T"}, {"12", integer, "12"},
        {"-3", integer, "-3"},           {"1.5", integer, "-7"},        {"x", integer, "-7"},
        {nullptr, integer, "-7"},        {"4", uinteger, "4"},          {"-4", uinteger, "9"},
        {"2.5", real, "2.5"},            {"two", real, "-1.5"},         {nullptr, real, "-1.5"},
        {"text", string, "text"},        {nullptr, string, "dflt"},     {"(1, 2)", f2, "1 2"},
        {"1, 2", f2, "9 9"},             {"(1, 2, 3)", f2, "9 9"},      {"(-1, 2)", i2, "-1 2"},
        {"(-1, 2)", u2, "9 9"},          {"(1.5, 2, 3)", f3, "1.5 2 3"}, {"(1, 2, 3)", i3, "1 2 3"},
        {"(1, 2)", i3, "9 9 9"},         {"(1, 2, 3)", u3, "1 2 3"},    {"(0, 0.5, 1, 1)", f4, "0 0.5 1 1"},
        {"(255, 0, 128, 255)", i4, "255 0 128 255"}, {"(1, 2, 3)", i4, "9 9 9 9"}, {"(1, 2, 3, 4)", u4, "1 2 3 4"},
    };
    QByteArray widgets;
    for (size_t i = 0; i < std::size(cases); ++i) {
        widgets += QString("<widget id=\"case%1\" type=\"Widget\">").arg(i).toUtf8();
        // A null text writes no data element at all, which is how the absent cases are made. Texts
        // go into the XML unescaped, so a new case holding a quote, an ampersand or an angle
        // bracket would need escaping first.
        if (cases[i].text)
            widgets += QString("<data name=\"v\" value=\"%1\"/>").arg(cases[i].text).toUtf8();
        widgets += "</widget>\n";
    }
    loadWidgets(widgets);

    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index in the id ties each definition to its row, so the table may be reordered
        // freely.
        const WidgetDefinition* d = GUIManager::getDefinition(QString("case%1").arg(i));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(cases[i].read(d), cases[i].expected) << "case " << i << ": " << (cases[i].text ? cases[i].text : "absent");
    }
}

TEST_F(DefinitionTest, PointListsParseWholeOrNotAtAll)
{
    // In "bad" only the third point is wrong, for want of brackets, yet the three good ones must
    // not come through.
    loadWidgets(R"xml(
  <widget id="good" type="Widget"><list_data name="p"><element value="(0, 0)"/><element value="(10, 0.5)"/></list_data></widget>
  <widget id="bad" type="Widget"><list_data name="p"><element value="(0, 0)"/><element value="(10, 0)"/>
    <element value="10, 10"/><element value="(0, 0)"/></list_data></widget>)xml");
    // One point that is in neither list, so getting it back can only mean the fallback was used.
    const QVector<Float2> fallback{Float2{-1, -1}};

    const QVector<Float2> good = def("good")->getFloat2List("p", false, fallback);
    // Asserted, not just expected, because the next line indexes the second point.
    ASSERT_EQ(good.size(), 2);
    EXPECT_EQ(good[1], (Float2{10.0f, 0.5f}));
    EXPECT_EQ(def("bad")->getFloat2List("p", false, fallback), fallback);
    EXPECT_EQ(def("good")->getFloat2List("absent", false, fallback), fallback);
}

TEST_F(DefinitionTest, FindDefinitionSearchesChildIdsDepthFirstAndSurvivesCycles)
{
    // The graph holds a child that is its own parent (a1), a link back to the start (a to root)
    // and an id without a definition, all met before "target".
    loadWidgets(R"xml(
  <widget id="root" type="Widget"><child id="a"/><child id="missing"/><child id="b"/></widget>
  <widget id="a" type="Widget"><child id="a1"/><child id="root"/></widget>
  <widget id="a1" type="Widget"><child id="a1"/></widget>
  <widget id="b" type="Widget"><child id="target"/></widget>
  <widget id="target" type="Widget"/>)xml");

    // The definition the search starts from is itself a candidate.
    EXPECT_EQ(def("root")->findDefinition("root"), def("root"));
    // The search goes down through a and a1, passes over the repeated ids and the undefined one,
    // and then reaches the target under b.
    EXPECT_EQ(def("root")->findDefinition("target"), def("target"));
    EXPECT_EQ(def("a")->findDefinition("target"), def("target")) << "through the cycle a -> root -> b";
    // With no match to stop it early, the search has to visit everything and still end, which it
    // can do only by not entering a definition twice.
    EXPECT_EQ(def("root")->findDefinition("nowhere"), nullptr);
}

} // namespace
