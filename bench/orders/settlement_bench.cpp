// The list of settled invoices of RENV03 beside the bare reads it implies.
// Run by hand (-DUGYV_BENCH=ON, Release).
//
// The company: 200 000 type-0 headers, one in ten a settlement (stat 2, its
// number as its reference), the others other internal vouchers (stat 1),
// then 1 000 supplier invoices. TLezartThread lists the settlements on a
// table manager of its own through the header filter of the settled
// statuses; the bare reads walk the same type-0 headers in key 0 order and
// test status and reference in code.
#include "app/orders/settlement/TAgKonyvel.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::THeader;

constexpr int kInternalHeaders = 200000;
constexpr int kSettlementEvery = 10;
constexpr int kInvoices = 1000;

QByteArray Number(const char* prefix, int n)
{
    char text[12];
    std::snprintf(text, sizeof text, "%s%06d", prefix, n);
    return QByteArray(text);
}

struct TCompany {
    void SetUp()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
    }
    void Fill()
    {
        for (int i = 0; i < kInternalHeaders; ++i) {
            const bool settlement = i % kSettlementEvery == 0;
            THeader header = vouchers::ZeroHeader();
            header.btip = 0;
            SetText(header.bszam, Number(settlement ? "L" : "E", i).constData());
            SetText(header.hszam, settlement ? Number("L", i).constData() : "");
            header.bdatum[0] = 7, header.bdatum[1] = uint8_t(1 + i % 12), header.bdatum[2] = uint8_t(1 + i % 28);
            SetText(header.ugyf, "S00001");
            header.stat = settlement ? 2 : 1;
            header.ertek = 100.0 + i;
            InsertRecord(man.Bizfej(), header);
        }
        for (int i = 0; i < kInvoices; ++i) {
            THeader invoice = vouchers::ZeroHeader();
            invoice.btip = 2;
            SetText(invoice.bszam, Number("L", i * kSettlementEvery).constData());
            invoice.bdatum[0] = 7, invoice.bdatum[1] = 1, invoice.bdatum[2] = 1;
            SetText(invoice.ugyf, "S00001");
            invoice.stat = 2;
            InsertRecord(man.Bizfej(), invoice);
        }
    }
    TTestInstallation installation;
    TTopMan man;
};

TCompany& Company() { return benchkit::MadeOnceInOneTransaction<TCompany>(); }

void BM_SettledList(benchmark::State& state)
{
    Company();
    size_t listed = 0;
    for (auto _ : state) {
        settlement::TLezartThread thread;
        thread.start();
        thread.wait();
        listed = thread.Entries.size();
    }
    if (listed != size_t(kInternalHeaders / kSettlementEvery))
        state.SkipWithError("not every settlement was listed");
}
// The list runs on a thread of its own: both cases count the process CPU time.
BENCHMARK(BM_SettledList)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_SettledListBareReads(benchmark::State& state)
{
    Company();
    size_t listed = 0;
    for (auto _ : state) {
        TTopMan man;
        TTopFile* headers = man.Bizfej();
        THeader header;
        uint8_t key[255] = {};
        listed = 0;
        for (bool more = headers->btrv(op::kGetFirst, &header, 0, key); more && header.btip == 0;
             more = headers->btrv(op::kGetNext, &header, 0, key))
            if ((header.stat == 2 || header.stat == 6 || header.stat == 12 || header.stat == 16)
                && std::memcmp(header.bszam, header.hszam, 8) == 0)
                ++listed;
    }
    if (listed != size_t(kInternalHeaders / kSettlementEvery))
        state.SkipWithError("the count differs");
}
BENCHMARK(BM_SettledListBareReads)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_SettledList", "BM_SettledListBareReads");
    benchmark::Shutdown();
    return 0;
}
