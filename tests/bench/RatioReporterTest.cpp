// The benchmarks' console output on runs made by hand as Google Benchmark reports them: the
// ratios come from the medians of the iteration runs, never from the aggregate rows that
// repetitions add.
#include "RatioReporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using BenchmarkRun = benchmark::BenchmarkReporter::Run;

// An iteration run of the benchmark taking the real time per iteration, in microseconds, with a
// frames-per-second counter when fps is positive.
BenchmarkRun iterationRun(const std::string& name, double microseconds, double fps = 0)
{
    BenchmarkRun run;
    run.run_name.function_name = name;
    run.run_type = BenchmarkRun::RT_Iteration;
    run.time_unit = benchmark::kMicrosecond;
    run.iterations = 1000;
    run.real_accumulated_time = microseconds * 1e-6 * 1000;
    run.cpu_accumulated_time = run.real_accumulated_time;
    if (fps > 0)
        run.counters["fps"] = benchmark::Counter(fps);
    return run;
}

// The aggregate rows of repetitions, with the values Google Benchmark would put in them.
std::vector<BenchmarkRun> aggregateRows(const std::string& name, double mean, double median,
                               double stddev)
{
    std::vector<BenchmarkRun> rows;
    const struct { const char* name; double value; benchmark::StatisticUnit unit; } stats[] = {
        {"mean", mean, benchmark::kTime},
        {"median", median, benchmark::kTime},
        {"stddev", stddev, benchmark::kTime},
        {"cv", stddev / mean, benchmark::kPercentage},
    };
    for (const auto& stat : stats) {
        BenchmarkRun row = iterationRun(name, stat.value, 1e6 / stat.value);
        row.run_type = BenchmarkRun::RT_Aggregate;
        row.aggregate_name = stat.name;
        row.aggregate_unit = stat.unit;
        row.iterations = 1;
        row.real_accumulated_time = stat.unit == benchmark::kTime ? stat.value * 1e-6 : stat.value;
        rows.push_back(row);
    }
    return rows;
}

// The repetitions of a benchmark with the real times per iteration, each run counting frames at
// the rate its time gives, followed by the aggregate rows when there is more than one.
std::vector<BenchmarkRun> repetitions(const std::string& name, const std::vector<double>& microseconds)
{
    std::vector<BenchmarkRun> runs;
    double sum = 0;
    for (double time : microseconds) {
        runs.push_back(iterationRun(name, time, 1e6 / time));
        sum += time;
    }
    if (microseconds.size() > 1) {
        // Values far from the iteration runs', so that a ratio taken from a row shows.
        const std::vector<BenchmarkRun> rows = aggregateRows(name, 3 * sum, 5 * sum, 7 * sum);
        runs.insert(runs.end(), rows.begin(), rows.end());
    }
    return runs;
}

// What the reporter prints after the table for the runs, reported as Google Benchmark reports
// them (each benchmark's runs in one call), with one comparison of "Call/Host" to "Call/Raw".
std::string ratioLines(const std::vector<std::vector<BenchmarkRun>>& reports)
{
    std::ostringstream table;
    std::ostringstream out;
    RatioReporter reporter(benchmark::ConsoleReporter::OO_None);
    reporter.SetOutputStream(&table);
    reporter.SetErrorStream(&table);
    reporter.compareTimes({"update + isDone", "Call/Host", "host", "Call/Raw", "raw", "us", 3, 2});
    for (const std::vector<BenchmarkRun>& runs : reports)
        reporter.ReportRuns(runs);
    reporter.SetOutputStream(&out);
    reporter.Finalize();
    return out.str();
}

struct TimeCase
{
    const char* what;
    std::vector<double> host;
    std::vector<double> raw;
    const char* line; // empty: no line
};

} // namespace

TEST(RatioReporterTest, TimeRatioIsTheRatioOfTheIterationMedians)
{
    const TimeCase cases[] = {
        {"five repetitions", {0.50, 0.60, 0.52, 0.55, 0.51}, {0.20, 0.25, 0.19, 0.20, 0.21},
         "update + isDone: host 0.520 us   raw 0.200 us   ratio 2.60\n"},
        {"four repetitions", {0.40, 0.60, 0.50, 0.70}, {0.20, 0.30, 0.10, 0.25},
         "update + isDone: host 0.550 us   raw 0.225 us   ratio 2.44\n"},
        {"one run each", {0.90}, {0.30}, "update + isDone: host 0.900 us   raw 0.300 us   ratio 3.00\n"},
        {"no reference", {0.90}, {}, ""},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ratioLines({repetitions("Call/Host", c.host), repetitions("Call/Raw", c.raw)}),
                  c.line);
    }
}

TEST(RatioReporterTest, FrameRateRatiosAreTheRatiosOfTheIterationMedians)
{
    // 1,000, 800 and 500 frames a second at the medians; the references' aggregate rows and
    // the runs of another case and of a benchmark without frames must not enter a line.
    const std::string lines = ratioLines({
        repetitions("Device/scene", {1e6 / 900, 1e6 / 1000, 1e6 / 1100}),
        repetitions("QPainter/scene", {1e6 / 800, 1e6 / 700, 1e6 / 850}),
        repetitions("pixman/scene", {1e6 / 500, 1e6 / 400, 1e6 / 600}),
        repetitions("QPainter/sprites", {1e6 / 100, 1e6 / 100, 1e6 / 100}),
        {iterationRun("Device/plain", 10)},
    });
    EXPECT_EQ(lines, "scene          Device             1000.0 fps   QPainter    800.0 fps  ratio "
                     "1.25   pixman    500.0 fps  ratio 2.00\n");
}

TEST(RatioReporterTest, RepetitionsReportedOneByOneGiveTheSameMedian)
{
    // Random interleaving reports each repetition on its own, the aggregate rows last.
    std::vector<std::vector<BenchmarkRun>> reports;
    for (const std::string& name : {std::string("Call/Host"), std::string("Call/Raw")})
        for (double time : {0.3, 0.1, 0.2})
            reports.push_back({iterationRun(name, name == "Call/Host" ? 2 * time : time)});
    reports.push_back(aggregateRows("Call/Host", 9, 9, 9));
    reports.push_back(aggregateRows("Call/Raw", 1, 1, 1));
    EXPECT_EQ(ratioLines(reports), "update + isDone: host 0.400 us   raw 0.200 us   ratio 2.00\n");
}
