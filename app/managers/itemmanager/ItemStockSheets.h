// "Ké&szletek" without widgets: the warehouses holding the article, and a
// sheet of the page's book per warehouse with the article's stock card in
// it, the card of "Készlet karton" (stock::WriteStockCardSheet) run on the
// caller's thread with the warehouse and the site letter as its parameters.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TF1Book6;
class TTopFile;
class TTopMan;

namespace itemmanager {

// A warehouse of the table and the article's stock in it.
struct TStockWarehouse {
    QByteArray Code;  // 6 characters
    double Quantity = 0;
    bool operator==(const TStockWarehouse&) const = default;
};

// The article's warehouses from its current-stock totals (AKESZL key 2): the
// first, "osszes", sums all of them; the second is the article's own
// warehouse ("alap  " without the site letters, SYSTEM "defrakt"); the
// others follow in the order met. As many as the records name.
std::vector<TStockWarehouse> StockWarehouses(TTopFile& stock, const schema::CTORZS_Record& article,
                                             bool siteLetters);

// Which card a sheet shows: the warehouse of the card (blanks: the article's
// own) and the site letter of its run.
struct TStockCardChoice {
    QByteArray Warehouse;
    char Site = ' ';
    bool operator==(const TStockCardChoice&) const = default;
};
// The card of the table's warehouse at index (1: the own one). With the site
// letters a warehouse of SYSTEM "raktstr" is shown as its site's own.
TStockCardChoice StockCardChoice(const std::vector<TStockWarehouse>& table, size_t index, bool siteLetters,
                                 const QByteArray& letters, char site);

// "code:quantity" of a sheet; the book takes no ':' in a sheet name (a
// workbook file would refuse it), the ratio sign stands for it.
QString StockSheetName(const TStockWarehouse& warehouse, int quantityDecimals);

struct TStockSheetsParams {
    PackedDate From, To;
    QStringList Texts;  // the lines of KESZ2
    char Site = ' ';    // the run's site letter
    bool SiteLetters = false;      // SYSTEM "defrakt"
    QByteArray Letters;            // SYSTEM "raktstr"
    bool ComponentsCount = false;  // KESZLET "kartonjel"
    int QuantityDecimals = 0;      // SYSTEM "kpmenytiz"
    bool ValueColumn = false;      // KESZLET "befkvszla" filled
    bool MovementNames = false;    // SYSTEM "listamegj"
    bool Converter = false;        // SYSTEM "mennyi" and "cikkfield"
};
// The program's settings for a run over the period at the site.
TStockSheetsParams StockSheetsSettings(const PackedDate& from, const PackedDate& to, const QStringList& texts,
                                       char site);

struct TStockSheets {
    std::vector<TStockWarehouse> Warehouses;
    // Why the run ended before the last sheet; the sheets written stay.
    QString Error;
};
// Empties the book to a fresh first sheet and writes a sheet per warehouse
// but "osszes", the own warehouse first; the first sheet is current at the end.
TStockSheets BuildStockSheets(TTopMan& man, TF1Book6& book, const schema::CTORZS_Record& article,
                              const TStockSheetsParams& params);

} // namespace itemmanager
