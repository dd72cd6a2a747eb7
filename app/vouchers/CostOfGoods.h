// Cost-of-goods values (ELÁBÉ) of item rows and articles, the price columns
// of a stock-taking book, the customs-duty and profit rates of an article,
// the cost-kind percentages of arvar.ini and the code mapping of the
// closing functions. Callers: the voucher windows, the stock-taking book
// and opening-stock windows, the item manager and the closings. They only
// read records.
#pragma once

#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>

class TTopFile;
class TF1Book6;
class TImemFile;

namespace vouchers {

// The cost of goods of the row: with elabemod 2 the absolute quantity times
// the valuation price of the same article's row on the voucher the row's
// voucher refers to (0 when any of these is missing); otherwise
// GetArticleCostOfGoods of the row's article and quantity.
double GetItemCostOfGoods(const TRow& row, TTopFile* biztet, TTopFile* bizfej, TTopFile* specar,
                          const TPriceSettings& settings);

// The absolute quantity times the article's cost price of kind elabear:
// 0 the average of the stock account elabegyujt over the article's valid
// rows (debits add amount and quantity, credits subtract them; 0 without
// quantity), 1..8 the SPECAR column. BIZTET's filter is as before on
// return; an account holding a quote raises EBorvikaException.
double GetArticleCostOfGoods(const char (&article)[8], TTopFile* biztet, TTopFile* specar, double quantity,
                             const TPriceSettings& settings);

// The SPECAR price of the kind (0..7 as FillBookArticlePrices has them);
// false for an article without a price record.
bool ArticlePriceOfKind(TTopFile* specar, const char (&article)[8], int kind, float& price);

// Column 8 of every article row (6 to the last; the code in column 3) of
// every sheet of more than 5 rows gets the article's SPECAR price of the
// kind: 0 stock, 1 net purchase, 2 last purchase, 3 cost-of-goods, 4
// registered price, 5..7 special prices 1..3; articles without a SPECAR
// record keep their cell. Kind 8 is the on-line cost price on the date: the
// value over the quantity of the article's last cost period (ONKLTG)
// begun on or before it (costs::OnlineUnitCost).
void FillBookArticlePrices(TF1Book6& book, TTopFile* specar, int kind, TTopFile* onkltg = nullptr,
                           TDateTime date = 0);

// The article's own customs-duty (profit) rate when not 0; else, with
// vamgyujto (profit) 1..3 and that group code filled, the rate of the
// article of that code; else 0.
float GetArticleDutyRate(const schema::CTORZS_Record& article, TTopFile* ctorzs, const TPriceSettings& settings);
float GetArticleProfitRate(const schema::CTORZS_Record& article, TTopFile* ctorzs, const TPriceSettings& settings);

// SZK, KLT and HKU of arvar.ini in the folder: the number between the first
// "=" and the first "|" of a line naming it (0 without a "|"); unchanged
// when the file cannot be read.
void ReadArvarPercents(const QString& folder, double& szk, double& klt, double& hku);

// The second 8 bytes of the table's 16-byte record of the code, else the
// code itself.
QByteArray MapCode(TImemFile& table, const QByteArray& code);

} // namespace vouchers
