/*
 * Gathers the frame rate of each run while the benchmarks go on and compares them once all have
 * finished. A benchmark calls countFrames() after its loop, ReportRuns() files the resulting rate
 * under the benchmark's name, and Finalize() matches each subject with the references by the case
 * part of that name. Comparing at the end makes the order of the benchmarks irrelevant.
 */
#include "FpsRatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// The subjects that draw the reference frames, in the order their columns appear.
const char* const referenceSubjects[] = {"QPainter", "pixman"};

// The benchmark's name as it was registered: "<subject>/<case>" with any arguments appended,
// without the "/real_time" that Google Benchmark adds.
std::string registeredName(const benchmark::BenchmarkReporter::Run& run)
{
    // A function name "engine/sprites" with the argument 1000 becomes "engine/sprites/1000".
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

// The entry of rates (name, runs) for a benchmark name, or rates.end().
template <class Rates>
auto findRates(Rates& rates, const std::string& name)
{
    return std::find_if(rates.begin(), rates.end(),
                        [&](const auto& entry) { return entry.first == name; });
}

} // namespace

void FpsRatioReporter::countFrames(benchmark::State& state)
{
    // A rate counter is divided by the measured time: 500 iterations in 2 seconds show as 250.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void FpsRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto fps = run.counters.find("fps");
        // With repetitions the library also reports aggregates such as mean and median. Taking
        // them in would count the same runs twice.
        if (run.run_type != Run::RT_Iteration || fps == run.counters.end())
            continue;
        const std::string name = registeredName(run);
        auto found = findRates(rates, name);
        if (found == rates.end())
            found = rates.insert(rates.end(), {name, {}});
        found->second.push_back(fps->second.value);
    }
}

double FpsRatioReporter::rateOf(const std::string& name) const
{
    const auto found = findRates(rates, name);
    if (found == rates.end() || found->second.empty())
        return 0.0;
    // Sorts a copy, so the stored rates keep their order.
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    // Rates of 90, 110 and 100 give 100; an even count takes the mean of the middle two.
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void FpsRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const auto& entry : rates) {
        const std::string& name = entry.first;
        const double rate = rateOf(name);
        // The first slash alone divides the name, so the case "sprites/1000" keeps its own.
        const std::size_t slash = name.find('/');
        const std::string subject = name.substr(0, slash);
        if (slash == std::string::npos
            || std::find(std::begin(referenceSubjects), std::end(referenceSubjects), subject)
                   != std::end(referenceSubjects))
            continue;
        const std::string drawnCase = name.substr(slash + 1);
        std::string line;
        for (const char* reference : referenceSubjects) {
            const double referenceRate = rateOf(std::string(reference) + "/" + drawnCase);
            // Zero means that the reference has no rate for this case; skipping it also avoids
            // dividing by zero.
            if (!(referenceRate > 0))
                continue;
            char part[96];
            std::snprintf(part, sizeof part, "   %s %8.1f fps  ratio %.2f", reference,
                          referenceRate, rate / referenceRate);
            line += part;
        }
        // A case that no reference drew prints no line.
        if (!line.empty())
            std::printf("%-14s %-16s %8.1f fps%s\n", drawnCase.c_str(), subject.c_str(), rate,
                        line.c_str());
    }
}
