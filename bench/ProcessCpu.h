// The process CPU time of a benchmark's iterations (every thread of the run,
// not only the timing one), as the counter "process_cpu_ms" and kept by name
// for a benchmark's ratio report.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

inline double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline std::map<std::string, double>& Measured()
{
    static std::map<std::string, double> measured;
    return measured;
}

class TProcessCpu {
public:
    TProcessCpu(benchmark::State& state, const char* name) : state_(state), name_(name), start_(ProcessCpuMs()) {}
    ~TProcessCpu()
    {
        const double perIteration = (ProcessCpuMs() - start_) / double(state_.iterations());
        state_.counters["process_cpu_ms"] = benchmark::Counter(perIteration);
        Measured()[name_] = perIteration;
    }

private:
    benchmark::State& state_;
    std::string name_;
    double start_;
};

// "<what>, by process CPU time: <ratio> (target at most <target>)" of two
// cases kept by name; nothing when either did not run.
inline void PrintMeasuredRatio(const char* what, const char* measured, const char* bare, int target)
{
    const auto& m = Measured();
    if (m.count(measured) && m.count(bare))
        std::printf("%s, by process CPU time: %.2f (target at most %d)\n", what, m.at(measured) / m.at(bare), target);
}
