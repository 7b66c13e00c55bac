// The frame clock: whole milliseconds between readings, with the fraction of a millisecond
// carried on, on a monotonic time source.
#include "engine/core/FrameClock.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

qint64 fakeTime = 0;

qint64 fakeNanoseconds()
{
    return fakeTime;
}

class FrameClockTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fakeTime = 5'000'000'000;
        FrameClock::setTimeSource(&fakeNanoseconds);
    }
    void TearDown() override { FrameClock::setTimeSource(nullptr); }

    // The readings after each step, in nanoseconds, from a clock started now.
    static std::vector<int> readings(const std::vector<qint64>& steps)
    {
        FrameClock clock;
        clock.start();
        std::vector<int> result;
        for (qint64 step : steps) {
            fakeTime += step;
            result.push_back(clock.takeMilliseconds());
        }
        return result;
    }
};

} // namespace

TEST_F(FrameClockTest, ReadingsAreWholeMillisecondsWithTheRestCarriedOn)
{
    struct Case
    {
        const char* name;
        std::vector<qint64> steps;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"whole milliseconds", {15'000'000, 1'000'000, 0}, {15, 1, 0}},
        {"fractions add up", {400'000, 400'000, 400'000, 400'000, 400'000}, {0, 0, 1, 0, 1}},
        {"a long tick keeps its rest", {16'700'000, 16'700'000, 16'600'000}, {16, 17, 17}},
        {"time going back reads 0", {2'000'000, -5'000'000, 4'000'000}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readings(c.steps), c.expected);
    }
}

TEST_F(FrameClockTest, FirstReadingOfAnUnstartedClockStartsItAtZero)
{
    FrameClock clock;
    EXPECT_FALSE(clock.isStarted());
    EXPECT_EQ(clock.takeMilliseconds(), 0);
    EXPECT_TRUE(clock.isStarted());
    fakeTime += 3'000'000;
    EXPECT_EQ(clock.takeMilliseconds(), 3);

    // A restart drops the time carried so far.
    fakeTime += 900'000;
    clock.start();
    fakeTime += 200'000;
    EXPECT_EQ(clock.takeMilliseconds(), 0);
}

TEST_F(FrameClockTest, MonotonicSourceCountsTheRealTimeThatPassed)
{
    FrameClock::setTimeSource(nullptr);
    FrameClock clock;
    QElapsedTimer wall;
    clock.start();
    wall.start();
    qint64 total = 0;
    while (wall.elapsed() < 60)
        total += clock.takeMilliseconds();
    // The clock started before the wall timer and is read between the wall timer's two
    // readings; only the last fraction of a millisecond is not counted yet.
    const qint64 before = wall.elapsed();
    total += clock.takeMilliseconds();
    const qint64 after = wall.elapsed();
    EXPECT_GE(total, before - 1);
    EXPECT_LE(total, after + 1);
}
