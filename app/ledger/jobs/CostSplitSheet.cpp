/*
 * Builds a matrix of job-number entries against accounts on a sheet, fills it from a run's cells
 * and reads the chosen entries and accounts back. The steps are tied together by the sheet's
 * layout alone: codes in row 6 and column 1, data from row 7 and column 3, sums in the last row
 * and column. A fill places values purely by position, so it needs the same orientation, order and
 * counts the table was written with.
 */
#include "app/ledger/jobs/CostSplitSheet.h"

#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

#include <memory>

namespace ledger::jobs {
namespace {

constexpr int kTextKind = 6;
const QString kAmountFormat = QStringLiteral("### ### ##0.00");

// The number format applies to the selection, so the cell is selected first, and the book's
// selection stays there afterwards.
void SetAmountFormat(TF1Book6& book, int row, int col)
{
    book.SetSelection(row, col, row, col);
    book.SetNumberFormat(kAmountFormat);
}

// Trailing commas are cut first, as each would leave an empty width before the appended ones.
// "12,40,," with two columns gives "12,40,10,10,10", the last 10 being the total column's.
QString Widths(QString first, int columns)
{
    while (first.endsWith(u','))
        first.chop(1);
    QString widths = first.isEmpty() ? QStringLiteral("10,30") : first;
    for (int i = 0; i < columns; ++i)
        widths += QStringLiteral(",10");
    return widths + QStringLiteral(",10");
}

void PutFormula(TF1Book6& book, int row, int col, int fromRow, int fromCol, int toRow, int toCol)
{
    book.SetFormula(row, col,
                    QStringLiteral("=SUM(") + SheetCellName(fromRow, fromCol) + u':' + SheetCellName(toRow, toCol)
                        + u')');
    SetAmountFormat(book, row, col);
}

} // namespace

void WriteCostSplitTable(TF1Book6& book, const TCostSplitTable& table)
{
    book.ClearRange(1, 1, book.MaxRow(), book.MaxCol(), SheetClearAll);
    const int n = int(table.columns.size());
    const int totalCol = n + kCostSplitFirstCol;
    const QStringList& t = table.texts;
    // Each orientation has three text lines, from 1 or from 4: the lower head row, the widths, the
    // upper head row.
    const int line = table.jobsAsColumns ? 1 : 4;
    std::unique_ptr<TF1Pri> pri;
    // Holds pri by reference, so it can run only once pri is assigned below.
    const auto head = [&] {
        pri->WritePageHeader(t.value(0) + u'(' + table.period + u')', QStringLiteral("Fkv684"));
        // The first columns' texts are "|"-separated; the entries' codes stand one per column.
        const QString letters = QStringLiteral("cc");
        pri->StyleColumnHeader(1, totalCol, pri->Book->Row(), 2);
        pri->WriteRow(1, t.value(line + 2), letters);
        pri->WriteCell(totalCol, t.value(7), kTextKind);
        pri->NewLine();
        pri->WriteRow(1, t.value(line), letters);
        for (int i = 0; i < n; ++i)
            pri->WriteCell(kCostSplitFirstCol + i, table.columns[size_t(i)].code, kTextKind);
        pri->NewLine();
    };
    pri = std::make_unique<TF1Pri>(book, head, Widths(t.value(line + 1), n), false);
    pri->NewPage(false);
    int row = kCostSplitFirstRow;
    for (const TCostSplitLine& entry : table.rows) {
        book.SetText(row, 1, entry.code);
        book.SetText(row, 2, entry.name);
        PutFormula(book, row, totalCol, row, kCostSplitFirstCol, row, totalCol - 1);
        ++row;
    }
    const int lastData = row - 1;
    // Three entries fill rows 7 to 9 and their sums stand in row 10; the last column there adds up
    // the row totals.
    for (int col = kCostSplitFirstCol; col <= totalCol; ++col)
        PutFormula(book, row, col, kCostSplitFirstRow, col, lastData, col);
    book.Recalc();
}

void ClearCostSplitCells(TF1Book6& book)
{
    // The last row and column hold the sums and stay out of the range. This relies on nothing
    // being written below or to the right of them.
    const int lastRow = book.LastRow() - 1;
    const int lastCol = book.LastCol() - 1;
    if (lastRow >= kCostSplitFirstRow && lastCol >= kCostSplitFirstCol)
        book.ClearRange(kCostSplitFirstRow, kCostSplitFirstCol, lastRow, lastCol, SheetClearValues);
    book.Recalc();
}

void FillCostSplitTable(TF1Book6& book, const TCostSplitResult& result, bool jobsAsColumns, int entries,
                        int accounts)
{
    ClearCostSplitCells(book);
    for (int entry = 0; entry < entries; ++entry)
        for (int account = 0; account < accounts; ++account) {
            const double value = result.cells[size_t(entry)][size_t(account)];
            // A zero leaves the cell empty; the clearing above has already removed any value of an
            // earlier run.
            if (value == 0)
                continue;
            // Entry 2 and account 5 land on row 12, column 5 with jobs as columns, otherwise on
            // row 9, column 8.
            const int row = kCostSplitFirstRow + (jobsAsColumns ? account : entry);
            const int col = kCostSplitFirstCol + (jobsAsColumns ? entry : account);
            book.SetNumber(row, col, value);
            SetAmountFormat(book, row, col);
        }
    book.Recalc();
}

TCostSplitSheetPlan ReadCostSplitPlan(const TF1Book6& book, const std::function<bool(const QString&)>& isAccount)
{
    TCostSplitSheetPlan plan;
    const auto cell = [&book](int row, int col) { return book.Text(row, col).trimmed(); };
    plan.jobsAsColumns = !isAccount(cell(kCostSplitHeadRow, kCostSplitFirstCol).left(8));
    // The total column ends this list because its caption stands in the upper head row, leaving
    // row 6 empty there. The totals row likewise has no code in column 1; a caption in either
    // place would be read as a code.
    for (int col = kCostSplitFirstCol; col <= book.MaxCol() && !cell(kCostSplitHeadRow, col).isEmpty(); ++col) {
        const QString code = cell(kCostSplitHeadRow, col);
        if (plan.jobsAsColumns)
            plan.jobs.push_back({code.left(12), QString()});
        else
            plan.accounts << code.left(8);
    }
    for (int row = kCostSplitFirstRow; row <= book.MaxRow() && !cell(row, 1).isEmpty(); ++row) {
        const QString code = cell(row, 1);
        if (plan.jobsAsColumns)
            plan.accounts << code.left(8);
        else
            plan.jobs.push_back({code.left(12), cell(row, 2)});
    }
    return plan;
}

} // namespace ledger::jobs
