#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// The schedule of a frame loop that the display paces, as a vertical retrace paces a
// Direct3D 9 device presenting with D3DPRESENT_INTERVAL_ONE: at most one tick a refresh.
// The refreshes lie on a fixed grid of the monotonic clock (every period since its zero), so
// ticks taken when due never drift, however late each comes, and a tick after a stall (a level
// load, a slow frame) is followed by the next refresh, never by a burst of ticks making up for
// the ones missed. Unpaced, a tick is always due. Resting (a paused game, a hidden window), the
// grid is a quarter of a second.
//
// The clock is injectable, so the schedule is tested without waiting.
class FramePacer
{
public:
    // Monotonic time in nanoseconds.
    using Clock = std::function<qint64()>;

    enum class Mode { Paced, Unpaced, Resting };

    // The refresh rate taken when the screen's is unknown.
    static constexpr double defaultRefreshRate = 60.0;
    // The period of a resting schedule: four ticks a second.
    static constexpr qint64 restingPeriod = 250000000;

    // A paced schedule at the default refresh rate on clock (the monotonic clock when empty),
    // with no tick taken yet: the first is due at once.
    explicit FramePacer(Clock clock = {});

    // The refresh rate of the paced schedule in hertz; one that is not a number, not positive
    // or above 1000 Hz stands for an unknown rate and gives the default.
    void setRefreshRate(double hertz);
    double refreshRate() const;

    void setMode(Mode mode);
    Mode mode() const;

    // The nanoseconds between ticks in the current mode: 0 when unpaced.
    qint64 period() const;

    // The nanoseconds until the next tick is due: 0 when it is due now (no tick taken yet,
    // unpaced, or the refresh in which the last tick came has passed).
    qint64 timeUntilDue() const;

    // Records a tick taken now: the next is due at the next refresh.
    void ticked();

    // Records a tick taken now, then sleeps the calling thread until the next is due: for a
    // loop that does a tick's work at once and rests after it, so that the work runs on
    // without a sleep in between (a sleep leaves the processor's caches to other programs).
    void tickAndWait();

    // Forgets the last tick: the next is due at once.
    void reset();

    // The monotonic clock in nanoseconds, the default clock of every schedule.
    static qint64 monotonicNow();

    // The refresh rate of the screen that shows window (its primary screen when it shows none,
    // the default when that is unknown or there is no window).
    static double refreshRateOf(const QWidget* window);

    // True when the environment variable OSTREL_UNPACED is set to anything but "" or "0":
    // the switch that runs frame loops and presents unpaced, for tests that need frames fast.
    static bool unpacedByEnvironment();

private:
    // The number of the refresh (of the current period) in which time falls.
    qint64 refreshOf(qint64 time) const;

    Clock clock;
    double hertz = defaultRefreshRate;
    qint64 refreshPeriod = 0;
    Mode currentMode = Mode::Paced;
    qint64 lastTick = 0;
    bool ticking = false;
};
