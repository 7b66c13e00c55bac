/*
 * Checks how BezierPath maps one parameter over a chain of cubic segments, and what it answers
 * where the mathematics gives none: too few points, parameters out of range, vanishing
 * derivatives, coordinates that are not finite. Neighbouring segments share a point, so n segments
 * take 3n + 1 points. The later tests edit a path and look at the cached polyline it is flattened
 * into, including that the cache follows the edits.
 */
#include "engine/core/BezierPath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// A path of the given points, in order.
struct BezierPathOf : BezierPath
{
    // The points go through addPoint, so its refusals apply here too and the path may hold fewer
    // points than were listed.
    BezierPathOf(std::initializer_list<Float2> points)
        : BezierPath("p")
    {
        for (const Float2& p : points)
            addPoint(p);
    }
};

void expectNear(const Float2& actual, const Float2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

float length(const Float2& v)
{
    return std::hypot(v.x, v.y);
}

TEST(BezierPathTest, EvaluatesSegmentsByParameter)
{
    const Float2 p0{0, 0}, p1{10, 40}, p2{50, 40}, p3{80, 0};
    const BezierPathOf one({p0, p1, p2, p3});
    expectNear(one.pointAt(0.0f), p0, "t = 0");
    // At the middle the four points weigh 1, 3, 3 and 1 eighths, which gives (32.5, 30).
    expectNear(one.pointAt(0.5f), {(0 + 30 + 150 + 80) / 8.0f, (0 + 120 + 120 + 0) / 8.0f}, "t = 0.5");
    expectNear(one.pointAt(1.0f), p3, "t = 1");

    const Float2 p6{200, 10};
    const BezierPathOf two({p0, p1, p2, p3, {90, -20}, {150, 60}, p6});
    expectNear(two.pointAt(0.5f), p3, "two segments, t = 0.5 is the joint");
    expectNear(two.pointAt(1.0f), p6, "two segments, t = 1");
    // With two segments t is doubled: 0.25 becomes 0.5 within the first one.
    expectNear(two.pointAt(0.25f), one.pointAt(0.5f), "first segment's middle");

    const BezierPathOf five({p0, p1, p2, p3, {1000, 1000}});
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        expectNear(five.pointAt(t), one.pointAt(t), "a fifth point belongs to no segment");
}

TEST(BezierPathTest, PathsOfFewPointsHaveFixedAnswers)
{
    const BezierPath empty("e");
    EXPECT_EQ(empty.pointAt(0.5f), Float2());
    EXPECT_EQ(empty.directionAt(0.5f), (Float2{1, 0}));
    const BezierPathOf three({{4, 5}, {6, 7}, {8, 9}});
    EXPECT_EQ(three.pointAt(0.7f), (Float2{4, 5}));
    EXPECT_EQ(three.directionAt(0.7f), Float2());
    // Values that no right answer has, so that an output left unwritten fails the test.
    unsigned int first = 9;
    float local = 9;
    three.getSegment(0.7f, first, local);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(local, 0.0f);
}

TEST(BezierPathTest, SegmentsStayWithinThePointsForAnyParameter)
{
    const BezierPathOf path({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {20, 0}, {20, 10}, {30, 10}});
    // t times the two segments gives segment and remainder: 0.75 becomes 1.5, so the segment from
    // point 3 at 0.5. The last segment keeps t = 1 as its own end, and a t outside 0..1 runs on
    // along the nearest segment: 1.25 becomes 2.5, so 1.5 within the second.
    const struct { float t; unsigned int first; float local; } inside[] = {
        {0.0f, 0, 0.0f}, {0.25f, 0, 0.5f}, {0.5f, 3, 0.0f}, {0.75f, 3, 0.5f}, {1.0f, 3, 1.0f},
        {-0.25f, 0, -0.5f}, {1.25f, 3, 1.5f}};
    for (const auto& c : inside) {
        unsigned int first = 99;
        float local = 99;
        path.getSegment(c.t, first, local);
        EXPECT_EQ(first, c.first) << c.t;
        EXPECT_NEAR(local, c.local, 1e-6f) << c.t;
    }
    for (float t : {-3.0f, -1e30f, 7.0f, 1e30f, Inf, -Inf, Nan}) {
        unsigned int first = 99;
        float local = 0;
        path.getSegment(t, first, local);
        EXPECT_TRUE(first == 0u || first == 3u) << t;
        // The point itself may overflow for such a t, so its value is not checked; the call must
        // merely return.
        path.pointAt(t);
        const Float2 direction = path.directionAt(t);
        EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y)) << t;
    }
    EXPECT_EQ(path.segmentPoint(4, 0.5f), Float2()) << "a segment past the last point";
    // In 32 bits 0xFFFFFFFD + 3 is 0, so a range check on the sum would let this index through.
    EXPECT_EQ(path.segmentPoint(0xFFFFFFFDu, 0.5f), Float2()) << "an index that wraps around";
    EXPECT_EQ(path.segmentDirection(0xFFFFFFFFu, 0.5f), Float2());
}

