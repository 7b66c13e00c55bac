/*
 * Prints the usual console table while noting one time per benchmark, then divides the subject's
 * time by the reference's. ReportRuns fills the times map and Finalize reads it, so the ratio line
 * can only come after the runs are in.
 */
#include "TimeRatioReporter.h"

#include <cstdio>
#include <utility>

TimeRatioReporter::TimeRatioReporter(std::string label, std::string subject,
                                     std::string subjectLabel, std::string reference,
                                     std::string referenceLabel, std::string unit,
                                     int timeDigits, int ratioDigits)
    : label(std::move(label))
    , subject(std::move(subject))
    , subjectLabel(std::move(subjectLabel))
    , reference(std::move(reference))
    , referenceLabel(std::move(referenceLabel))
    , unit(std::move(unit))
    , timeDigits(timeDigits)
    , ratioDigits(ratioDigits)
{
}

void TimeRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // The key leaves out any arguments, and a later run of the same function name overwrites the
    // earlier time.
    for (const Run& run : runs)
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
}

void TimeRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto subjectTime = times.find(subject);
    const auto referenceTime = times.find(reference);
    // A benchmark that was filtered out has no entry, and a zero reference cannot be divided by;
    // both end without a ratio line.
    if (subjectTime == times.end() || referenceTime == times.end() || referenceTime->second <= 0)
        return;
    std::printf("%s: %s %.*f %s   %s %.*f %s   ratio %.*f\n", label.c_str(), subjectLabel.c_str(),
                timeDigits, subjectTime->second, unit.c_str(), referenceLabel.c_str(), timeDigits,
                referenceTime->second, unit.c_str(), ratioDigits,
                subjectTime->second / referenceTime->second);
}
