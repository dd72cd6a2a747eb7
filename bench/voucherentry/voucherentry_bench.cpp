// "&Könyvel" of a 250-row invoice through the item window (every row checked
// again, the VAT rows built, the header window's save) beside the save of
// the same rows and VAT row through the voucher saver alone. The ratio of
// the two is the cost of the window's own work. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "tests/app/voucherentry/EntryFixture.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kRows = 250;

struct BenchDemo : entrytest::EntryTest {
    void TestBody() override {}
    using EntryTest::man;
    using EntryTest::SetUpTestSuite;
};

// 250 sale rows of the three demo articles, 10 forints each, remarked
// with the voucher's number: each voucher's rows differ from the last's, as
// a user's do.
void FillRows(vouchers::TItems& items, const char (&number)[9])
{
    const char* articles[] = {"P0001   ", "P0002   ", "P0003   "};
    vouchers::ClearItems(items);
    for (int i = 0; i < kRows; ++i) {
        vouchers::TItemImage& item = items[size_t(i)];
        item.kod = 1;
        std::memset(item.mozgasNev, ' ', sizeof item.mozgasNev);
        std::memcpy(item.fk1, "311     911                     ", 32);
        std::memset(item.muszam, ' ', sizeof item.muszam);
        std::memset(item.deviza, ' ', sizeof item.deviza);
        std::memcpy(item.ckod, articles[i % 3], 8);
        std::memset(item.cikkNev, ' ', sizeof item.cikkNev);
        std::memcpy(item.me, "db", 2);
        std::memset(item.szoveg, ' ', sizeof item.szoveg);
        std::memcpy(item.szoveg, number, 8);
        item.menny = 1;
        item.egysegar = 10;
        item.ertek = 10;
        item.afa = 27;
        item.tettip = vouchers::kTaxableRowKind;
    }
}

void Number(char prefix, int i, char (&number)[9]) { std::snprintf(number, sizeof number, "%c%07d", prefix, i); }

void BM_PostThroughTheItemWindow(benchmark::State& state)
{
    BenchDemo::SetUpTestSuite();
    BenchDemo demo;
    TBizfejForm form;
    form.ParamSetGiven = true;
    form.ParamSet.kontir = 2;
    form.ParamSet.bszamir = 2;
    form.ParamSet.kulsrakt = 2;
    form.show();
    form.ChosenType = 1;
    form.BtnUj->click();
    int i = 0;
    for (auto _ : state) {
        char number[9];
        Number('W', ++i, number);
        form.bszam->setText(QString::fromLatin1(number, 8));
        form.ugyf->setText(QStringLiteral("V00001"));
        form.kulso_rakt->setText(QStringLiteral("R00001"));
        FillRows(form.Items(), number);
        form.ItemCount = kRows;
        form.BtnUj->click();  // the header accepted: the items open
        form.ItemWindow()->BtnRendbenClick();
        if (form.ItemWindow()->isVisible())
            state.SkipWithError("not posted");
    }
}

void BM_SaveThroughTheSaverAlone(benchmark::State& state)
{
    BenchDemo::SetUpTestSuite();
    BenchDemo demo;
    vouchers::TTetelSave saver;
    saver.BindTables(&demo.man());
    vouchers::TItems items;
    int i = 0;
    for (auto _ : state) {
        vouchers::THeader header{};
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
        header.btip = 1;
        char number[9];
        Number('S', ++i, number);
        std::memcpy(header.bszam, number, 8);
        std::memcpy(header.ugyf, "V00001", 6);
        std::memcpy(header.kulso_rakt, "R00001", 6);
        std::memcpy(header.tdatum + 1, header.bdatum, 3);
        std::memcpy(header.kdatum + 1, header.bdatum, 3);
        FillRows(items, number);
        int count = kRows;
        vouchers::GenerateVatRows(items, demo.man().Mozgas(), demo.man().Ctorzs(), demo.man().Vamtar(),
                                  demo.man().Ugyfel(), header, count, 0, false);
        int32_t position = 0;
        bool stopped = false;
        vouchers::THeader copy = header;
        if (!saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, count, header))
            state.SkipWithError("save failed");
    }
}

BENCHMARK(BM_PostThroughTheItemWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveThroughTheSaverAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
