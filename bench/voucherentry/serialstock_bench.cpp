// The serial-number issue window's stock (LoadStock) of an article with
// 50 000 BIZMIN rows in one warehouse (beside the demo's own three): 26 000
// serial numbers each received, 24 000 of them issued again, so 2 000 are on
// hand and listed. Beside it the bare walk of the same rows on key 5
// (article, warehouse, serial) that the load implies. The ratio is the cost
// of the window's own work: the balance per serial number, the sorting and
// the tree of the listed ones. Run by hand (-DUGYV_BENCH=ON).
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "tests/app/voucherentry/HeaderFixture.h"

#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kSerials = 26000;
constexpr int kOnHandEvery = 13;
constexpr char kArticle[] = "P0004   ";
constexpr char kWarehouse[] = "R00001";
namespace op = engine::op;

struct BenchDemo : entrytest::HeaderTest {
    void TestBody() override {}
    using EntryTest::man;
    using EntryTest::SetUpTestSuite;

    void Fill()
    {
        Sysr().bizmin = true;
        TTopFile& bizmin = *man().Bizmin();
        int written = 0;
        for (int serial = 0; serial < kSerials; ++serial)
            for (uint8_t direction : {uint8_t(2), uint8_t(1)}) {
                if (direction == 1 && serial % kOnHandEvery == 0)
                    continue;
                if (written % 2000 == 0)
                    BeginTransaction();
                schema::BIZMIN_Record row{};
                row.btip = direction == 2 ? 13 : 12;
                char number[16];
                std::snprintf(number, sizeof number, "BB%06d", serial / 200);
                std::memcpy(row.bszam, number, 8);
                row.bdatum[0] = 26;
                row.bdatum[1] = 1;
                row.bdatum[2] = 5;
                row.sor = uint8_t(serial % 200 + 1);
                std::snprintf(number, sizeof number, "SN%013d", serial);
                std::memcpy(row.charge, number, 15);
                row.irany = direction;
                std::memcpy(row.ckod, kArticle, 8);
                std::memcpy(row.raktar, kWarehouse, 6);
                row.sarzstip = 1;
                uint8_t key[255] = {};
                bizmin.DataLen = sizeof row;
                bizmin.btrv(op::kInsert, &row, 0, key);
                if (++written % 2000 == 0)
                    EndTransaction();
            }
        if (written % 2000 != 0)
            EndTransaction();
    }
};

struct Fixture {
    Fixture()
    {
        BenchDemo::SetUpTestSuite();
        demo.Fill();
        form = new TfrmGyariszamKi;
        form->SetWarehouse(kWarehouse);
        form->SetArticle(kArticle);
        form->SetQuantity(1);
    }
    BenchDemo demo;
    TfrmGyariszamKi* form = nullptr;
};

Fixture& Company()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_LoadStock(benchmark::State& state)
{
    TfrmGyariszamKi* form = Company().form;
    for (auto _ : state)
        form->LoadStock();
    state.counters["listed"] = double(form->Listed().size());
}

void BM_BareKeyFiveWalk(benchmark::State& state)
{
    TTopFile& bizmin = *Company().demo.man().Bizmin();
    int read = 0;
    for (auto _ : state) {
        read = 0;
        uint8_t key[255] = {};
        std::memcpy(key, kArticle, 8);
        std::memcpy(key + 8, kWarehouse, 6);
        schema::BIZMIN_Record row{};
        for (bool more = bizmin.btrv(op::kGetGreaterOrEqual, &row, 5, key);
             more && std::memcmp(row.ckod, kArticle, 8) == 0 && std::memcmp(row.raktar, kWarehouse, 6) == 0;
             more = bizmin.btrv(op::kGetNext, &row, 5, key))
            ++read;
        benchmark::DoNotOptimize(read);
    }
    state.counters["rows"] = read;
}

BENCHMARK(BM_BareKeyFiveWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareKeyFiveWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