TEST(BezierPathTest, DirectionsAreUnitTangentsAndAlwaysFinite)
{
    const BezierPathOf line({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    expectNear(line.directionAt(0.5f), {1, 0}, "straight line");
    const BezierPathOf arch({{0, 0}, {0, 30}, {30, 30}, {30, 0}});
    expectNear(arch.directionAt(0.0f), {0, 1}, "start of an arch");
    expectNear(arch.directionAt(1.0f), {0, -1}, "end of an arch");

    // A vanishing derivative: the chord of the segment, else (1, 0).
    const BezierPathOf cusp({{0, 0}, {0, 0}, {40, 30}, {40, 30}});
    // The first two points coincide, so the derivative at 0 vanishes. The chord (40, 30) has
    // length 50, which gives (0.8, 0.6).
    expectNear(cusp.directionAt(0.0f), {0.8f, 0.6f}, "cusp at the start");
    const BezierPathOf dot({{5, 5}, {5, 5}, {5, 5}, {5, 5}});
    EXPECT_EQ(dot.directionAt(0.5f), (Float2{1, 0}));
    // At the middle the pulls of (10, 10) and (-10, -10) cancel, and the chord is zero as well.
    // Which way the answer points is left open; its length must be 1.
    const BezierPathOf loop({{0, 0}, {10, 10}, {10, 10}, {0, 0}});
    const Float2 turn = loop.directionAt(0.5f);
    EXPECT_NEAR(length(turn), 1.0f, 1e-5f) << "the turning point of a closed segment";
}

TEST(BezierPathTest, RefusesPointsThatAreNotFinite)
{
    // Three of the seven points are refused, and the other four close up in order to form one
    // segment.
    BezierPathOf path({{0, 0}, {Nan, 0}, {0, Inf}, {10, 0}, {20, 0}, {-Inf, 1}, {30, 0}});
    EXPECT_EQ(path.getNumPoints(), 4u);
    path.setPoint(1, {Nan, Nan});
    EXPECT_EQ(path.getPoint(1), (Float2{10, 0}));
    const QVector<Float2> polyline = path.getPolyline();
    EXPECT_EQ(polyline.first(), (Float2{0, 0}));
    EXPECT_EQ(polyline.last(), (Float2{30, 0}));
}

TEST(BezierPathTest, EditsChangePointsWithinRangeOnly)
{
    BezierPathOf path({{1, 1}, {2, 2}});
    path.setPoint(2, {9, 9});
    path.removePoint(2);
    EXPECT_EQ(path.getNumPoints(), 2u);
    EXPECT_EQ(path.getPoint(2), Float2());
    path.setPoint(1, {3, 3});
    // The later points move down, so the former point 1 is read at index 0 below.
    path.removePoint(0);
    EXPECT_EQ(path.getNumPoints(), 1u);
    EXPECT_EQ(path.getPoint(0), (Float2{3, 3}));
    EXPECT_EQ(path.getId(), QString("p"));
    path.setId("q");
    EXPECT_EQ(path.getId(), QString("q"));
}

TEST(BezierPathTest, FlattensIntoPointsAtMostTenUnitsApart)
{
    BezierPathOf path({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {100, -50}, {200, -50}, {200, 0}});
    QVector<Float2> polyline = path.getPolyline();
    ASSERT_GE(polyline.size(), 4);
    EXPECT_EQ(polyline.first(), (Float2{0, 0}));
    EXPECT_EQ(polyline.last(), (Float2{200, 0}));
    int joints = 0;
    for (int i = 1; i < polyline.size(); ++i) {
        const Float2 step{polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y};
        EXPECT_LE(length(step), 10.0f) << "step " << i;
        // The joint ends one segment and starts the next, so it shows up as a step of exactly zero
        // length.
        if (step == Float2())
            ++joints;
    }
    EXPECT_EQ(joints, 1) << "the joint of the two segments stands twice";
    for (int i = 1; i + 1 < polyline.size(); ++i)
        EXPECT_GE(polyline[i].x, polyline[i - 1].x - 1e-3f) << "samples in ascending t";

    // A change rebuilds the cache; a segment whose ends are close keeps only its ends.
    path.setPoint(3, {5, 0});
    // Removed from the back, so that the indexes still to be removed do not shift.
    path.removePoint(6);
    path.removePoint(5);
    path.removePoint(4);
    polyline = path.getPolyline();
    EXPECT_EQ(polyline, (QVector<Float2>{{0, 0}, {5, 0}}));
    EXPECT_TRUE(BezierPathOf({{0, 0}, {1, 1}}).getPolyline().isEmpty());
}

TEST(BezierPathTest, FlatteningEndsForHugeCoordinates)
{
    // The distance between such points, 6e38, is beyond the range of float, so a subdivision that
    // waits for short steps would not end by itself. The size limit below shows that it stops.
    const BezierPathOf path({{-3e38f, 0}, {3e38f, 3e38f}, {-3e38f, -3e38f}, {3e38f, 0}});
    const QVector<Float2> polyline = path.getPolyline();
    EXPECT_GT(polyline.size(), 2);
    EXPECT_LE(polyline.size(), 65537);
    EXPECT_EQ(polyline.last(), (Float2{3e38f, 0}));
}

} // namespace
