/*
 * Checks positions, directions and lengths on a path of points, where t is the share of the total
 * length walked. The paths have legs of whole length, so each expected value can be worked out by
 * hand. Further tests cover paths with no length, edits that must change the length at once, and
 * coordinates that are not finite.
 */
#include "engine/core/PointPath.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

// A path of the given points, in order.
struct PointPathOf : PointPath
{
    PointPathOf(std::initializer_list<Float2> points)
        : PointPath("p")
    {
        for (const Float2& p : points)
            addPoint(p);
    }
};

struct WalkCase
{
    float t;
    Float2 point;
    // The whole vector of the leg, not scaled to length 1: {10, 0} for a leg of 10.
    Float2 direction;
};

TEST(PointPathTest, WalksInProportionToLength)
{
    // The corner path, with a repeated point that the walk skips.
    const PointPathOf path({{0, 0}, {10, 0}, {10, 0}, {10, 10}});
    EXPECT_FLOAT_EQ(path.getLength(), 20.0f);
    // At 0.5 the walk stands on the corner and still has the first leg's direction. Past the end
    // it stays on the last point, but a negative t runs on backwards: -0.25 of 20 gives x = -5.
    const WalkCase cases[] = {
        {0.0f, {0, 0}, {10, 0}},     {0.25f, {5, 0}, {10, 0}},   {0.5f, {10, 0}, {10, 0}},
        {0.75f, {10, 5}, {0, 10}},   {1.0f, {10, 10}, {0, 10}},  {1.5f, {10, 10}, {0, 10}},
        {-0.25f, {-5, 0}, {10, 0}},  {0.0000005f, {0, 0}, {10, 0}}};
    for (const WalkCase& c : cases) {
        const Float2 point = path.pointAt(c.t);
        // The smallest t is only 0.00001 units of the 20, well inside the tolerance.
        EXPECT_NEAR(point.x, c.point.x, 1e-4f) << c.t;
        EXPECT_NEAR(point.y, c.point.y, 1e-4f) << c.t;
        EXPECT_EQ(path.directionAt(c.t), c.direction) << c.t;
    }
}

TEST(PointPathTest, ShortPathsHaveFixedAnswers)
{
    const PointPath empty("e");
    EXPECT_EQ(empty.pointAt(0.5f), Float2());
    EXPECT_EQ(empty.directionAt(0.5f), Float2());
    const PointPathOf one({{3, 4}});
    EXPECT_EQ(one.pointAt(0.5f), (Float2{3, 4}));
    EXPECT_EQ(one.directionAt(0.5f), Float2());
    EXPECT_EQ(one.getLength(), 0.0f);
    // Two equal points give a path of length 0, with no leg to take a direction from.
    const PointPathOf still({{3, 4}, {3, 4}});
    EXPECT_EQ(still.pointAt(0.5f), (Float2{3, 4}));
    EXPECT_EQ(still.directionAt(0.0f), Float2());
}

TEST(PointPathTest, EditsKeepTheLengthCurrent)
{
    PointPathOf path({{0, 0}, {3, 4}});
    EXPECT_FLOAT_EQ(path.getLength(), 5.0f);
    // The detour over (0, 4) is 4 + 3 = 7. Index 3 then equals the number of points and appends,
    // adding 6; index 5 is past the end of four points and is refused.
    EXPECT_TRUE(path.insertPoint(1, {0, 4}));
    EXPECT_FLOAT_EQ(path.getLength(), 7.0f);
    EXPECT_TRUE(path.insertPoint(3, {3, 10}));
    EXPECT_FLOAT_EQ(path.getLength(), 13.0f);
    EXPECT_FALSE(path.insertPoint(5, {1, 1}));
    EXPECT_FALSE(path.insertPoint(-1, {1, 1}));
    EXPECT_EQ(path.getNumPoints(), 4);
    // Removing the first point drops its leg of 4, so 13 becomes 9. Three points stay, which puts
    // index 3 out of range below.
    EXPECT_TRUE(path.removePoint(0));
    EXPECT_FLOAT_EQ(path.getLength(), 9.0f);
    EXPECT_FALSE(path.removePoint(3));
    EXPECT_EQ(path.getPoint(0), (Float2{0, 4}));
    EXPECT_EQ(path.getPoint(3), Float2());
}

TEST(PointPathTest, KeepsEveryPointGiven)
{
    const float inf = std::numeric_limits<float>::infinity();
    PointPathOf path({{0, 0}, {10, 0}});
    EXPECT_TRUE(path.insertPoint(1, {0, inf}));
    path.addPoint({std::numeric_limits<float>::quiet_NaN(), 1});
    ASSERT_EQ(path.getNumPoints(), 4);
    EXPECT_EQ(path.getPoint(1), (Float2{0, inf}));
    // The infinite and NaN points leave no finite total length, yet t = 0 must still give the
    // first point.
    EXPECT_EQ(path.pointAt(0.0f), (Float2{0, 0}));
}

} // namespace
