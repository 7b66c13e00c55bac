#include "FpsRatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

const std::string painterSubject = "QPainter";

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
    for (const auto& [name, rate] : rates) {
        const std::size_t slash = name.find('/');
        const std::string subject = name.substr(0, slash);
        if (slash == std::string::npos || subject == painterSubject)
            continue;
        const std::string drawnCase = name.substr(slash + 1);
        const auto painter = std::find_if(rates.begin(), rates.end(), [&](const auto& entry) {
            return entry.first == painterSubject + "/" + drawnCase;
        });
        if (painter == rates.end() || !(painter->second > 0))
            continue;
        std::printf("%-14s %-16s %8.1f fps   QPainter %8.1f fps   ratio %.2f\n",
                    drawnCase.c_str(), subject.c_str(), rate, painter->second,
                    rate / painter->second);
    }
}
