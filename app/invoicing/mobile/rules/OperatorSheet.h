// The operator's invoice sheet as the mobile-phone invoice import reads it:
// the cells of its one row layout, the phone number as a SIM card's foreign
// code, the second operator's export brought into that layout, and where
// the marked sheet is written.
//
// Row layout (1-based): row 2 column 3 the operator's invoice identifier;
// data rows from row 6 up to the first whose column 8 is empty, each with
// the phone number in column 4, the net amount in column 8, the tax in
// column 9; column 1 takes the row's mark.
#pragma once

#include <QByteArray>
#include <QString>

class TF1Book6;

namespace mobile {

constexpr int kIdentifierRow = 2;
constexpr int kIdentifierCol = 3;
constexpr int kFirstDataRow = 6;
constexpr int kMarkCol = 1;
constexpr int kPhoneCol = 4;
constexpr int kNetCol = 8;
constexpr int kTaxCol = 9;
constexpr int kForeignCodeLength = 15;

// The row after the last data row of the current sheet.
int DataRowsEnd(const TF1Book6& sheet);

// The foreign code of the phone's SIM card: "36" and the digits as typed,
// without the first "(", the first ")" and every blank, padded to 15.
QByteArray SimForeignCode(const QString& phone);

// Writes the second operator's export (sheet 3: rows from 5 up to the first
// without a phone number, the phone as area code and subscriber number in
// column 2, two amounts in columns 3 and 4) into target from row 6 in the
// row layout above: the
// phone as "(" area code ")" and seven digits, the sum of the amounts as
// the net amount, no tax. Answers the invoice identifier of the export's
// sheet 1, row 2, column 3. An export with fewer than three sheets raises
// EBorvikaException.
QString ConvertSecondLayout(TF1Book6& source, TF1Book6& target);

// Where the marked sheet of a source goes: beside it, never over it. Every
// "output" of the file name becomes "result" (any case); a name without one
// gets "-result" before its extension.
QString MarkedSheetName(const QString& source);

} // namespace mobile
