// The used amount of a contract (SzerzodesFelhasznalt, which the value cell
// of an outgoing row on a job number runs at every exit) in a year of
// 100 000 one-row vouchers of 100 partners, a tenth of the contract
// partner's rows on the contract's job number and a few of them on a
// receiving movement code; beside the bare key-range read of the same rows:
// the partner's rows by key 10 from its first to its last. The ratio is the
// cost of the rule's own work per row (the row's state, job number and
// movement code). Run by hand (-DUGYV_BENCH=ON).
#include "app/voucherentry/TFkv32Tet.h"
#include "engine/btrcall.h"
#include "tests/app/voucherentry/EntryFixture.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kVouchers = 100000;
constexpr int kPartners = 100;
constexpr const char* kJob = "SZ-2026";
namespace op = engine::op;
using entrytest::Put;

struct BenchDemo : entrytest::EntryTest {
    void TestBody() override {}
    using EntryTest::man;
    using EntryTest::NewItems;
    using EntryTest::SetUpTestSuite;

    // The partner of voucher n: the demo customer for every hundredth.
    static void PartnerOf(int n, char (&code)[6])
    {
        if (n % kPartners == 0) {
            std::memcpy(code, entrytest::kCustomer, 6);
            return;
        }
        char text[8];
        std::snprintf(text, sizeof text, "B%05d", n % kPartners);
        std::memcpy(code, text, 6);
    }

    void Fill()
    {
        for (int n = 0; n < kVouchers; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            auto row = Zero<schema::BIZTET_Record>();
            row.btip = 1;
            char number[9];
            std::snprintf(number, sizeof number, "KB%06d", n);
            std::memcpy(row.bszam, number, 8);
            row.bdatum[0] = 26;
            row.bdatum[1] = uint8_t(1 + n % 12);
            row.bdatum[2] = uint8_t(1 + n % 28);
            row.sor = 1;
            PartnerOf(n, row.ugyf);
            // A receiving row now and then: it does not use the contract.
            row.kod = n % 700 == 0 ? 2 : 1;
            Put(row.fk1, "311");
            Put(row.fk2, "911");
            Put(row.muszam, n % 1000 == 0 ? kJob : "");
            row.ertek = 10;
            row.stat = 1;
            InsertRecord(man().Biztet(), row);
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }
};

struct Fixture {
    Fixture()
    {
        BenchDemo::SetUpTestSuite();
        demo.Fill();
        items = demo.NewItems(1, QStringLiteral("KBUJ0001"));
    }
    BenchDemo demo;
    TFkv32Tet* items = nullptr;
};

Fixture& Company()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}

const QByteArray& Partner()
{
    static const QByteArray partner(entrytest::kCustomer, 6);
    return partner;
}

const QByteArray& Job()
{
    static QByteArray job = [] {
        QByteArray padded(12, ' ');
        std::memcpy(padded.data(), kJob, std::strlen(kJob));
        return padded;
    }();
    return job;
}

void BM_SzerzodesFelhasznalt(benchmark::State& state)
{
    Fixture& company = Company();
    if (!company.items) {
        state.SkipWithError("the item window did not open");
        return;
    }
    double used = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(used = company.items->SzerzodesFelhasznalt(Partner(), Job()));
    state.counters["used"] = used;
}

void BM_BareKeyRangeRead(benchmark::State& state)
{
    TTopFile& rows = *Company().demo.man().Biztet();
    int read = 0;
    for (auto _ : state) {
        read = 0;
        uint8_t key[255] = {};
        std::memcpy(key, Partner().constData(), 6);
        schema::BIZTET_Record row{};
        for (bool more = rows.btrv(op::kGetGreaterOrEqual, &row, 10, key);
             more && std::memcmp(row.ugyf, Partner().constData(), 6) == 0;
             more = rows.btrv(op::kGetNext, &row, 10, key))
            ++read;
        benchmark::DoNotOptimize(read);
    }
    state.counters["rows"] = read;
}

BENCHMARK(BM_BareKeyRangeRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzerzodesFelhasznalt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareKeyRangeRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
