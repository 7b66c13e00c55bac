// The schedule of a paced frame loop on an injected clock: a loop that sleeps until the next
// tick is due and then ticks, as the engine's loop and the software device's presents do.
#include "platform/display/FramePacer.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 millisecond = 1000000;

class FramePacerTest : public testing::Test
{
protected:
    // Sleeps until the next tick is due, plus a lateness of the loop's own, and ticks; the
    // time of the tick.
    qint64 tickWhenDue(qint64 lateness = 0)
    {
        now += pacer.timeUntilDue() + lateness;
        pacer.ticked();
        return now;
    }

    // How many ticks a loop that wakes every step takes during the span.
    int ticksPolledOver(qint64 span, qint64 step)
    {
        int ticks = 0;
        for (const qint64 end = now + span; now < end; now += step)
            if (pacer.timeUntilDue() == 0) {
                pacer.ticked();
                ++ticks;
            }
        return ticks;
    }

    qint64 now = 5 * millisecond; // not on a refresh
    FramePacer pacer{[this] { return now; }};
};

} // namespace

TEST_F(FramePacerTest, TicksOnceARefreshOnTheRefreshGrid)
{
    pacer.setRefreshRate(60.0);
    const qint64 period = pacer.period();
    EXPECT_EQ(period, 16666667);
    EXPECT_EQ(pacer.timeUntilDue(), 0) << "the first tick is due at once";
    tickWhenDue();
    EXPECT_EQ(tickWhenDue(), period) << "the second comes at the next refresh";
    EXPECT_EQ(tickWhenDue(), 2 * period);
    // A loop that wakes every millisecond ticks once a refresh, however often it looks.
    EXPECT_EQ(ticksPolledOver(100 * period + period / 2, millisecond), 100);
}

TEST_F(FramePacerTest, TicksLateByUpToAMillisecondDoNotDriftOverAThousandTicks)
{
    pacer.setRefreshRate(75.0);
    const qint64 period = pacer.period();
    const qint64 first = tickWhenDue();
    qint64 last = first;
    for (int i = 1; i <= 1000; ++i)
        last = tickWhenDue(qint64(i * 7919 % 1000) * 1000); // 0 to 999 µs late
    const qint64 grid = (first / period + 1000) * period;
    EXPECT_GE(last, grid);
    EXPECT_LT(last, grid + millisecond);
}

TEST_F(FramePacerTest, AStallIsFollowedByTheNextRefreshWithoutABurst)
{
    const qint64 period = pacer.period();
    tickWhenDue();
    tickWhenDue();
    now += 10 * period + period / 3; // a level load
    pacer.ticked();
    const qint64 afterStall = now;
    const qint64 next = tickWhenDue();
    EXPECT_GT(next, afterStall);
    EXPECT_LE(next - afterStall, period);
    EXPECT_EQ(next % period, 0) << "back on the refresh grid";
    EXPECT_EQ(ticksPolledOver(10 * period + period / 2, millisecond / 4), 10);
}

TEST_F(FramePacerTest, UnknownRefreshRatesAreSixtyHertz)
{
    for (const double rate : {0.0, -1.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        pacer.setRefreshRate(rate);
        EXPECT_EQ(pacer.refreshRate(), 60.0) << rate;
    }
    pacer.setRefreshRate(144.0);
    EXPECT_EQ(pacer.period(), 6944444);
}

TEST_F(FramePacerTest, UnpacedTicksAreAlwaysDue)
{
    pacer.setMode(FramePacer::Mode::Unpaced);
    EXPECT_EQ(pacer.period(), 0);
    EXPECT_EQ(ticksPolledOver(millisecond, 1000), 1000);
}

TEST_F(FramePacerTest, RestingTicksFourTimesASecondAndPacedTicksResumeAtTheNextRefresh)
{
    tickWhenDue();
    pacer.setMode(FramePacer::Mode::Resting);
    EXPECT_EQ(ticksPolledOver(10 * 1000 * millisecond, millisecond), 40);

    pacer.setMode(FramePacer::Mode::Paced);
    const qint64 resumed = now;
    EXPECT_LE(tickWhenDue() - resumed, pacer.period());
}

TEST_F(FramePacerTest, ResetMakesTheNextTickDueAtOnce)
{
    tickWhenDue();
    EXPECT_GT(pacer.timeUntilDue(), 0);
    pacer.reset();
    EXPECT_EQ(pacer.timeUntilDue(), 0);
}

TEST(FramePacerSwitchTest, OstrelUnpacedSetToAnythingButZeroUnpaces)
{
    const QByteArray saved = qgetenv("OSTREL_UNPACED");
    const struct
    {
        const char* value;
        bool unpaced;
    } cases[] = {{"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        qputenv("OSTREL_UNPACED", c.value);
        EXPECT_EQ(FramePacer::unpacedByEnvironment(), c.unpaced) << c.value;
    }
    qunsetenv("OSTREL_UNPACED");
    EXPECT_FALSE(FramePacer::unpacedByEnvironment());
    if (!saved.isNull())
        qputenv("OSTREL_UNPACED", saved);
}
