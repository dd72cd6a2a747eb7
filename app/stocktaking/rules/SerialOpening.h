// The opening stock of articles kept by serial number or charge: every
// sheet of the workbook but the last names a warehouse; its rows from 6
// (column 1 article, 3 serial or charge, 4 box, 6 quantity of a charge; a
// serial is one piece) become items of type-0 vouchers numbered "GYN" and
// five digits, at most 250 items a voucher, each item carrying its number
// and box as a batch row. The series is set on the saver's own settings
// only, so later vouchers keep the firm's numbering. Each voucher is saved
// in its own transaction: a failure keeps the vouchers saved before it.
// No widgets.
#pragma once

#include "app/stocktaking/rules/OpeningStock.h"

#include "base/core/TPrfStdDates.h"

class TF1Book6;
class TTopMan;

namespace vouchers {
struct TVoucherSettings;
}

namespace stocktaking {

inline constexpr char kSerialOpeningSeries[] = "GYN";

// A sheet naming no partner or a missing opening movement code stops the
// run with its message.
TOpeningRun PostSerialOpening(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings,
                              const Date3& openingDate);

} // namespace stocktaking
