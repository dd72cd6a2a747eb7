// What the record-engine benchmarks share: the 300-byte record with three
// keys, the engine's side of each case over an open file, and the reporter
// that keeps every run's time per item for the ratios printed at the end.
#pragma once

#include "engine/FileSpec.h"
#include "engine/btrcall.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace enginebench {

constexpr int kRecordLength = 300;
constexpr int kFlagOffset = 40;  // 'Y' in one record of ten

namespace op = engine::op;

#pragma pack(push, 1)
struct Record {
    int32_t id;         // key 0, unique
    char name[20];      // key 1, duplicates
    double amount;      // key 2, duplicates
    char rest[kRecordLength - 32];
};
#pragma pack(pop)
static_assert(sizeof(Record) == kRecordLength);

inline Record MakeRecord(int i) {
    Record r;
    std::memset(&r, 'x', sizeof r);
    r.id = int32_t((uint32_t(i) * 2654435761u) & 0x7FFFFFFF);
    std::snprintf(r.name, sizeof r.name, "name%06d", (i * 7) % 5000);
    r.amount = double((i * 31) % 100000) / 100.0;
    reinterpret_cast<char*>(&r)[kFlagOffset] = i % 10 == 0 ? 'Y' : 'N';
    return r;
}

inline engine::FileSpec BenchSpec() {
    engine::FileSpec spec;
    spec.recordLength = kRecordLength;
    engine::KeySpec id, name, amount;
    id.flags = engine::kKeyModifiable;
    id.segments = {{1, 4, 'l', false}};
    name.flags = engine::kKeyModifiable | engine::kKeyDuplicates;
    name.segments = {{5, 20, 'c', false}};
    amount.flags = engine::kKeyModifiable | engine::kKeyDuplicates;
    amount.segments = {{25, 8, 'd', false}};
    spec.keys = {id, name, amount};
    return spec;
}

struct EngineFile {
    uint8_t block[128] = {};
    uint8_t key[255] = {};
    uint32_t length = 0;
    int16_t Call(uint16_t operation, void* data, uint32_t size, int8_t keyNum) {
        length = size;
        return BTRCALL(operation, block, data, &length, key, 255, keyNum);
    }
    void Path(const std::string& path) {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, path.c_str(), path.size());
    }
};

inline void CreateEngineFile(const std::string& path) {
    std::vector<uint8_t> spec = engine::EncodeFileSpec(BenchSpec());
    EngineFile f;
    f.Path(path);
    if (f.Call(op::kCreate, spec.data(), uint32_t(spec.size()), 0) != 0)
        std::abort();
}

// Inserts records 0 .. count - 1 in one transaction.
inline void EngineInsertAll(const std::string& path, int count) {
    EngineFile f;
    f.Path(path);
    if (f.Call(op::kOpen, nullptr, 0, 0) != 0)
        std::abort();
    uint8_t none[128] = {};
    uint32_t zero = 0;
    BTRCALL(op::kBeginTransaction, none, nullptr, &zero, nullptr, 0, 0);
    for (int i = 0; i < count; ++i) {
        Record r = MakeRecord(i);
        if (f.Call(op::kInsert, &r, sizeof r, 0) != 0)
            std::abort();
    }
    BTRCALL(op::kEndTransaction, none, nullptr, &zero, nullptr, 0, 0);
    f.Call(op::kClose, nullptr, 0, 0);
}

