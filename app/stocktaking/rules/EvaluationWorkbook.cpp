/*
 * Keeps the evaluation workbook consistent while a user edits it. Each edit works on the book's
 * current sheet, so the functions that visit other sheets put the earlier sheet back when they
 * finish. A changed count runs from its row into the row's difference and movement code, then as a
 * change into the summary, the last sheet. Edited rows are remembered by count-sheet number rather
 * than position, because sorting moves them, and are looked up again when the corrections are
 * gathered.
 */
#include "app/stocktaking/rules/EvaluationWorkbook.h"

#include "app/stock/TLocation.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/SheetData.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>

namespace stocktaking {

namespace {

constexpr std::uint8_t kForeignStock = 0x01;

// Looks the sheet's warehouse code up as a partner and tests the foreign-stock bit in kapcs2. The
// blank base warehouse and a code without a partner record both count as own stock.
bool IsForeignSheet(const TF1Book6& book, TTopMan& man, int sheet)
{
    QByteArray key = SheetWarehouse(book, sheet);
    if (key.trimmed().isEmpty())
        return false;
    key.resize(255, '\0');
    schema::UGYFEL_Record partner{};
    return man.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key.data()) && (partner.kapcs2 & kForeignStock);
}

// The row of the sheet holding the edited row; 0 when it is gone.
int FindRow(TF1Book6& book, const TEditedRow& edited)
{
    // Leaves the book on the edited row's sheet, found or not. CorrectionRows reads its cells from
    // there and restores the shown sheet itself.
    const auto& [sheet, number, row] = edited;
    book.SetSheet(sheet);
    if (number.isEmpty())
        return row;
    for (int r = kFirstDataRow; r <= book.LastRow(); ++r)
        if (book.Text(r, kColNumber).trimmed() == number)
            return r;
    return 0;
}

// The current sheet locked but its counted quantities from the first data
// row to its last row.
void LockSheet(TF1Book6& book)
{
    // The lower bound keeps the selection valid on a sheet without data rows. The whole area must
    // be locked before the counted column is opened; in the other order the first step would close
    // that column again. The selection is moved, so callers set the active cell afterwards.
    const int last = std::max(kFirstDataRow, book.LastRow());
    book.SetSelection(1, 1, last, std::max<int>(kColBoxId, book.LastCol()));
    book.SetProtection(true, false);
    book.SetSelection(kFirstDataRow, kColCounted, last, kColCounted);
    book.SetProtection(false, false);
}

bool Filled(const TF1Book6& book, int row, int col)
{
    return !book.Text(row, col).trimmed().isEmpty();
}

// Turns a row the user adds into a count. The zero written as book quantity also marks the row as
// prepared: choosing a box after an article returns at once and keeps a quantity entered in
// between. The surplus code matches the difference of 0, as in ApplyCountedEdit.
void PrepareAddedRow(TF1Book6& book, TTopMan& man, int row)
{
    if (Filled(book, row, kColBook))
        return;
    // LockSheet moves the selection, so the user's cell is kept here and set again at the end.
    const int sheet = book.Sheet(), activeRow = book.Row(), activeCol = book.Col();
    book.SetText(row, kColPost, QStringLiteral("*"));
    for (int col : {kColCounted, kColBook, kColDifference, kColPrice, kColBoxId})
        book.SetNumber(row, col, 0);
    const Tkesz& codes = Kesz();
    book.SetNumber(row, kColMovement, IsForeignSheet(book, man, sheet) ? codes.karttobbid : codes.karttobl);
    LockSheet(book);
    book.SetActiveCell(activeRow, activeCol);
}

} // namespace

void LockForEditing(TF1Book6& book)
{
    const int current = book.Sheet();
    // The bound leaves out the last sheet, the summary, whose protection is not touched here.
    for (int sheet = 1; sheet < book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        LockSheet(book);
        book.SetActiveCell(kFirstDataRow, kColCounted);
    }
    book.SetSheet(current);
    book.SetEnableProtection(true);
}

TRowPick RowPickAt(const TF1Book6& book, bool locationSheet)
{
    const int sheet = book.Sheet(), row = book.Row(), col = book.Col();
    // The next test reads the row above, which for the first data row would be no counted row.
    if (row <= kFirstDataRow || sheet == 1 || sheet == book.NumSheets())
        return TRowPick::None;
    if (!Filled(book, row - 1, kColArticle) || Filled(book, row, kColNumber))
        return TRowPick::None;
    if (col == kColArticle)
        return TRowPick::Article;
    if (col == kColBox && locationSheet)
        return TRowPick::Box;
    return TRowPick::None;
}

void PutChosenArticle(TF1Book6& book, TTopMan& man, int row, const QString& code, const QString& name)
{
    PrepareAddedRow(book, man, row);
    book.SetText(row, kColArticle, code);
    book.SetText(row, kColName, name);
}

