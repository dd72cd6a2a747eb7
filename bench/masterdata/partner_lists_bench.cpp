// The partner card's bank and collector lists built over 100 000 partners
// (one in a hundred a bank, one in a hundred a collector, a tenth of each
// invalid), beside the bare step reads of the same file. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/masterdata/partnercard/TPartner.h"
#include "app/picklists/common/TCodeNameLista.h"
#include "app/records/partners/PartnerRecord.h"
#include "engine/btrcall.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kPartners = 100000;

using Partner = schema::UGYFEL_Record;

struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"), {QStringLiteral("UGYFEL.BDT")});
        TTopFile partners(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        BeginTransaction();
        for (int i = 1; i <= kPartners; ++i) {
            Partner p;
            std::memset(&p, ' ', sizeof p);
            const QByteArray code = QByteArray::number(i).rightJustified(6, '0');
            std::memcpy(p.kod, code.constData(), 6);
            std::memcpy(p.nev, "Partner ", 8);
            std::memcpy(p.nev + 8, code.constData(), 6);
            std::memcpy(p.bankszla, "1170000", 7);
            p.bszlau = '5';
            p.kapcs = i % 100 == 1 ? partner_kind::kBank : i % 100 == 2 ? partner_kind::kCollector : 0;
            p.ervenyes = i % 1000 < 100 ? 0 : 1;
            uint8_t key[255] = {};
            partners.DataLen = sizeof p;
            partners.btrv(2, &p, 0, key);
        }
        EndTransaction();
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

Company& SharedCompany()
{
    static Company company;
    return company;
}

void BM_BankAndCollectorLists(benchmark::State& state)
{
    SharedCompany();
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
    SharedCompany();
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
