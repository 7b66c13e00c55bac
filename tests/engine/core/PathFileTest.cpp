/*
 * Checks how point and bezier paths travel between XML files and the map that a handler fills. A
 * test writes an XML text into its folder, read() parses it into m_paths, and bezier() and
 * points() look up an id as the type the test expects. The map gathers the paths of each read
 * within a test, which lets a second file meet ids of the first. The last test also writes paths
 * back out and compares the bytes.
 */
#include "engine/core/BezierPath.h"
#include "engine/core/PathXmlHandler.h"
#include "engine/core/PointPath.h"
#include "engine/core/XmlPointAttribute.h"
#include "engine/core/XmlWriter.h"

#include "FolderFileTest.h"

namespace {

class PathFileTest : public FolderFileTest
{
protected:
    // The map holds plain pointers, so the fixture deletes what the handler put in.
    ~PathFileTest() override { qDeleteAll(m_paths); }

    bool read(const QString& file)
    {
        PathXmlHandler handler(&m_paths);
        return handler.parse(file, false, false);
    }

    // Null for an unknown id and also for a path of the other type, so one ASSERT_TRUE checks
    // presence and type together.
    BezierPath* bezier(const QString& id) const { return dynamic_cast<BezierPath*>(m_paths.value(id)); }
    PointPath* points(const QString& id) const { return dynamic_cast<PointPath*>(m_paths.value(id)); }

    QHash<QString, Path*> m_paths;
};

TEST(XmlPointAttributeTest, PointsHaveSixSignificantDigits)
{
    EXPECT_EQ(pointText({12.5f, 300.0f}), QString("(12.5, 300)"));
    EXPECT_EQ(pointText({-0.125f, 0.0f}), QString("(-0.125, 0)"));
    EXPECT_EQ(pointText({1234567.0f, 0.1f}), QString("(1.23457e+06, 0.1)"));
}

TEST_F(PathFileTest, ReadsPointAndBezierPaths)
{
    read(writeFile("paths.xml", R"xml(<anything>
      <point_path id="walk"><point pos="(0, 0)"/><point pos="(10,0)"/><point pos="( 10 , 10 )"/></point_path>
      <group><bezier_path id="swing">
        <point pos="(0, 0)"/><point pos="(0, 30)"/><point/><point pos="(30, x)"/>
        <point pos="(nan, 1)"/><point pos="(1, 2, 3)"/><point pos="(inf, 0)"/>
      </bezier_path></group>
    </anything>)xml"));
    ASSERT_EQ(m_paths.size(), 2);
    ASSERT_TRUE(points("walk"));
    EXPECT_EQ(points("walk")->getId(), QString("walk"));
    // The two legs are 10 long each. 0.75 of 20 is 15, so the point lies 5 into the second leg, at
    // (10, 5).
    EXPECT_FLOAT_EQ(points("walk")->getLength(), 20.0f);
    EXPECT_EQ(points("walk")->pointAt(0.75f), (Float2{10, 5}));
    ASSERT_TRUE(bezier("swing"));
    ASSERT_EQ(bezier("swing")->getNumPoints(), 7u) << "unusable positions give (0, 0)";
    EXPECT_EQ(bezier("swing")->getPoint(1), (Float2{0, 30}));
    // Index 2 has no position, 3 a letter, 4 a nan, 5 three numbers and 6 an infinity. Each still
    // takes its place in the path.
    for (unsigned int i = 2; i < 7; ++i)
        EXPECT_EQ(bezier("swing")->getPoint(i), Float2()) << i;
}

TEST_F(PathFileTest, IgnoresRepeatedAndNamelessPaths)
{
    read(writeFile("a.xml", R"xml(<doc>
      <bezier_path id="p"><point pos="(1, 1)"/></bezier_path>
      <point_path id="p"><point pos="(2, 2)"/></point_path>
      <point_path id=""><point pos="(3, 3)"/></point_path>
      <point_path><point pos="(4, 4)"/></point_path>
      <point pos="(5, 5)"/>
      <point_path id="outer"><point pos="(6, 6)"/><bezier_path id="inner"><point pos="(7, 7)"/></bezier_path></point_path>
    </doc>)xml"));
    // The map still holds the first file's paths: outer is a repeat and is dropped, q is new,
    // which makes three with p.
    read(writeFile("b.xml", R"xml(<doc><point_path id="outer"/><point_path id="q"/></doc>)xml"));
    EXPECT_EQ(m_paths.size(), 3);
    ASSERT_TRUE(bezier("p"));
    EXPECT_EQ(bezier("p")->getNumPoints(), 1u);
    ASSERT_TRUE(points("outer"));
    EXPECT_EQ(points("outer")->getNumPoints(), 2) << "a nested path element is ignored";
    EXPECT_EQ(points("outer")->getPoint(1), (Float2{7, 7}));
    EXPECT_TRUE(points("q"));
    EXPECT_FALSE(read(path("missing.xml")));
}

TEST_F(PathFileTest, BezierPathsAreWrittenBackIdentical)
{
    // Numbers stand in the six-digit form the writer gives, such as 1e+06 and 0.333333, or the
    // round trip could not keep the bytes.
    const QByteArray text = R"xml(<?xml version="1.0" encoding="UTF-8" ?>
<doc >
  <bezier_path id="deal" >
    <point pos="(12.5, 300)" />
    <point pos="(-0.125, 1e+06)" />
    <point pos="(0, 0.333333)" />
    <point pos="(1024, 768)" />
  </bezier_path>
  <bezier_path id="none_yet" />
</doc>
)xml";
    ASSERT_TRUE(read(writeFile("in.xml", text)));
    XmlWriter writer(path("out.xml"), false);
    ASSERT_TRUE(writer.open());
    // A QHash has no fixed order, so the ids are written in the order of the file.
    for (const char* id : {"deal", "none_yet"}) {
        ASSERT_TRUE(bezier(id)) << id;
        bezier(id)->write(writer);
    }
    writer.close();
    EXPECT_EQ(storedBytes(path("out.xml")), text);
}

} // namespace