void PutChosenBox(TF1Book6& book, TTopMan& man, int row, std::int32_t box, const QString& text)
{
    PrepareAddedRow(book, man, row);
    book.SetText(row, kColBox, text);
    book.SetNumber(row, kColBoxId, box);
}

QByteArray SheetWarehouse(const TF1Book6& book, int sheet)
{
    // Both conditions must hold for the blank code: a sheet of the base name in another position
    // is taken as a warehouse code. Codes are padded or cut to 6 bytes, so "12" becomes "12" and
    // four blanks.
    const QString name = book.SheetName(sheet);
    if (sheet == 1 && name == kBaseSheet)
        return QByteArray(6, ' ');
    return TPrfStdFields::ToDbText(name).leftJustified(6, ' ', true);
}

// The old values must be those from just before this edit, since the summary receives only the
// change. With book 10 and a count going from 8 to 11, the difference goes from -2 to 1, the code
// turns from shortage to surplus, and the summary's counted quantity and difference both rise by
// 3. A second call with the same old values would add the 3 again.
void ApplyCountedEdit(TF1Book6& book, TTopMan& man, int sheet, int row, double oldCounted, double oldDifference)
{
    book.SetSheet(sheet);
    const double counted = book.Number(row, kColCounted);
    const double difference = counted - book.Number(row, kColBook);
    book.SetNumber(row, kColDifference, difference);
    const Tkesz& codes = Kesz();
    const bool foreign = IsForeignSheet(book, man, sheet);
    const int code = difference >= 0 ? (foreign ? codes.karttobbid : codes.karttobl)
                                     : (foreign ? codes.karthianid : codes.karthiany);
    book.SetNumber(row, kColMovement, code);
    const QString article = book.Text(row, kColArticle).trimmed();
    const int summary = book.NumSheets();
    // A row edited on the summary itself, or one without an article, has nothing to carry over.
    if (summary == sheet || article.isEmpty())
        return;
    book.SetSheet(summary);
    for (int r = kFirstDataRow; r <= book.LastRow(); ++r)
        if (book.Text(r, kColArticle).trimmed() == article) {
            book.SetNumber(r, kColCounted, book.Number(r, kColCounted) + counted - oldCounted);
            book.SetNumber(r, kColDifference, book.Number(r, kColDifference) + difference - oldDifference);
            break;
        }
    book.SetSheet(sheet);
}

void SortByActiveColumn(TF1Book6& book)
{
    const int col = book.Col();
    // Rows below the last numbered one, such as those the user added, stay out of the sort and
    // keep their place. A numberless row between numbered ones is sorted with them.
    int last = 0;
    for (int r = kFirstDataRow; r <= book.LastRow(); ++r)
        if (!book.Text(r, kColNumber).trimmed().isEmpty())
            last = r;
    if (last <= kFirstDataRow || col < 1)
        return;
    book.Sort(kFirstDataRow, 1, last, std::max<int>(kColBoxId, book.LastCol()), true, {col});
}

TEditedRow EditedRowOf(const TF1Book6& book, int sheet, int row)
{
    // Reads the cell through SheetData, so the current sheet does not change. With a number the
    // stored row is 0, so editing the same count before and after a sort gives one set entry, for
    // example {2, "L0300012", 0}. A number cell that is not text counts as blank, and the row then
    // identifies the entry.
    const TSheetCell* cell = book.SheetData(sheet).Find(row, kColNumber);
    const QString number = cell && cell->Kind == TSheetCellKind::Text ? cell->Text().trimmed() : QString();
    return {sheet, number, number.isEmpty() ? row : 0};
}

std::vector<TCorrectionRow> CorrectionRows(TF1Book6& book, stock::TLocation& location,
                                           const std::set<TEditedRow>& edited)
{
    std::vector<TCorrectionRow> rows;
    const int current = book.Sheet();
    // The set's order is sheet, then number, so on each sheet the added rows without a number come
    // first. A row whose number is no longer on its sheet is left out.
    for (const TEditedRow& entry : edited) {
        const int r = FindRow(book, entry);
        if (r == 0)
            continue;
        const int sheet = std::get<0>(entry);
        TCorrectionRow row;
        row.Sheet = book.SheetName(sheet);
        row.Row = r;
        row.Number = book.Text(r, kColNumber).trimmed().toLatin1();
        row.Article = TPrfStdFields::ToDbText(book.Text(r, kColArticle));
        row.Warehouse = SheetWarehouse(book, sheet);
        row.Box = std::int32_t(book.Number(r, kColBoxId));
        row.Counted = book.Number(r, kColCounted);
        row.LocationSheet = !row.Warehouse.trimmed().isEmpty() && location.IsLocationWarehouseCode(row.Warehouse);
        rows.push_back(row);
    }
    book.SetSheet(current);
    return rows;
}

} // namespace stocktaking
