// The circular-letter window's key-order list over 100 000 partners (the
// list worker's walk by name, each position handed to the rows in its
// batches) beside the bare walk of the same key. Run by hand (-DUGYV_BENCH=ON).
#include "app/letters/TPartnerRows.h"
#include "app/letters/TUgyfelListThread.h"
#include "app/letters/rules/TlmCom.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/masterdata/PartnerBenchCompany.h"
#include "engine/btrcall.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNameKey = 1;

void BM_KeyOrderList(benchmark::State& state)
{
    benchkit::SharedPartnerCompany();
    TTopMan tables;
    TlmCom letters(tables);
    TPartnerRows rows(*tables.Ugyfel(), letters);
    for (auto _ : state) {
        rows.Clear();
        TUgyfelListThread worker(kNameKey, 1);
        QObject::connect(&worker, &TUgyfelListThread::Positions, &rows,
                         [&rows](int, const QList<int>& positions, bool) { rows.Append(positions); });
        worker.RunHere();
        benchmark::DoNotOptimize(rows.rowCount());
    }
    state.counters["rows"] = rows.rowCount();
}

void BM_BareKeyWalk(benchmark::State& state)
{
    benchkit::SharedPartnerCompany();
    TTopFile partners(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    schema::UGYFEL_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    int count = 0;
    for (auto _ : state) {
        count = 0;
        partners.DataLen = sizeof record;
        for (uint16_t op = engine::op::kGetFirst; partners.btrv(op, &record, kNameKey, key); op = engine::op::kGetNext) {
            partners.DataLen = sizeof record;
            ++count;
        }
        benchmark::DoNotOptimize(record);
    }
    state.counters["rows"] = count;
}

BENCHMARK(BM_KeyOrderList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareKeyWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
