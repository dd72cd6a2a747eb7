// Find Percentage (a list's scroll-bar position) against Get Equal at
// 1 000 000 records, and the error of its estimate against the exact rank.
// Run by hand (-DUGYV_BENCH=ON); not a test.
#include "bench/EngineBenchKit.h"
#include "engine/FileSpec.h"
#include "engine/btrcall.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Fills one engine file with scattered unique ids and keeps the same ids sorted in memory, where
// an id's index is its exact rank. main times the first Find Percentage by itself, compares 10 000
// estimates with those ranks, and only then runs the two timed cases. All calls go through the one
// open file of Data(), so gPath must be set and the file created before its first use.
constexpr int kRecords = 1000000;
namespace op = engine::op;

#pragma pack(push, 1)
struct Record {
    int32_t id;  // key 0, unique
    char rest[96];
};
#pragma pack(pop)

// Multiplying by an odd number and keeping the low 31 bits maps different i to different ids, so
// the unique key never refuses one. The ids are never negative and come out of order: 1 gives
// 506952113, 5 gives 387276917.
int32_t IdOf(int i) { return int32_t((uint32_t(i) * 2654435761u) & 0x7FFFFFFF); }

struct EngineFile {
    uint8_t block[128] = {};
    uint8_t key[255] = {};
    uint32_t length = 0;
    // The length goes in as the buffer size and comes back as the data's length, so it is set
    // afresh for each call. block carries the file's position from one call to the next.
    int16_t Call(uint16_t operation, void* data, uint32_t size, int8_t keyNum) {
        length = size;
        return BTRCALL(operation, block, data, &length, key, 255, keyNum);
    }
};

std::string gPath;
std::vector<int32_t> gSorted;  // every id, in key order
std::vector<int32_t> gProbes;

EngineFile& Data() {
    static EngineFile file = [] {
        EngineFile f;
        // Open takes the path from the key buffer; the zeros behind it end the string, so the path
        // must be shorter than 255 bytes.
        std::memcpy(f.key, gPath.c_str(), gPath.size());
        if (f.Call(op::kOpen, nullptr, 0, 0) != 0)
            std::abort();
        return f;
    }();
    return file;
}

void Fill() {
    engine::FileSpec spec;
    spec.recordLength = sizeof(Record);
    engine::KeySpec id;
    id.flags = engine::kKeyModifiable;
    // Key positions count from 1, so this is the four bytes of id at the start of the record.
    id.segments = {{1, 4, 'l', false}};
    spec.keys = {id};
    std::vector<uint8_t> bytes = engine::EncodeFileSpec(spec);
    EngineFile creator;
    std::memcpy(creator.key, gPath.c_str(), gPath.size());
    if (creator.Call(op::kCreate, bytes.data(), uint32_t(bytes.size()), 0) != 0)
        std::abort();
    // Data() opens the file on this first call, which therefore has to come after the create.
    EngineFile& f = Data();
    uint8_t none[128] = {};
    uint32_t zero = 0;
    // Without a transaction round the loop each of the million inserts would be committed singly.
    BTRCALL(op::kBeginTransaction, none, nullptr, &zero, nullptr, 0, 0);
    Record r;
    std::memset(&r, 'x', sizeof r);
    for (int i = 0; i < kRecords; ++i) {
        r.id = IdOf(i);
        gSorted.push_back(r.id);
        // Key number -1 inserts without moving the file's position.
        if (f.Call(op::kInsert, &r, sizeof r, -1) != 0)
            std::abort();
    }
    BTRCALL(op::kEndTransaction, none, nullptr, &zero, nullptr, 0, 0);
    std::sort(gSorted.begin(), gSorted.end());
}

// Returns the place of an id in key order in hundredths of a per cent: the middle of the file is
// about 5000.
int32_t FindPercentage(int32_t id) {
    EngineFile& f = Data();
    std::memcpy(f.key, &id, 4);
    int32_t share = -1;
    if (f.Call(op::kFindPercentage, &share, 4, 0) != 0)
        std::abort();
    return share;
}

void BM_GetEqual(benchmark::State& state) {
    EngineFile& f = Data();
    Record r;
    size_t i = 0;
    for (auto _ : state) {
        // The key buffer is both input and output of a call, so the id is written again before
        // each lookup.
        std::memcpy(f.key, &gProbes[i++ % gProbes.size()], 4);
        if (f.Call(op::kGetEqual, &r, sizeof r, 0) != 0)
            std::abort();
        benchmark::DoNotOptimize(r);
    }
}

void BM_FindPercentage(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPercentage(gProbes[i++ % gProbes.size()]));
}

using Reporter = enginebench::RatioReporter;

} // namespace

BENCHMARK(BM_GetEqual)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPercentage)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string folder = (std::filesystem::temp_directory_path() / "percentage-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        return 1;
    gPath = folder + "/DATA.BDT";
    Fill();
    std::mt19937 random(42);
    for (int i = 0; i < 100000; ++i)
        gProbes.push_back(IdOf(int(random() % kRecords)));

    // The first call samples the key; later ones use the sample.
    const auto start = std::chrono::steady_clock::now();
    // Has to stay ahead of the error loop and the cases, or the cost of sampling would fall into
    // their figures.
    FindPercentage(gProbes.front());
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    double worst = 0, sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const int32_t id = gProbes[size_t(i)];
        const double exact =
            double(std::lower_bound(gSorted.begin(), gSorted.end(), id) - gSorted.begin()) * 10000 / kRecords;
        // Both values run to 10 000: rank 250 000 is exactly 2500, so an estimate of 2510 is an
        // error of 0.1 per cent.
        const double error = std::fabs(FindPercentage(id) - exact) / 100;  // per cent of the file
        worst = std::max(worst, error);
        sum += error;
    }

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nfirst Find Percentage (samples the key): %.1f ms\n", firstMs);
    std::printf("error against the exact rank, 10 000 keys: mean %.4f %%, worst %.4f %% of the file\n",
                sum / 10000, worst);
    const auto find = reporter.seconds.find("BM_FindPercentage"), get = reporter.seconds.find("BM_GetEqual");
    // If a benchmark filter skipped either case, its time is missing and no ratio is printed.
    if (find != reporter.seconds.end() && get != reporter.seconds.end())
        std::printf("Find Percentage / Get Equal: %.2f\n", find->second / get->second);
    std::filesystem::remove_all(folder);
    return 0;
}
