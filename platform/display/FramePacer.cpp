/*
 * Computes when the next tick is due by cutting clock time into periods and aiming at the start of
 * the one after the last tick's. The mode picks the period length. A tick is stored as a time, not
 * a refresh number, so a new rate or mode applies to the wait already running.
 */
#include "platform/display/FramePacer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr double nanosecondsPerSecond = 1e9;
constexpr double highestRefreshRate = 1000.0;

} // namespace

FramePacer::FramePacer(Clock clock) : clock(std::move(clock))
{
    setRefreshRate(defaultRefreshRate);
}

void FramePacer::setRefreshRate(double rate)
{
    // The upper limit keeps the period at 1000000 ns or more, so refreshOf never divides by zero
    // when paced.
    hertz = std::isfinite(rate) && rate > 0.0 && rate <= highestRefreshRate ? rate
                                                                            : defaultRefreshRate;
    refreshPeriod = qint64(std::llround(nanosecondsPerSecond / hertz));
}

double FramePacer::refreshRate() const
{
    return hertz;
}

void FramePacer::setMode(Mode mode)
{
    currentMode = mode;
}

FramePacer::Mode FramePacer::mode() const
{
    return currentMode;
}

qint64 FramePacer::period() const
{
    switch (currentMode) {
    case Mode::Unpaced:
        return 0;
    case Mode::Resting:
        return restingPeriod;
    default:
        return refreshPeriod;
    }
}

qint64 FramePacer::refreshOf(qint64 time) const
{
    // Floor division: the clock of a test may start below zero.
    const qint64 step = period();
    // With a step of 10, both -1 and -10 give -1, where plain division would put -1 in refresh 0.
    return time >= 0 ? time / step : -((-time + step - 1) / step);
}

qint64 FramePacer::timeUntilDue() const
{
    // The zero period must return here, before refreshOf divides by it.
    if (!ticking || period() == 0)
        return 0;
    const qint64 now = clock ? clock() : monotonicNow();
    // At 60 Hz the period is 16666667, so a tick at 20000000 lies in refresh 1 and the next is due
    // at 33333334.
    const qint64 next = (refreshOf(lastTick) + 1) * period();
    return std::max<qint64>(0, next - now);
}

void FramePacer::ticked()
{
    lastTick = clock ? clock() : monotonicNow();
    ticking = true;
}

void FramePacer::tickAndWait()
{
    ticked();
    const qint64 wait = timeUntilDue();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

void FramePacer::reset()
{
    ticking = false;
}

qint64 FramePacer::monotonicNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double FramePacer::refreshRateOf(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    // Screens exist only under a GUI application; a plain core application gets the default rate.
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    return screen ? double(screen->refreshRate()) : defaultRefreshRate;
}

bool FramePacer::unpacedByEnvironment()
{
    const QByteArray value = qgetenv("OSTREL_UNPACED");
    return !value.isEmpty() && value != "0";
}
