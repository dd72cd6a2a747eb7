// The item manager's "Ké&szletek" beside "Készlet karton" (KESZ2) over the
// same cards, on one company made once: an article of 100 000 rows, each
// its own voucher, over ten warehouses (its own A and R1 to R9): one row in
// ten a receipt of 30 into A, four in ten transfers of 2 out of A into one of
// the nine, five in ten issues of 1, from A or from the warehouse of the
// header. The page loads its ten sheets from July to the year's end as the
// window loads it; KESZ2 runs through its window and listing once per
// warehouse (its own blank, then each other code) over the same period.
// The ratio by process CPU time (the listing runs on a thread of its own)
// at the end. Run by hand (-DUGYV_BENCH=ON, Release).
#include "app/managers/itemmanager/ItemStockPage.h"
#include "app/stocklists/TKeszKarton.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "bench/MadeOnce.h"
#include "bench/VoucherBenchKit.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/TestApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kOtherWarehouses = 9;
constexpr const char* kArticle = "KESZ0001";
const PackedDate kFrom{20, 7, 7, 1}, kTo{20, 7, 12, 31};

QByteArray OtherWarehouse(int n)
{
    return "R" + QByteArray::number(1 + n % kOtherWarehouses);
}

struct BenchCompany : stocktest::StockTest {
    void TestBody() override {}
    using StockTest::man_;

    void SetUp() override
    {
        TestApplication();
        StockTest::SetUp();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "KESZ2.HUN"));
        shipped.open(QIODevice::ReadOnly);
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("KESZ2.") + Sysr().nyelv,
                                shipped.readAll());
        PrfStd().ReadTextLines(QStringLiteral("KESZ2"), cardTexts, 19);
        texts = QStringList(40);
        texts << cardTexts;
    }
    void Fill()
    {
        AddArticle(kArticle);
        AddStock("A", kArticle, 0);
        for (int w = 0; w < kOtherWarehouses; ++w) {
            AddPartner(OtherWarehouse(w).constData(), 32);
            AddStock(OtherWarehouse(w).constData(), kArticle, 0);
        }
        for (int n = 0; n < kRows; ++n) {
            char number[12];
            std::snprintf(number, sizeof number, "V%07d", n);
            const stocktest::Day day{1 + n * 12 / kRows, 1 + n % 28};
            const QByteArray other = OtherWarehouse(n / 10);
            const int kind = n % 10;
            if (kind == 0)
                Receipt(kArticle, number, day, 30);
            else if (kind <= 4)
                Transfer(kArticle, number, day, 2, "A", other.constData());
            else
                AddRow(AddHeader(1, number, day, "SZALL1", kind % 2 ? "" : other.constData()), 1, kArticle,
                       stocktest::kOut, 1, 100);
        }
    }
    schema::CTORZS_Record Article()
    {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        stocktest::Put(reinterpret_cast<char*>(key), 8, kArticle);
        man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
        return article;
    }

    QStringList cardTexts, texts;
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

// The rows of the cards' sheets, which both sides must write alike.
int CardRows(TF1Book6& book)
{
    int rows = 0;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        rows += book.LastRow();
    }
    return rows;
}

void BM_ItemStockPage(benchmark::State& state)
{
    BenchCompany& company = Company();
    TItemManagerContext context;
    context.Tables = &company.man_;
    context.Texts = &company.texts;
    TItemStockPage page(context, nullptr);
    page.KartonDatTol->SetDate(kFrom);
    page.KartonDatIg->SetDate(kTo);
    const schema::CTORZS_Record article = company.Article();
    int rows = 0;
    {
        TProcessCpu cpu(state, "ItemStockPage");
        for (auto _ : state) {
            page.LoadArticle(article);
            rows = CardRows(page.Book());
        }
    }
    if (page.Book().NumSheets() != 1 + kOtherWarehouses || !page.Sheets().Error.isEmpty())
        state.SkipWithError("not a sheet per warehouse");
    state.counters["sheet_rows"] = rows;
}

void BM_Kesz2(benchmark::State& state)
{
    BenchCompany& company = Company();
    int rows = 0;
    {
        TProcessCpu cpu(state, "Kesz2");
        for (auto _ : state) {
            rows = 0;
            for (int w = -1; w < kOtherWarehouses; ++w) {
                QPointer<stocklists::TKeszKarton> window = new stocklists::TKeszKarton(nullptr);
                window->cikktol->SetText(QString::fromLatin1(kArticle));
                window->cikkig->SetText(QString::fromLatin1(kArticle));
                window->rakt->SetText(w < 0 ? QString() : QString::fromLatin1(OtherWarehouse(w)));
                window->TolDat->SetDate(kFrom);
                window->IgDat->SetDate(kTo);
                bool ended = false;
                window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
                window->KartonClick();
                while (!ended)
                    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
                if (window->Viewer())
                    rows += CardRows(window->Viewer()->F1Book());
                delete window->Viewer();
                delete window.data();
            }
        }
    }
    state.counters["sheet_rows"] = rows;
    (void)company;
}

BENCHMARK(BM_ItemStockPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Kesz2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchkit::PrintRatio("\"Készletek\" page / KESZ2 over its ten warehouses", "ItemStockPage", "Kesz2",
                         " (target at most 3)");
    return 0;
}
