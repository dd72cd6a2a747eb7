/*
 * Prepares a book with one sheet per job-number entry that has items, then lists a run's items on
 * those sheets. Columns run the same way in both steps: voucher, amount, the accounts, then the
 * extra columns. The writing step skips entries and returns the indexes of those that got a sheet,
 * while the filling step takes an item's entry as the sheet's position. The run between them must
 * therefore work on the returned entries only, in that order.
 */
#include "app/ledger/jobs/CostSplitSheets.h"

#include "base/core/TPrfStdFields.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

#include <memory>

namespace ledger::jobs {
namespace {

constexpr int kCostSplitSheetsTextKind = 6;
const QString kCostSplitSheetsAmountFormat = QStringLiteral("### ### ##0.00");

// Adds to what the cell holds, because an item with the same account on both sides reaches its
// cell twice: 100 and then -100 leave 0. A row has to start empty for this to hold.
void AddAmount(TF1Book6& book, int row, int col, double amount)
{
    book.SetNumber(row, col, book.Number(row, col) + amount);
    book.SetSelection(row, col, row, col);
    book.SetNumberFormat(kCostSplitSheetsAmountFormat);
}

// A blank code gives an empty text, which the caller leaves unwritten. ExtraCount is only the end
// mark of the enum and gives an empty text as well.
QString ExtraValue(const TCostSplitItem& item, TCostSplitExtra extra)
{
    const auto text = [](const QByteArray& code) { return TPrfStdFields::FromDbText(code).trimmed(); };
    switch (extra) {
    case Partner: return text(item.partner);
    case Collector1: return text(item.collectors[0]);
    case Collector2: return text(item.collectors[1]);
    case Article: return text(item.article);
    case Group1: return text(item.groups[0]);
    case Group2: return text(item.groups[1]);
    case Group3: return text(item.groups[2]);
    case ExtraCount: break;
    }
    return {};
}

} // namespace

// Indexed by the value of TCostSplitExtra, so the order here has to follow the enum.
const QStringList& CostSplitExtraCaptions()
{
    static const QStringList captions{QStringLiteral("Partner"),      QStringLiteral("Partnergyujto1"),
                                      QStringLiteral("Partnergyujto2"), QStringLiteral("Cikk"),
                                      QStringLiteral("Cikkcsoport1"), QStringLiteral("Cikkcsoport2"),
                                      QStringLiteral("Cikkcsoport3")};
    return captions;
}

// Characters are replaced one for one, so positions are kept: "12*4/A" becomes "12_4_A". Different
// codes can come out alike, and the result is not made unique here.
QString CostSplitSheetName(const QString& code)
{
    static const QString kForbidden = QStringLiteral("[]:*?/\\'");
    QString name = code.trimmed();
    for (QChar& ch : name)
        if (kForbidden.contains(ch))
            ch = u'_';
    return name;
}

std::vector<int> WriteCostSplitSheets(TF1Book6& book, const TCostSplitSheetsTable& table,
                                      const QStringList& entries, const std::vector<bool>& withItems)
{
    // The second argument is a count: of 5 sheets, the 4 from sheet 2 on are deleted.
    if (book.NumSheets() > 1)
        book.DeleteSheets(2, book.NumSheets() - 1);
    book.SetSheet(1);
    book.ClearRange(1, 1, book.MaxRow(), book.MaxCol(), SheetClearAll);
    const QStringList& t = table.texts;
    QString widths = t.value(9).isEmpty() ? QStringLiteral("16,12") : t.value(9);
    while (widths.endsWith(u','))
        widths.chop(1);
    for (qsizetype i = 0; i < table.accounts.size() + qsizetype(table.extras.size()); ++i)
        widths += QStringLiteral(",10");
    // Shared with the head below, which prints it in the page header; it has to be set before each
    // new page.
    QString code;
    std::unique_ptr<TF1Pri> pri;
    const int lastCol = 2 + int(table.accounts.size() + table.extras.size());
    const auto head = [&] {
        pri->WritePageHeader(t.value(0) + QStringLiteral(" [") + code + QStringLiteral("] (") + table.period + u')',
                             QStringLiteral("Fkv684"));
        pri->StyleColumnHeader(1, lastCol, pri->Book->Row(), 1);
        pri->WriteRow(1, t.value(8), QStringLiteral("cc"));
        int col = 3;
        for (const QString& account : table.accounts)
            pri->WriteCell(col++, account, kCostSplitSheetsTextKind);
        for (const TCostSplitExtra extra : table.extras)
            pri->WriteCell(col++, CostSplitExtraCaptions().value(extra), kCostSplitSheetsTextKind);
        pri->NewLine();
    };
    pri = std::make_unique<TF1Pri>(book, head, widths, false);
    pri->SheetName = QStringLiteral("NOT"); // each sheet is named after its entry
    std::vector<int> sheeted;
    for (int i = 0; i < entries.size() && size_t(i) < withItems.size(); ++i) {
        // The first entry takes the sheet that is already there, so the limit applies only to
        // later ones. An entry beyond it gets no sheet and is missing from the returned indexes.
        if (!withItems[size_t(i)] || (book.NumSheets() >= TF1Book6::kMaxSheets && !sheeted.empty()))
            continue;
        code = entries[i].trimmed();
        // False for the first entry, which stays on sheet 1; later entries start a sheet of their
        // own.
        pri->NewPage(!sheeted.empty());
        try {
            book.SetSheetName(book.Sheet(), CostSplitSheetName(code));
        } catch (const std::exception&) {
            // Two entries alike once cleaned: the sheet keeps its own name.
        }
        sheeted.push_back(i);
    }
    book.SetSheet(1);
    return sheeted;
}

void FillCostSplitSheets(TF1Book6& book, const TCostSplitResult& result, int accounts,
                         const std::vector<TCostSplitExtra>& extras)
{
    // The next free row of each sheet, so items of different entries may come in any order and
    // still fill their sheets without gaps.
    std::vector<int> next(size_t(book.NumSheets()), kCostSplitSheetFirstRow);
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        // The rows go completely, so the additions below start from empty cells and a shorter run
        // leaves no old rows behind.
        if (book.LastRow() >= kCostSplitSheetFirstRow)
            book.DeleteRange(kCostSplitSheetFirstRow, 1, book.LastRow(), book.MaxCol(), SheetShiftRows);
    }
    for (const TCostSplitItem& item : result.items) {
        // An entry without a sheet is passed over, which also keeps the index into next within
        // bounds.
        if (item.entry < 0 || item.entry >= book.NumSheets())
            continue;
        book.SetSheet(item.entry + 1);
        const int row = next[size_t(item.entry)]++;
        book.SetText(row, 1, item.voucher);
        AddAmount(book, row, 2, item.amount);
        if (item.debit >= 0)
            AddAmount(book, row, 3 + item.debit, item.amount);
        if (item.credit >= 0)
            AddAmount(book, row, 3 + item.credit, -item.amount);
        for (size_t e = 0; e < extras.size(); ++e) {
            // With 4 accounts in columns 3 to 6, the second ticked extra goes to column 8. The
            // accounts argument must match the number of account columns in the head.
            const QString value = ExtraValue(item, extras[e]);
            if (!value.isEmpty())
                book.SetText(row, 3 + accounts + int(e), value);
        }
    }
    book.SetSheet(1);
    book.Recalc();
}

} // namespace ledger::jobs
