// The item manager's turnover by month: what of the article came in and went
// out in each month of the business year, by quantity and value, as the
// page "&Forgalom" shows it in its sheet and charts. Which movement codes
// count as receipts and which as issues comes from a variant file of the
// data folder ("ELIS06" + two characters + ".PAR": its title on the first
// line, the codes in the sections BE and KI). No widget here, so the rules
// are tested without the window.
//
// The table always keeps values; the price view is computed from it, so
// "Ár" and back shows the values again even for a month without quantity.
#pragma once

#include "app/vouchers/procedures/WarehouseLists.h"
#include "schema/records/CTORZS.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace itemmanager {

struct TTurnoverMonth {
    double quantityIn = 0, quantityOut = 0, valueIn = 0, valueOut = 0;
};
using TTurnoverTable = std::array<TTurnoverMonth, 12>;  // January first

// "Raktárközi mozgás": "Csak belső raktár" (0), "Minden raktár típus" (1).
enum class TWarehouseKinds { InternalOnly = 0, All = 1 };
// "Jog:": "Saját" (0), "Idegen" (1), "Teljes" (2).
enum class TOwnership { Own = 0, Foreign = 1, Whole = 2 };

// The receipt and the issue codes; a code may be in both.
struct TTurnoverCodes {
    std::set<uint16_t> receipts, issues;
};

struct TTurnoverFilter {
    TTurnoverCodes codes;
    TWarehouseKinds warehouses = TWarehouseKinds::All;
    TOwnership ownership = TOwnership::Whole;
};

// The variant files of the data folder, sorted by title.
vouchers::TParFileList ListTurnoverVariants();

// A variant's codes. A line that is no number, or names no movement code
// with a stock effect, is left out and listed in skipped as it stood.
struct TTurnoverVariant {
    TTurnoverCodes codes;
    QStringList skipped;
};
// Reads the variant file of the data folder; a file that cannot be read
// raises EllIniException.
TTurnoverVariant ReadTurnoverVariant(const QString& fileName, TTopFile& movements);
// The error text naming the skipped lines of a variant once; empty when
// none was skipped.
QString SkippedLinesText(const QString& fileName, const QStringList& skipped);

// Whether the movement code exists and moves stock.
bool IsStockCode(uint16_t code, TTopFile& movements);
// The codes of the all-codes list: every stock code in neither list.
std::vector<uint16_t> OtherStockCodes(const TTurnoverCodes& codes, TTopFile& movements);
// A list line: "[" + the code in 4 digits + "] " + the movement's name.
QString CodeListText(uint16_t code, TTopFile& movements);
// The code a list line stands for (the digits between the brackets).
uint16_t CodeOfListText(const QString& text);

// The article's rows of the year's BIZTET (key 7) that the filter counts,
// added to the month of their fulfilment date: a receipt code's quantity and
// purchase value to in, an issue code's quantity and invoiced value to out.
TTurnoverTable CollectItemTurnover(TTopMan& man, costs::TKltg& costs, const schema::CTORZS_Record& article,
                                   const TTurnoverFilter& filter);

// Each month's values divided by its quantities; 0 without quantity.
TTurnoverTable PricesOf(const TTurnoverTable& table);

// The sheet: head lines 0 and 1, column widths line 2, sheet name line 3 of
// the window texts (texts may be null); a row per month from row 3 with the
// month, quantity out, quantity in, value out and value in.
inline constexpr int kTurnoverFirstMonthRow = 3;
void WriteTurnoverSheet(TF1Book6& book, const TTurnoverTable& shown, const QStringList* texts);

// The bars of one chart: issues (series 1) and receipts (series 2), each
// month's figure to the nearest whole number.
struct TTurnoverBars {
    std::array<double, 12> out{}, in{};
};
TTurnoverBars QuantityBars(const TTurnoverTable& shown);
TTurnoverBars ValueBars(const TTurnoverTable& shown);

} // namespace itemmanager
