// Filling the open-invoice list "Bizonylatok" over a year of 100 000
// customer invoices, half of them settled by a credit note, beside the bare
// key-range reads the fill implies: the invoices by key 0 and, for each, its
// settling vouchers by key 5. The ratio is the cost of the list's own work
// (the settlement sums, the partner names, the rows). Run by hand
// (-DUGYV_BENCH=ON).
#include "app/voucherentry/TSmartList.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kInvoices = 100000;
namespace op = engine::op;

struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;
    using VoucherTest::SetUp;
    using VoucherTest::TearDown;
};

// The invoices, and a credit note of the full value for every second one.
void Fill(BenchCompany& company)
{
    TTopFile& headers = *company.man_.Bizfej();
    BeginTransaction();
    for (int i = 1; i <= kInvoices; ++i) {
        vouchertest::THeader invoice{};
        invoice.btip = 1;
        std::snprintf(invoice.bszam, sizeof invoice.bszam + 1, "I%07d", i);
        invoice.bdatum[0] = 7;
        invoice.bdatum[1] = uint8_t(1 + i % 12);
        invoice.bdatum[2] = uint8_t(1 + i % 28);
        std::memcpy(invoice.ugyf, "V00001", 6);
        invoice.stat = 1;
        invoice.ertek = 100;
        uint8_t key[255] = {};
        headers.btrv(op::kInsert, &invoice, 0, key);
        if (i % 2 != 0)
            continue;
        vouchertest::THeader note = invoice;
        note.btip = 3;
        note.htip = 1;
        std::memcpy(note.hszam, invoice.bszam, 8);
        note.hdatum[0] = 20;
        std::memcpy(note.hdatum + 1, invoice.bdatum, 3);
        headers.btrv(op::kInsert, &note, 0, key);
    }
    EndTransaction();
}

struct Fixture {
    Fixture()
    {
        company.SetUp();
        Fill(company);
    }
    ~Fixture() { company.TearDown(); }
    BenchCompany company;
};

Fixture& Company()
{
    static Fixture fixture;
    return fixture;
}

void BM_SmartListLoad(benchmark::State& state)
{
    TTopMan& man = Company().company.man_;
    TSmartList list(nullptr);
    for (auto _ : state) {
        list.SmartBizListLoad(man.Biztet(), man.Bizfej(), 3, man.Ugyfel());
        benchmark::DoNotOptimize(list.AllBiz->topLevelItemCount());
    }
    state.counters["rows"] = list.AllBiz->topLevelItemCount();
}
BENCHMARK(BM_SmartListLoad)->Unit(benchmark::kMillisecond);

void BM_BareKeyRangeReads(benchmark::State& state)
{
    TTopMan& man = Company().company.man_;
    TTopFile& invoices = *man.Bizfej();
    TTopFile settling(PrgIni().DataDir, QStringLiteral("BIZFEJ%1.BDT").arg(PrgIni().YearText), 0, nullptr);
    for (auto _ : state) {
        int settled = 0;
        vouchertest::THeader invoice{};
        uint8_t key[255] = {1};
        for (bool more = invoices.btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == 1;
             more = invoices.btrv(op::kGetNext, &invoice, 0, key)) {
            uint8_t reference[255] = {};
            std::memcpy(reference, &invoice, 12);
            vouchertest::THeader note{};
            for (bool found = settling.btrv(op::kGetEqual, &note, 5, reference); found;
                 found = settling.btrv(op::kGetNext, &note, 5, reference))
                if (std::memcmp(&note.htip, &invoice, 1) == 0 && std::memcmp(note.hszam, invoice.bszam, 8) == 0)
                    ++settled;
                else
                    break;
        }
        benchmark::DoNotOptimize(settled);
    }
}
BENCHMARK(BM_BareKeyRangeReads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
