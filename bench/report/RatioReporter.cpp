/*
 * Collects the time and frame rate of each successful iteration run under the benchmark's
 * registered name, and turns their medians into ratio lines once the table is complete. ReportRuns
 * is the one place that fills the measures; Finalize hands the output stream to the two line
 * printers, which read them back through medianTime and medianRate. A median of 0 stands for
 * "nothing measured" throughout, and the printers leave out what has no positive reference.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ostream>

namespace {

// The subjects that draw the reference frames, in the order their columns appear.
const char* const referenceSubjects[] = {"QPainter", "pixman"};

// The benchmark's name as it was registered: the function's name with any arguments appended,
// without the "/real_time" or "/repeats:" parts that Google Benchmark adds.
std::string registeredName(const benchmark::BenchmarkReporter::Run& run)
{
    const std::string& args = run.run_name.args;
    // A function name "A/b" with the argument "64" gives "A/b/64"; without arguments no trailing
    // slash is added, so lookups by the registered name match.
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

// The median of the values; 0 for none.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    // The vector is the function's own copy, so sorting leaves the stored run order alone.
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Three values 4, 1, 3 sort to 1, 3, 4 and index 1 gives 3; four values 1, 2, 4, 9 give the
    // mean of indexes 1 and 2, (2 + 4) / 2 = 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool isReference(const std::string& subject)
{
    return std::find(std::begin(referenceSubjects), std::end(referenceSubjects), subject)
           != std::end(referenceSubjects);
}

// printf into a string: the lines keep the fixed-width layout of the console table.
template <class... Args>
std::string format(const char* pattern, Args... args)
{
    char text[256];
    // A result longer than 255 characters is cut there and still terminated. Strings must be
    // passed as C strings to suit the variadic call.
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace

RatioReporter::RatioReporter(OutputOptions options) : ConsoleReporter(options)
{
}

void RatioReporter::countFrames(benchmark::State& state)
{
    // kIsRate makes the library divide the count by the elapsed time: 500 iterations in 2 seconds
    // show as 250.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void RatioReporter::compareTimes(TimeComparison comparison)
{
    comparisons.push_back(std::move(comparison));
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // An aggregate row would count its repetitions a second time, and a run that failed has no
        // meaningful time.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        const std::string name = registeredName(run);
        // A linear search over a vector, not a map, keeps the names in first-run order, which is
        // the order the rate lines are printed in.
        auto found = std::find_if(measures.begin(), measures.end(),
                                  [&](const auto& entry) { return entry.first == name; });
        if (found == measures.end())
            found = measures.insert(measures.end(), {name, {}});
        found->second.times.push_back(run.GetAdjustedRealTime());
        // The counter is already a finished rate here; a benchmark without it adds a time only and
        // so gets no rate line.
        const auto fps = run.counters.find("fps");
        if (fps != run.counters.end())
            found->second.rates.push_back(fps->second.value);
    }
}

const RatioReporter::Measures* RatioReporter::find(const std::string& name) const
{
    const auto found = std::find_if(measures.begin(), measures.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    // The pointer leads into the measures vector, so it holds only until ReportRuns adds another
    // name.
    return found == measures.end() ? nullptr : &found->second;
}

double RatioReporter::medianTime(const std::string& name) const
{
    const Measures* found = find(name);
    return found ? median(found->times) : 0.0;
}

double RatioReporter::medianRate(const std::string& name) const
{
    const Measures* found = find(name);
    return found ? median(found->rates) : 0.0;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    printRateLines(out);
    printTimeLines(out);
    out.flush();
}

void RatioReporter::printRateLines(std::ostream& out) const
{
    for (const auto& entry : measures) {
        const std::string& name = entry.first;
        // Only the first slash splits the name: "A/b/64" is subject "A" and case "b/64", so the
        // case may hold arguments.
        const std::size_t slash = name.find('/');
        if (entry.second.rates.empty() || slash == std::string::npos
            || isReference(name.substr(0, slash)))
            continue;
        const std::string drawnCase = name.substr(slash + 1);
        const double rate = medianRate(name);
        std::string line;
        for (const char* reference : referenceSubjects) {
            const double referenceRate = medianRate(std::string(reference) + "/" + drawnCase);
            if (referenceRate > 0)
                line += format("   %s %8.1f fps  ratio %.2f", reference, referenceRate,
                               rate / referenceRate);
        }
        // The reference columns are built first because a case that no reference drew gets no line
        // at all.
        if (!line.empty())
            out << format("%-14s %-16s %8.1f fps", drawnCase.c_str(),
                          name.substr(0, slash).c_str(), rate)
                << line << '\n';
    }
}

void RatioReporter::printTimeLines(std::ostream& out) const
{
    for (const TimeComparison& c : comparisons) {
        const double subjectTime = medianTime(c.subject);
        const double referenceTime = medianTime(c.reference);
        // Written as a negated "greater than" so that NaN is turned away along with 0. For the
        // rest, 3 ms against 2 ms gives 1.50, so above 1 the subject is slower, the reverse of the
        // rate lines.
        if (!(subjectTime > 0) || !(referenceTime > 0))
            continue;
        out << format("%s: %s %.*f %s   %s %.*f %s   ratio %.*f\n", c.label.c_str(),
                      c.subjectLabel.c_str(), c.timeDigits, subjectTime, c.unit.c_str(),
                      c.referenceLabel.c_str(), c.timeDigits, referenceTime, c.unit.c_str(),
                      c.ratioDigits, subjectTime / referenceTime);
    }
}
