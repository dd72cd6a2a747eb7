// The report-sheet writer against a plain loop that fills the same cells
// straight into the sheet model: 100 000 rows of 10 cells (three texts, four
// numbers with decimals, two whole numbers, one right-aligned text), then the
// workbook saved as xlsx. The writer goes on in a new sheet after its
// sheet's row limit, and the plain loop fills the same sheets; before the
// timings both results are compared sheet by sheet, cell by cell. Run with --benchmark_counters_tabular=true.
#include "base/report/TF1Pri.h"

#include "base/core/TPrfStdDialogs.h"
#include "base/sheet/TF1Book6.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kKinds[kCols] = {6, 6, 6, 4, 4, 4, 4, 0, 0, 7};

// The cell texts, made once so that neither side pays for building them.
const std::vector<QString>& Texts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(size_t(kRows) * kCols);
        for (int r = 0; r < kRows; ++r) {
            t.push_back(QStringLiteral("C%1").arg(r, 6, 10, QChar(u'0')));
            t.push_back(QStringLiteral("Árucikk %1").arg(r % 977));
            t.push_back(QStringLiteral("db"));
            for (int c = 0; c < 4; ++c)
                t.push_back(QString::number(r * 1.25 + c, 'f', 2));
            t.push_back(QString::number(r));
            t.push_back(QString::number(r % 12));
            t.push_back(QStringLiteral("R%1").arg(r % 7));
        }
        return t;
    }();
    return texts;
}

const QString& Text(int row, int col) { return Texts()[size_t(row) * kCols + size_t(col)]; }

void WriteThroughWriter(TF1Book6& book)
{
    TF1Pri writer(book, nullptr, QStringLiteral("10,30,5,12,12,12,12,8,8,6"), false);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            writer.WriteCell(c + 1, Text(r, c), kKinds[c]);
        writer.NewLine();
    }
}

// The rows of each sheet the writer fills (it goes on in a new sheet after
// its sheet's row limit), taken from its result before the timings.
std::vector<int> gRowsPerSheet = {kRows};

// The cheapest way to the same sheets: values cell by cell, each column's
// format set once over its whole range in each sheet.
void WritePlain(TF1Book6& book)
{
    const QString decimals = QStringLiteral("#,##0.00");
    int first = 0;
    for (size_t sheet = 0; sheet < gRowsPerSheet.size(); ++sheet) {
        if (sheet > 0) {
            book.InsertSheets(int(sheet) + 1, 1);
            book.SetSheet(int(sheet) + 1);
        }
        const int rows = gRowsPerSheet[sheet];
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                if (kKinds[c] == 6 || kKinds[c] == 7)
                    book.SetText(r + 1, c + 1, Text(first + r, c));
                else
                    book.SetEntry(r + 1, c + 1, Text(first + r, c));
            }
        }
        for (int c = 0; c < kCols; ++c) {
            book.SetSelection(1, c + 1, rows, c + 1);
            if (kKinds[c] == 4)
                book.SetNumberFormat(decimals);
            else if (kKinds[c] == 0)
                book.SetNumberFormat(QStringLiteral("##0"));
            else if (kKinds[c] == 7)
                book.SetAlignment(SheetHAlignRight, 0, SheetVAlignBottom, -1);
        }
        first += rows;
    }
}

// Takes the writer's sheet sizes for the plain fill, then compares the two
// results sheet by sheet, cell by cell (kind, entry and displayed text); the
// first few differences are printed.
int CompareSheets()
{
    TF1Book6 written;
    WriteThroughWriter(written);
    gRowsPerSheet.clear();
    for (int sheet = 1; sheet <= written.NumSheets(); ++sheet) {
        written.SetSheet(sheet);
        gRowsPerSheet.push_back(written.LastRow());
        std::printf("writer's sheet %d: %d rows\n", sheet, written.LastRow());
    }
    TF1Book6 plain;
    WritePlain(plain);
    int differing = plain.NumSheets() == written.NumSheets() ? 0 : 1;
    for (int sheet = 1; sheet <= std::min(written.NumSheets(), plain.NumSheets()); ++sheet) {
        written.SetSheet(sheet);
        plain.SetSheet(sheet);
        for (int r = 1; r <= std::max(written.LastRow(), plain.LastRow()); ++r) {
            for (int c = 1; c <= kCols; ++c) {
                if (written.CellKind(r, c) == plain.CellKind(r, c) && written.Entry(r, c) == plain.Entry(r, c)
                    && written.Text(r, c) == plain.Text(r, c))
                    continue;
                if (++differing <= 5)
                    std::printf("sheet %d R%dC%d: writer \"%s\" / \"%s\", plain \"%s\" / \"%s\"\n", sheet, r, c,
                                qPrintable(written.Entry(r, c)), qPrintable(written.Text(r, c)),
                                qPrintable(plain.Entry(r, c)), qPrintable(plain.Text(r, c)));
            }
        }
    }
    std::printf("sheets: writer %d, plain %d; cells differing: %d\n", written.NumSheets(), plain.NumSheets(),
                differing);
    return differing;
}

void BM_WriterFill(benchmark::State& state)
{
    for (auto _ : state) {
        TF1Book6 book;
        WriteThroughWriter(book);
        benchmark::DoNotOptimize(book.LastRow());
    }
    state.counters["ns_per_cell"] = benchmark::Counter(
        double(kRows) * kCols, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainFill(benchmark::State& state)
{
    for (auto _ : state) {
        TF1Book6 book;
        WritePlain(book);
        benchmark::DoNotOptimize(book.LastRow());
    }
    state.counters["ns_per_cell"] = benchmark::Counter(
        double(kRows) * kCols, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WriterFillAndSaveXlsx(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        TF1Book6 book;
        WriteThroughWriter(book);
        book.Write(dir.filePath(QStringLiteral("lista.xlsx")), SheetFileXlsx);
    }
}

void BM_SaveXlsx(benchmark::State& state)
{
    QTemporaryDir dir;
    TF1Book6 book;
    WriteThroughWriter(book);
    for (auto _ : state)
        book.Write(dir.filePath(QStringLiteral("lista.xlsx")), SheetFileXlsx);
}

} // namespace

BENCHMARK(BM_WriterFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WriterFillAndSaveXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    Texts();
    CompareSheets();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
