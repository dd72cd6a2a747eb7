// The partner card's bank and collector lists built over 100 000 partners
// (one in a hundred a bank, one in a hundred a collector, a tenth of each
// invalid), beside the bare step reads of the same file. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/masterdata/partnercard/TPartner.h"
#include "app/picklists/common/TCodeNameLista.h"
#include "bench/masterdata/PartnerBenchCompany.h"
#include "engine/btrcall.h"

#include <benchmark/benchmark.h>

namespace {

using Partner = schema::UGYFEL_Record;

void BM_BankAndCollectorLists(benchmark::State& state)
{
    benchkit::SharedPartnerCompany();
    TTopFile partners(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    int rows = 0;
    for (auto _ : state) {
        TBankLista banks;
        TGyujtoLista collectors;
        ForEachValidPartnerOfKind(partners, partner_kind::kBank,
                                  [&banks](const Partner& partner) { AddBankRow(banks, partner); });
        ForEachValidPartnerOfKind(partners, partner_kind::kCollector,
                                  [&collectors](const Partner& partner) { AddCollectorRow(collectors, partner); });
        rows = banks.lista->ItemCount() + collectors.lista->ItemCount();
    }
    state.counters["rows"] = rows;
}

// The two walks of the lists, each record only read.
void BM_BareStepReads(benchmark::State& state)
{
    benchkit::SharedPartnerCompany();
    TTopFile partners(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    Partner record{};
    uint8_t key[255] = {};
    for (auto _ : state) {
        for (int walk = 0; walk < 2; ++walk) {
            partners.DataLen = sizeof record;
            for (uint16_t op = engine::op::kStepFirst; partners.btrv(op, &record, 0, key);
                 op = engine::op::kStepNext)
                partners.DataLen = sizeof record;
        }
        benchmark::DoNotOptimize(record);
    }
}

BENCHMARK(BM_BankAndCollectorLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStepReads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
