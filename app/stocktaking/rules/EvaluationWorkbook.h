// The evaluation workbook (the preparation workbook's layout) as the user
// edits it before the posting: only the counted quantities open, a changed
// count carried into its difference, movement code and the summary, and
// the edited rows gathered for the count-sheet corrections. No widgets.
#pragma once

#include "app/stocktaking/rules/CountCorrections.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

class TF1Book6;
class TTopMan;

namespace stock {
class TLocation;
}

namespace stocktaking {

// Every sheet but the last (the summary) is locked except its counted
// quantities from the first data row to its last row.
void LockForEditing(TF1Book6& book);

// The sheet's warehouse (its name; blank for the base sheet), 6 bytes.
QByteArray SheetWarehouse(const TF1Book6& book, int sheet);

// After the counted quantity of the row changed from oldCounted (its
// difference was oldDifference): the difference, the movement code of the
// sheet (foreign-stock warehouse: KESZLET "karttobbid"/"karthianid", else
// "karttöbl"/"karthiány") and the summary's row of the article follow.
void ApplyCountedEdit(TF1Book6& book, TTopMan& man, int sheet, int row, double oldCounted, double oldDifference);

// What "&Lista" offers at the active cell of the current sheet: only on a
// row the user adds under the counted ones (from the second data row on,
// the row above holding an article, no count-sheet number of its own) of a
// warehouse's sheet (neither the first nor the summary); the article in
// its column, the box in its column on a location-managed warehouse's sheet.
enum class TRowPick { None, Article, Box };
TRowPick RowPickAt(const TF1Book6& book, bool locationSheet);

// A choice from "&Lista" into the row of the current sheet. A row without a
// book quantity is first made a count to be posted ("*", its quantities,
// price and box 0, the sheet's surplus code) and the sheet locked again, so
// that its counted quantity opens.
void PutChosenArticle(TF1Book6& book, TTopMan& man, int row, const QString& code, const QString& name);
void PutChosenBox(TF1Book6& book, TTopMan& man, int row, std::int32_t box, const QString& text);

// "Rendezés": the current sheet's rows from the first data row to the last
// one with a count-sheet number, ascending by the active cell's column.
void SortByActiveColumn(TF1Book6& book);

// An edited row: sheet, count-sheet number (column 1), and the row only
// when that is blank (a row the user added).
using TEditedRow = std::tuple<int, QString, int>;
TEditedRow EditedRowOf(const TF1Book6& book, int sheet, int row);

// The corrections of the edited rows in their order, found on their sheets
// by number (or by the stored row).
std::vector<TCorrectionRow> CorrectionRows(TF1Book6& book, stock::TLocation& location,
                                           const std::set<TEditedRow>& edited);

} // namespace stocktaking
