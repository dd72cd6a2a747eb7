// The console reporter of the benchmarks that print one case's CPU time
// against another's: it keeps each case's mean CPU time of the run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TCpuRatioReporter : public benchmark::ConsoleReporter {
public:
    TCpuRatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                auto& [sum, count] = cpu_[run.run_name.function_name];
                sum += run.GetAdjustedCPUTime();
                ++count;
            }
    }
    double MeanCpu(const std::string& name) const
    {
        const auto found = cpu_.find(name);
        return found == cpu_.end() ? 0 : found->second.first / found->second.second;
    }
    // "<run> / <bare>: <ratio>" of the two cases' mean CPU times (0 without the bare one).
    void PrintRatio(const char* run, const char* bare) const
    {
        const double base = MeanCpu(bare);
        std::printf("%s / %s: %.2f\n", run, bare, base > 0 ? MeanCpu(run) / base : 0);
    }

private:
    std::map<std::string, std::pair<double, int>> cpu_;
};
