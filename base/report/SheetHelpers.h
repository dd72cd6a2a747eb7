// Small helpers around workbooks that the report windows share: cell names,
// the kind of the selection's number format, cell kinds of column
// alignments, and a workbook's column widths kept per window in the user's
// registry key.
#pragma once

#include <QString>

class TF1Book6;

// Column letters A to Z, then AA to ZZ, and the row: CellName(5, 28) is "AB5".
QString CellName(int row, int col);
// The letters before the first digit (any case) and the row after them.
// An empty text raises EBorvikaException "Érvénytelen paraméter"; a row that
// is no number raises EConvertError.
void ParseCellName(const QString& text, int& row, int& col);

// From the length of the selection's number format: 1 or 4 characters 1
// (number), 2 gives 4 (percent), 7 gives 0 (general), 23 gives 3 (second
// money format), any other 2 (money).
int BookNumberFormatKind(const TF1Book6& book);

enum class TColumnAlign { Left, Right, Center, Other };
// Cell kind of a column alignment: left 6, right 7, centred 8, other 6.
int AlignToSheetKind(TColumnAlign align);

// The widths of columns 1 to the sheet's last column, under the value
// formName + "." + bookName + ".Columns" of the user's key: a 32-bit count,
// then the widths (the workbook's width units).
void SaveBookColumnWidths(const QString& formName, const QString& bookName, const TF1Book6& book);
// Sets the stored widths; without a stored value nothing changes, and a value
// shorter than its count sets only the widths it holds.
void LoadBookColumnWidths(const QString& formName, const QString& bookName, TF1Book6& book);
