// The spreadsheet exchange over a workbook of 50 000 article rows with the
// name, the base price and the first special price dropped on three
// columns, beside the bare work: each row's article and special prices read
// by their keys and the same three cells written. Run by hand (Release,
// -DUGYV_BENCH=ON).
#include "app/exchangewindows/sheetservice/SheetExchange.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "bench/CpuRatioReporter.h"
#include "bench/PricedArticlesKit.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kRows = 50000;

// The constructor does all the setting up. `installation` is a member, so it exists before the
// constructor's body runs and creates the tables in it.
struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("SZALIT.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("SPECAR.BDT"),
                             QStringLiteral("FIELDEF.BDT"), QStringLiteral("CTKIEG.BDT"), QStringLiteral("UTKIEG.BDT")});
        PrgIni().YearText = QStringLiteral("07");
        InsertPricedArticles(kRows, 3);
    }
    TTestInstallation installation;
};

// Built on the first call and kept until the program ends. Both benchmarks call this before their
// loops, so the filling is not timed.
Company& Shared()
{
    static Company company;
    return company;
}

// Header row 1, the article codes below it.
void FillCodes(TF1Book6& book)
{
    book.SetText(1, 1, QStringLiteral("Cikkszám"));
    book.SetText(1, 2, QStringLiteral("Megnevezés"));
    book.SetText(1, 3, QStringLiteral("Ár"));
    book.SetText(1, 4, QStringLiteral("Kalkulált"));
    // Row 2 gets code 00000001 and row 50 001 code 00050000: always one less than the row, since
    // row 1 is the header.
    for (int row = 2; row <= kRows + 1; ++row)
        book.SetText(row, 1, QString::number(row - 1).rightJustified(8, u'0'));
}

void BM_ProcessRows(benchmark::State& state)
{
    Shared();
    sheetservice::TEx01DM data;
    TF1Book6 book;
    FillCodes(book);
    std::vector<sheetservice::TColumn> columns = sheetservice::HeaderColumns(book, 1);
    // The columns are counted from 0 here and from 1 in the sheet, so columns[1] to columns[3] are
    // sheet columns 2 to 4, the same three the bare benchmark writes. Column 1 keeps the codes.
    sheetservice::DropItem(columns[1], sheetservice::BuiltInId(15), sheetservice::ItemArticle, QString());
    sheetservice::DropItem(columns[2], sheetservice::BuiltInId(0), sheetservice::ItemArticle, QStringLiteral("0.00"));
    sheetservice::DropItem(columns[3], sheetservice::BuiltInId(3), sheetservice::ItemArticle, QStringLiteral("0.00"));
    int written = 0;
    // Every pass works on the same book, so from the second pass on the cells written already hold
    // values; the bare side does the same.
    for (auto _ : state)
        written = sheetservice::ProcessRows(data, book, {.Article = 1}, columns);
    state.counters["rows"] = written;
}

// The key lookups and the cell writes alone.
void BM_BareLookupsAndWrites(benchmark::State& state)
{
    Shared();
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), -2, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), -2, nullptr);
    TF1Book6 book;
    FillCodes(book);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (int row = 2; row <= book.LastRow(); ++row) {
            uint8_t key[255] = {};
            // The key is a fixed field of eight bytes, so a shorter code is padded with blanks on
            // the right; of a longer one the copy below takes the first eight bytes.
            const QByteArray code = book.Text(row, 1).toLatin1().leftJustified(8, ' ');
            std::memcpy(key, code.constData(), 8);
            schema::CTORZS_Record article{};
            ctorzs.DataLen = sizeof article;
            // A code without an article leaves its row untouched and uncounted.
            if (!ctorzs.btrv(engine::op::kGetEqual, &article, 0, key))
                continue;
            schema::SPECAR_Record prices{};
            specar.DataLen = sizeof prices;
            // Read with the same key as the article. An article without special prices is still
            // written, with 0 in column 4.
            const bool priced = specar.btrv(engine::op::kGetEqual, &prices, 0, key);
            // The name field has a fixed length and need not end in a zero, so its size is passed
            // and the padding trimmed off.
            book.SetText(row, 2, QString::fromLatin1(article.cnev, sizeof article.cnev).trimmed());
            book.SetNumber(row, 3, article.ar);
            book.SetNumber(row, 4, priced ? prices.ar[0] : 0);
            ++found;
        }
    }
    // Both benchmarks report their rows under the same name, so a difference in the work done
    // shows up beside the times.
    state.counters["rows"] = found;
}

BENCHMARK(BM_ProcessRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLookupsAndWrites)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, whose results the reporter divides.
    reporter.PrintRatio("BM_ProcessRows", "BM_BareLookupsAndWrites");
    benchmark::Shutdown();
    return 0;
}
