#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console output of a benchmark program that compares two of its benchmarks by time:
// Google Benchmark's table, then one line
//   <label>: <subject> <time> <unit>   <reference> <time> <unit>   ratio <subject / reference>
// where each time is the benchmark's real time per iteration in the unit it is reported in.
class TimeRatioReporter : public benchmark::ConsoleReporter
{
public:
    // subject and reference are benchmark names, shown as subjectLabel and referenceLabel; the
    // times are printed with timeDigits decimals, the ratio with ratioDigits.
    TimeRatioReporter(std::string label, std::string subject, std::string subjectLabel,
                      std::string reference, std::string referenceLabel, std::string unit,
                      int timeDigits, int ratioDigits);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string label;
    std::string subject;
    std::string subjectLabel;
    std::string reference;
    std::string referenceLabel;
    std::string unit;
    int timeDigits;
    int ratioDigits;
    // Real time per iteration by benchmark name.
    std::map<std::string, double> times;
};
