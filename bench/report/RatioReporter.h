#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

// The console output of every benchmark program: Google Benchmark's table, then the ratios of
// its benchmarks to their references, each taken from the medians of the iteration runs (with
// --benchmark_repetitions, the median of the repetitions; without, the one run). The aggregate
// rows that repetitions add (mean, median, standard deviation, coefficient of variation) are
// printed in the table but never enter a ratio.
//
// Two kinds of line follow the table:
// - frames per second: benchmarks named "<subject>/<case>" that count frames (countFrames) are
//   compared with the references "QPainter/<case>" and "pixman/<case>" that drew the same
//   quads, one line per case and subject that a reference drew too:
//     <case>  <subject>  <fps> fps   QPainter <fps> fps  ratio <r>   pixman <fps> fps  ratio <r>
//   where each ratio is the subject's rate over the reference's: above 1, the subject is faster;
// - times: for each comparison asked for with compareTimes,
//     <label>: <subject> <time> <unit>   <reference> <time> <unit>   ratio <subject / reference>
//   where each time is the benchmark's real time per iteration in the unit it is reported in.
// With --benchmark_enable_random_interleaving as well, subjects and references take turns, so a
// machine whose speed drifts during the run moves both alike.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Two benchmarks compared by time; the names are those the benchmarks were registered
    // under (with any arguments appended as "/<arg>"), the labels what the line shows.
    struct TimeComparison
    {
        std::string label;
        std::string subject;
        std::string subjectLabel;
        std::string reference;
        std::string referenceLabel;
        std::string unit;      // the unit the two benchmarks report their times in
        int timeDigits = 3;    // decimals of the times
        int ratioDigits = 2;   // decimals of the ratio
    };

    // Colour and tabular output as the console reporter's options say.
    explicit RatioReporter(OutputOptions options = OO_Defaults);

    // Adds the frames-per-second counter to a benchmark that has run (one frame an iteration;
    // its rate follows the benchmark's time, which is wall-clock time here).
    static void countFrames(benchmark::State& state);

    // Asks for a line comparing two benchmarks by time at the end of the run; nothing is
    // printed for it when either benchmark did not run.
    void compareTimes(TimeComparison comparison);

    // The median real time per iteration (in the benchmark's unit) and the median frames per
    // second of the benchmark's iteration runs so far; 0 when none ran (or none counted frames).
    double medianTime(const std::string& name) const;
    double medianRate(const std::string& name) const;

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // What the iteration runs of one benchmark measured, one entry a run.
    struct Measures
    {
        std::vector<double> times;
        std::vector<double> rates;
    };

    const Measures* find(const std::string& name) const;
    void printRateLines(std::ostream& out) const;
    void printTimeLines(std::ostream& out) const;

    // The measures by benchmark name, names in the order they first ran.
    std::vector<std::pair<std::string, Measures>> measures;
    std::vector<TimeComparison> comparisons;
};
