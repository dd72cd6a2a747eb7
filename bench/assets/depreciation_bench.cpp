// The depreciation run (ESZK05) against the bare engine work it implies:
// 10 000 linear assets of 20 documents each (the activation on 1 June 2024,
// then 19 monthly depreciations to the end of 2025), each iteration booking
// the next month of 2026 for every asset. Beside it, the bare work of one
// month: the asset walk by key 0, per asset one walk of its documents on
// key 1 and the insert of one accounting and one tax document in one
// transaction. The ratio is the cost of the run's own work. Run by hand
// (-DUGYV_BENCH=ON, Release); the figures are in docs/performance.md.
#include "app/assets/rules/DepreciationEngine.h"
#include "app/assets/rules/DepreciationRun.h"
#include "base/records/TTopFile.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/assets/AssetFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace assets;
using namespace assettest;
namespace op = engine::op;

constexpr int kAssets = 10000;
constexpr int kDepreciations = 19;

struct BenchCompany : AssetTest {
    void TestBody() override {}
    using AssetTest::man_;
    using AssetTest::SetUp;

    void Fill()
    {
        for (int a = 0; a < kAssets; ++a) {
            char inventory[17];
            std::snprintf(inventory, sizeof inventory, "GEP%013d", a + 1);
            AddAsset(inventory, 1200000, Linear, Day(2024, 6, 1));
            AddDocument(inventory, kActivation, Day(2024, 6, 1), 1200000);
            for (int m = 0; m < kDepreciations; ++m) {
                const int month = 6 + m;
                const int year = 2024 + (month - 1) / 12;
                const int inYear = (month - 1) % 12 + 1;
                AddDocument(inventory, kDepreciation, Day(year, inYear, 1), 20000,
                            Day(year, inYear, inYear == 2 ? 28 : 30));
            }
        }
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

PackedDate MonthStart(int month) { return Day(2026, month, 1); }
PackedDate MonthEnd(int month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Day(2026, month, lengths[month - 1]);
}

void BM_DepreciationRun(benchmark::State& state)
{
    BenchCompany& company = Company();
    static int month = 0;
    int taken = 0;
    for (auto _ : state) {
        ++month;
        taken += RunDepreciation(company.man_, MonthStart(month), MonthEnd(month), QString(), {});
    }
    benchmark::DoNotOptimize(taken);
}
BENCHMARK(BM_DepreciationRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DepreciationBareWork(benchmark::State& state)
{
    BenchCompany& company = Company();
    const TDepreciationFiles files = TDepreciationFiles::Of(company.man_);
    int32_t number = 1 << 24;
    double total = 0;
    for (auto _ : state) {
        schema::ESZKOZ_Record asset{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool on = files.eszkoz->btrv(op::kGetFirst, &asset, 0, key); on;
             on = files.eszkoz->btrv(op::kGetNext, &asset, 0, key)) {
            uint8_t documentKey[engine::kMaxKeyLength] = {};
            std::memcpy(documentKey, asset.lszam, kInventoryLength);
            TAssetDocument document{};
            for (bool more = files.bizallRead->btrv(op::kGetGreaterOrEqual, &document, 1, documentKey)
                     && std::memcmp(document.lszam, asset.lszam, kInventoryLength) == 0;
                 more; more = files.bizallRead->btrv(op::kGetNext, &document, 1, documentKey)
                     && std::memcmp(document.lszam, asset.lszam, kInventoryLength) == 0)
                total += document.ertek;
            BeginTransaction();
            for (TTopFile* journal : {files.bizallWrite, files.bizado}) {
                document.bizszam = ++number;
                int32_t insertKey[engine::kMaxKeyLength / 4] = {};
                journal->DataLen = sizeof document;
                journal->btrv(op::kInsert, &document, 0, insertKey);
            }
            EndTransaction();
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_DepreciationBareWork)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.MeanCpu("BM_DepreciationBareWork") > 0)
        std::printf("BM_DepreciationRun / BM_DepreciationBareWork: %.2f (target at most 3)\n",
                    reporter.MeanCpu("BM_DepreciationRun") / reporter.MeanCpu("BM_DepreciationBareWork"));
    benchmark::Shutdown();
    return 0;
}
