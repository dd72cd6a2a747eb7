// "K&alkuláció": the article's last purchase and first supplier's catalogue
// price, and the costing sheet, one row per live voucher line of the
// article with its unit purchase price, cost percent, customs burden and
// profit percent, from which the sheet's formulas compute the domestic and
// the export price. The two price writes, "Belföldi ár" into the article's
// list price and "Export ár" into the prices of chosen customers, each in
// one transaction over the records as they are stored then, changing only
// the price. No widget here, so the rules are tested without the window.
#pragma once

#include "app/vouchers/PriceSettings.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace itemmanager {

// The sheet's columns and its first costing row.
enum TCostingColumn : int {
    kcVoucher = 1,   // A "Beszerzés, bizonylatszám"
    kcForeign = 2,   // B "Deviza"
    kcHome = 3,      // C "Forint"
    kcPercent = 4,   // D "Százalék"
    kcCost = 5,      // E "Költség"
    kcCustoms = 6,   // F "Vámteher"
    kcProfit = 7,    // G "Nyereség"
    kcDomestic = 8,  // H "Belföldi"
    kcExport = 9,    // I "Export"
};
inline constexpr int kFirstCostingRow = 4;

// "Utolsó:": the article's latest receipt by fulfilment date.
struct TLastPurchase {
    QString Voucher;          // empty without one
    double HomePrice = 0;     // purchase value per unit
    double ForeignPrice = 0;  // currency value per unit, 0 without currency data
    QByteArray Currency;      // empty without currency data
    // Home over currency price; 0 without a currency price.
    double Ratio() const { return ForeignPrice != 0 ? HomePrice / ForeignPrice : 0; }
};
TLastPurchase LastPurchaseOf(costs::TKltg& costs, const schema::CTORZS_Record& article);

// "Katalógus:": the first supplier's catalogue price. In the supplier's
// currency its home value is at that currency's selling rate of the day;
// a currency without a rate gives no home value (Rate empty), never the
// price itself as if it were forint.
struct TCataloguePrice {
    bool Found = false;        // a supplier record exists
    double Price = 0;          // in the supplier's currency
    QByteArray Currency;       // blank for the home currency
    std::optional<double> Rate;      // the selling rate, for a currency
    std::optional<double> HomeValue;
};
TCataloguePrice CataloguePriceOf(TTopMan& man, const schema::CTORZS_Record& article);

// One costing row: what the loader writes into A to D, F and G.
struct TCostingRow {
    QString Voucher;
    std::optional<double> ForeignPrice;  // only with currency data
    double HomePrice = 0;
    double CostPercent = 0;
    double Customs = 0;
    double Profit = 0;
};

// The article's live rows of positive quantity in key-7 order. D is the cost
// percent of the supplier line of the row's partner, else defaultPercent
// (SZK of "arvar.ini"); F and G the article's customs burden and profit
// percent, its own or its group article's as the settings name it.
std::vector<TCostingRow> CollectCostingRows(TTopMan& man, costs::TKltg& costs, const schema::CTORZS_Record& article,
                                            double defaultPercent, const vouchers::TPriceSettings& settings);

// The headings of A1:I3 and the sheet's look; the first costing row active.
void PrepareCostingSheet(TF1Book6& book);
// Clears what an earlier load wrote from row 4 on, then writes the rows
// from row 4, each with its three formulas, whatever their number.
void WriteCostingSheet(TF1Book6& book, const std::vector<TCostingRow>& rows);

// The row of the one selected cell when it is a computed price of column
// col on a costing row; nothing for any other selection.
std::optional<int> SelectedPriceRow(const TF1Book6& book, int col);

// "Belföldi ár": the article's list price, on the record as it is stored
// now, in one transaction. Raises what failed; nothing stays written then.
void WriteListPrice(TTopFile& articles, const char (&article)[8], double price);

// A row of the export-price sheet: a customer with a currency, its buying
// rate of the day and the export price in that currency. A currency without
// a rate leaves both empty: such a row is never written.
struct TExportRow {
    QByteArray Partner;  // 6 characters
    QString Name;
    QByteArray Currency;  // 3 characters
    std::optional<double> Rate;
    std::optional<double> UnitPrice;
};
TExportRow ExportRowOf(TTopFile* rates, const schema::UGYFEL_Record& partner, double exportPrice);
// The customers of the article's VEVOKX records (key 4) whose partner exists.
std::vector<TExportRow> CustomerExportRows(TTopMan& man, const char (&article)[8], double exportPrice);
// The one message naming the currencies without a rate; empty when none.
QString MissingRateText(const QStringList& currencies);
// A partner the export form's list offers: of some kind and with a currency.
bool ExportPartnerListable(const schema::UGYFEL_Record& partner);

struct TExportPrice {
    QByteArray Partner;  // 6 characters
    double Price = 0;
};
// "&Feldolgozás": each customer's VEVOKX price, the record as stored now
// updated or a new one inserted, in one transaction. Raises what failed;
// nothing stays written then.
void WriteExportPrices(TTopFile& customerLines, const char (&article)[8], const std::vector<TExportPrice>& prices);

} // namespace itemmanager