inline void EngineGetEqual(benchmark::State& state, EngineFile& f, const std::vector<int32_t>& probes) {
    Record r;
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(f.key, &probes[i++ % probes.size()], 4);
        if (f.Call(op::kGetEqual, &r, sizeof r, 0) != 0)
            std::abort();
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

// A whole walk per iteration; it must meet every one of count records.
inline void EngineWalk(benchmark::State& state, EngineFile& f, uint16_t first, uint16_t next, int8_t keyNum, int count) {
    Record r;
    for (auto _ : state) {
        int seen = 0;
        for (int16_t s = f.Call(first, &r, sizeof r, keyNum); s == 0; s = f.Call(next, &r, sizeof r, keyNum))
            ++seen;
        if (seen != count)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The descriptor the record file compiles from (flag='Y').
inline std::vector<uint8_t> FlagDescriptor(const char* signature) {
    std::vector<uint8_t> d = {0, 0, uint8_t(signature[0]), uint8_t(signature[1]), 0xFF, 0x7F, 1, 0,
                              0, 1, 0, kFlagOffset, 0, 1, 0, 'Y', 1, 0, 1, 0,
                              uint8_t(kRecordLength & 0xFF), uint8_t(kRecordLength >> 8), 0, 0};
    d[0] = uint8_t(d.size());
    return d;
}

// Step Next Extended with the flag filter over count records: one in ten kept.
inline void EngineFilteredScan(benchmark::State& state, EngineFile& f, int count) {
    std::vector<uint8_t> buffer(16384);
    const std::vector<uint8_t> first = FlagDescriptor("UC"), next = FlagDescriptor("EG");
    Record r;
    for (auto _ : state) {
        int kept = 0;
        int16_t s = f.Call(op::kStepFirst, &r, sizeof r, 0);
        const std::vector<uint8_t>* descriptor = &first;
        while (s == 0) {
            std::memcpy(buffer.data(), descriptor->data(), descriptor->size());
            s = f.Call(op::kStepNextExtended, buffer.data(), uint32_t(buffer.size()), 0);
            if (s == 0) {
                std::memcpy(&r, buffer.data() + 8, sizeof r);
                ++kept;
            }
            descriptor = &next;
        }
        if (kept != count / 10)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The engine's five cases as BM_Engine<case>: inserts into a file made anew
// at insertPath, the reads over the open file at dataPath of count records,
// Get Equal on the probes (filled before the run).
inline void RegisterEngineCases(const std::string& dataPath, const std::string& insertPath, int count,
                                const std::vector<int32_t>& probes) {
    static EngineFile data;
    static bool opened = false;
    const auto file = [dataPath]() -> EngineFile& {
        if (!opened) {
            data.Path(dataPath);
            if (data.Call(op::kOpen, nullptr, 0, 0) != 0)
                std::abort();
            opened = true;
        }
        return data;
    };
    benchmark::RegisterBenchmark("BM_EngineInsert", [insertPath, count](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            CreateEngineFile(insertPath);
            state.ResumeTiming();
            EngineInsertAll(insertPath, count);
        }
        state.SetItemsProcessed(state.iterations() * count);
    })->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_EngineGetEqual",
                                 [file, &probes](benchmark::State& state) { EngineGetEqual(state, file(), probes); });
    benchmark::RegisterBenchmark("BM_EngineGetNext", [file, count](benchmark::State& state) {
        EngineWalk(state, file(), op::kGetFirst, op::kGetNext, 1, count);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EngineStepNext", [file, count](benchmark::State& state) {
        EngineWalk(state, file(), op::kStepFirst, op::kStepNext, 0, count);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EngineFilteredScan", [file, count](benchmark::State& state) {
        EngineFilteredScan(state, file(), count);
    })->Unit(benchmark::kMillisecond);
}

// Collects the time per item of every run, to print ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    // For each case, BM_Engine<case> against BM_<other><case> ("Insert" ran
    // a fixed three iterations).
    void PrintRatios(const char* title, const std::string& other) const {
        std::printf("\n%s\n", title);
        for (const char* name : {"Insert", "GetEqual", "GetNext", "StepNext", "FilteredScan"}) {
            const std::string suffix = std::string(name) == "Insert" ? "/iterations:3" : "";
            const auto engineRun = seconds.find(std::string("BM_Engine") + name + suffix);
            const auto otherRun = seconds.find("BM_" + other + name + suffix);
            if (engineRun != seconds.end() && otherRun != seconds.end())
                std::printf("  %-13s %.2f\n", name, engineRun->second / otherRun->second);
        }
    }
};

} // namespace enginebench
