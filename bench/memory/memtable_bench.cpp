// Sorted inserts into an in-memory table, as the open-item listings fill
// theirs: records of 43 bytes keyed by a 4-byte date of a year (336
// distinct dates, so most keys repeat), inserted in a scattered order,
// then one walk from the first record to the last. Beside it the same
// records appended and sorted once (SortBy), the cheapest way to the same
// order. Run by hand (-DUGYV_BENCH=ON).
#include "base/memory/TMemTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <cstdint>
#include <vector>

namespace {

using Record = std::array<std::uint8_t, 43>;

std::vector<Record> Records(int count)
{
    std::vector<Record> records(std::size_t(count), Record{});
    std::uint32_t seed = 12345;
    for (int n = 0; n < count; ++n) {
        seed = seed * 1103515245u + 12345u;
        const int day = int(seed >> 8) % 336;
        Record& record = records[std::size_t(n)];
        record[0] = 20;
        record[1] = 7;
        record[2] = std::uint8_t(1 + day / 28);
        record[3] = std::uint8_t(1 + day % 28);
        std::memcpy(record.data() + 4, &n, sizeof n);
    }
    return records;
}

std::int64_t Walk(TMemTable& table)
{
    Record record{};
    std::int64_t sum = 0;
    for (bool found = table.Execute(mtFirst, record.data()); found; found = table.Execute(mtNext, record.data()))
        sum += record[3];
    return sum;
}

void BM_SortedInserts(benchmark::State& state)
{
    const std::vector<Record> records = Records(int(state.range(0)));
    for (auto _ : state) {
        TMemTable table(sizeof(Record), 1, 4);
        table.Sorted = true;
        for (Record record : records)
            table.Execute(mtInsert, record.data());
        benchmark::DoNotOptimize(Walk(table));
    }
    state.counters["inserts/s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void BM_AppendAndSortOnce(benchmark::State& state)
{
    const std::vector<Record> records = Records(int(state.range(0)));
    for (auto _ : state) {
        TMemTable table(sizeof(Record), 1, 4);
        for (Record record : records)
            table.Execute(mtInsert, record.data());
        table.SortBy(0);
        benchmark::DoNotOptimize(Walk(table));
    }
    state.counters["inserts/s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SortedInserts)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(50000)->Arg(200000);
BENCHMARK(BM_AppendAndSortOnce)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(50000)->Arg(200000);

} // namespace

BENCHMARK_MAIN();
