// A collector's voucher list against the bare walk it implies: 100 000
// voucher headers of one business year, 200 of them in the collector (half
// delivery notes, half invoices, every fourth invoice settled by a cash
// voucher). The list walks the headers through the filter "(tura=...)",
// then reads each one's partner and, for an invoice, what settles it; the
// bare walk reads the same headers through the same filter and nothing
// else. Run by hand (-DUGYV_BENCH=ON).
#include "app/collectors/rules/CollectorStore.h"
#include "app/collectors/rules/CollectorVouchers.h"
#include "bench/CpuRatioReporter.h"
#include "tests/app/collectors/CollectorFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kHeaders = 100000;
constexpr int kInCollector = 200;
constexpr int kCollector = 1;
namespace op = engine::op;

struct BenchCompany : CollectorFixture {
    void TestBody() override {}
    using CollectorFixture::SetUp;

    void Fill()
    {
        StoreCollector(kCollector, collectors::csActive, collectors::ckTour);
        const int every = kHeaders / kInCollector;
        char number[12];
        for (int n = 0; n < kHeaders; ++n) {
            const bool joined = n % every == 0;
            const bool invoice = joined && (n / every) % 2 == 1;
            std::snprintf(number, sizeof number, "%c%07d", invoice ? 'S' : 'L', n);
            const auto header = StoreVoucher(26, invoice ? 1 : 12, number, 1000 + n % 97, joined ? kCollector : 0);
            if (invoice && (n / every) % 4 == 1) {
                std::snprintf(number, sizeof number, "P%07d", n);
                StoreVoucher(26, 7, number, header.ertek, 0, &header);
            }
        }
    }
};

void Company()
{
    static BenchCompany* company = [] {
        auto* made = new BenchCompany;
        made->SetUp();
        BeginTransaction();
        made->Fill();
        EndTransaction();
        return made;
    }();
    (void)company;
}

void BM_CollectorVoucherList(benchmark::State& state)
{
    Company();
    collectors::TCollector collector{};
    collectors::ReadCollector(kCollector, collector);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = collectors::CollectorVouchers(collector, 26).size();
    if (rows != kInCollector)
        state.SkipWithError("wrong count of the collector's vouchers");
    state.counters["rows"] = double(rows);
}

void BM_BareFilteredWalk(benchmark::State& state)
{
    Company();
    int records = 0;
    for (auto _ : state) {
        TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ26.BDT"), 0, nullptr);
        headers.TableName = QStringLiteral("BIZFEJ.BDT");
        headers.LoadFieldList();
        headers.SetWhere(QStringLiteral("(tura=%1)").arg(kCollector));
        records = 0;
        schema::BIZFEJ_Record header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        headers.DataLen = sizeof header;
        for (bool found = headers.btrv(filtered_op::kGetFirst, &header, 0, key); found;
             found = headers.btrv(op::kGetNextExtended, &header, 0, key)) {
            ++records;
            headers.DataLen = sizeof header;
        }
    }
    state.counters["records"] = double(records);
}

} // namespace

BENCHMARK(BM_CollectorVoucherList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFilteredWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double list = reporter.MeanCpu("BM_CollectorVoucherList");
    const double bare = reporter.MeanCpu("BM_BareFilteredWalk");
    if (list > 0 && bare > 0)
        std::printf("\ncollector's voucher list / bare filtered walk (mean CPU time, this run): %.2f\n", list / bare);
    benchmark::Shutdown();
    return 0;
}
