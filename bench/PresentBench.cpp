// What showing a presented 1024x768 frame on a full-screen window costs, beside drawing it: the
// bilinear scaling (FrameScaler) into the window's 1440x1080 picture on a 1920x1080 screen, of
// the whole frame ("Scale/whole") and of the part that a twinkling star of 64x16 frame pixels
// changes ("Scale/changed") and of forty glows of 32x16 frame pixels scattered over the frame
// ("Scale/glows", each part scaled straight into the screen's image as the window does, so that
// the cost of each call and each row shows); for reference, Qt's smooth scaling of the whole
// frame onto the screen's image ("QtSmooth/whole"); and finding what changed between two
// frames, equal ("Compare/equal") or with that star changed ("Compare/star"). After the table,
// the whole scaling's time over Qt's, the changed part's and the glows' over the whole frame's
// and the comparison's over the whole frame's scaling.
#include "RatioReporter.h"
#include "platform/d3d9/D3D9Display.h"
#include "platform/display/FrameScaler.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QSize frameSize(1024, 768);
const QSize screenSize(1920, 1080);
const QRect star(512, 96, 64, 16);

// A frame with detail everywhere, so that no part scales trivially.
QImage detailedFrame()
{
    QImage frame(frameSize, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 255, (x + y * 5) & 255, (x * y) & 255);
    }
    return frame;
}

// The frame's target rectangle on the full-screen window.
QRect screenTarget()
{
    return d3d9FrameTargetRect(frameSize, screenSize);
}

void scaleWhole(benchmark::State& state)
{
    const QImage frame = detailedFrame();
    FrameScaler scaler;
    scaler.setPictureSize(screenTarget().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(scaler.scale(frame));
}

void scaleChanged(benchmark::State& state)
{
    const QImage frame = detailedFrame();
    FrameScaler scaler;
    scaler.setPictureSize(screenTarget().size());
    scaler.scale(frame);
    for (auto _ : state)
        benchmark::DoNotOptimize(scaler.scale(frame, star));
}

// Forty parts of 32x16 frame pixels spread over the frame, as a few glows changing give.
std::vector<QRect> glows()
{
    std::vector<QRect> parts;
    unsigned state = 12345;
    for (int i = 0; i < 40; ++i) {
        state = state * 1103515245u + 12345u;
        const int x = int((state >> 8) % unsigned(frameSize.width() - 32));
        state = state * 1103515245u + 12345u;
        const int y = int((state >> 8) % unsigned(frameSize.height() - 16));
        parts.emplace_back(x, y, 32, 16);
    }
    return parts;
}

void scaleGlows(benchmark::State& state)
{
    const QImage frame = detailedFrame();
    QImage screen(screenSize, QImage::Format_RGB32);
    const QRect target = screenTarget();
    FrameScaler scaler;
    scaler.setPictureSize(target.size());
    std::vector<QRect> areas;
    for (const QRect& part : glows())
        areas.push_back(FrameScaler::pictureRect(part, frameSize, target.size()));
    for (auto _ : state)
        for (const QRect& area : areas)
            benchmark::DoNotOptimize(scaler.scaleInto(frame, area, &screen, target.topLeft()));
}

// The reference: Qt's smooth scaling of the whole frame into the full-screen window's image.
void qtSmoothWhole(benchmark::State& state)
{
    const QImage frame = detailedFrame();
    QImage screen(screenSize, QImage::Format_RGB32);
    const QRect target = screenTarget();
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, frame);
    }
}

void compare(benchmark::State& state)
{
    const QImage before = detailedFrame();
    QImage after = before.copy();
    if (state.range(0) == 1)
        after.setPixel(star.center(), qRgb(255, 255, 255));
    for (auto _ : state)
        benchmark::DoNotOptimize(d3d9ChangedRegion(before, after));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("Scale/whole", scaleWhole)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Scale/changed", scaleChanged)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Scale/glows", scaleGlows)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QtSmooth/whole", qtSmoothWhole)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Compare/equal", compare)->Arg(0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Compare/star", compare)->Arg(1)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.compareTimes({"the whole frame scaled, ours / Qt's smooth scaling", "Scale/whole",
                           "scaler", "QtSmooth/whole", "Qt", "us", 1, 3});
    reporter.compareTimes({"a star's part / the whole frame, scaled", "Scale/changed", "changed",
                           "Scale/whole", "whole", "us", 1, 3});
    reporter.compareTimes({"forty glows' parts / the whole frame, scaled", "Scale/glows", "glows",
                           "Scale/whole", "whole", "us", 1, 3});
    reporter.compareTimes({"finding nothing changed / scaling the whole frame", "Compare/equal/0",
                           "compare", "Scale/whole", "scale", "us", 1, 3});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
