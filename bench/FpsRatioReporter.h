#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

// The console output of the benchmark programs. Every benchmark draws one 1024 x 768 frame per
// iteration and is named "<subject>/<case>": the subject is what draws (the engine, the
// software device, or a reference drawing the same quads onto a QImage: "QPainter" or
// "pixman"), the case is the scene drawn. First comes Google Benchmark's table, with wall-clock
// time per frame and a column of frames per second; then, for each case that the references
// drew too, one line per other subject:
//   <case>  <subject>  <fps> fps   QPainter <fps> fps  ratio <r>   pixman <fps> fps  ratio <r>
// where each ratio is the subject's frames per second over the reference's: above 1, the
// subject is faster. With --benchmark_repetitions, each rate is the median of the repetitions;
// with --benchmark_enable_random_interleaving as well, subjects and references take turns, so a
// machine whose speed drifts during the run moves both alike.
class FpsRatioReporter : public benchmark::ConsoleReporter
{
public:
    // Adds the frames-per-second counter to a benchmark that has run (one frame an iteration;
    // its rate follows the benchmark's time, which is wall-clock time here).
    static void countFrames(benchmark::State& state);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // The median frames per second of a benchmark's runs.
    double rateOf(const std::string& name) const;

    // Frames per second of each run by benchmark name, names in the order they first ran.
    std::vector<std::pair<std::string, std::vector<double>>> rates;
};
