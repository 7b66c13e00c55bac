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
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

} // namespace

void FpsRatioReporter::countFrames(benchmark::State& state)
{
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void FpsRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto fps = run.counters.find("fps");
        if (run.run_type == Run::RT_Iteration && fps != run.counters.end())
            rates.emplace_back(registeredName(run), fps->second.value);
    }
}

void FpsRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto rateOf = [this](const std::string& name) {
        const auto found = std::find_if(rates.begin(), rates.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        return found == rates.end() ? 0.0 : found->second;
    };
    for (const auto& [name, rate] : rates) {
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
            if (!(referenceRate > 0))
                continue;
            char part[96];
            std::snprintf(part, sizeof part, "   %s %8.1f fps  ratio %.2f", reference,
                          referenceRate, rate / referenceRate);
            line += part;
        }
        if (!line.empty())
            std::printf("%-14s %-16s %8.1f fps%s\n", drawnCase.c_str(), subject.c_str(), rate,
                        line.c_str());
    }
}
