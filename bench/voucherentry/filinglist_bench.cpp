// The filing list of the voucher window ("&Iktatószámok", LoadIktatoLista)
// over a process of 100 000 filing items of which 100 are open registered
// documents, beside the bare walk of the same items on key 3 (process and
// voucher key) with the list's record length. The ratio is the cost of the
// list's own work per item: the forward links, the checks and the 100 list
// rows. Run by hand (-DUGYV_BENCH=ON).
#include "app/voucherentry/TBizfejForm.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/PROTET.h"
#include "tests/app/voucherentry/HeaderFixture.h"

#include <benchmark/benchmark.h>

#include <QTabWidget>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kItems = 100000;
constexpr int kOpenEvery = kItems / 100;
constexpr int32_t kProcess = 1001;
namespace op = engine::op;

struct BenchDemo : entrytest::HeaderTest {
    void TestBody() override {}
    using EntryTest::man;
    using EntryTest::SetUpTestSuite;
    using HeaderTest::NewHeader;

    void Fill()
    {
        TTopFile& protet = *man().Protet();
        for (int n = 0; n < kItems; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            schema::PROTET_Record item{};
            item.folyamat = kProcess;
            item.tipus = 1;
            item.azon = 100 + n;
            item.allapot = 2;
            item.lezart = n % kOpenEvery == 0 ? 0 : 1;
            item.iktszam = 100 + n;
            item.bizkulcs[0] = 1;
            char number[9];
            std::snprintf(number, sizeof number, "BE%06d", n);
            std::memcpy(item.bizkulcs + 1, number, 8);
            item.ertek = 1000 + n;
            entrytest::Put(item.partner, "Alfoldi Kereskedelmi Kft.");
            uint8_t key[255] = {};
            protet.DataLen = sizeof item;
            protet.btrv(op::kInsert, &item, 0, key);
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
        form = demo.NewHeader(1);
        form->XPageControl1->setCurrentIndex(2);
    }
    BenchDemo demo;
    TBizfejForm* form = nullptr;
};

Fixture& Company()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_LoadIktatoLista(benchmark::State& state)
{
    TBizfejForm* form = Company().form;
    for (auto _ : state)
        form->LoadIktatoLista();
    state.counters["listed"] = form->IktatoLista->topLevelItemCount();
}

void BM_BareKeyThreeWalk(benchmark::State& state)
{
    TTopFile& protet = *Company().demo.man().Protet();
    int read = 0;
    for (auto _ : state) {
        read = 0;
        uint8_t key[255] = {};
        std::memcpy(key, &kProcess, sizeof kProcess);
        uint8_t item[539];
        protet.DataLen = sizeof item;
        for (bool more = protet.btrv(op::kGetGreaterOrEqual, item, 3, key);
             more && reinterpret_cast<const schema::PROTET_Record*>(item)->folyamat == kProcess;
             protet.DataLen = sizeof item, more = protet.btrv(op::kGetNext, item, 3, key))
            ++read;
        benchmark::DoNotOptimize(read);
    }
    state.counters["items"] = read;
}

BENCHMARK(BM_BareKeyThreeWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIktatoLista)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareKeyThreeWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
