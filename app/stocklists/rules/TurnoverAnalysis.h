// The goods-turnover analysis ELIS01: per stock article of a code range the
// opening quantity (items before the period), the purchases and the sales of
// the period with their values, from the item rows the filters admit. The
// window collects the parameters and writes the sheet; this is the run.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace stocklists {

// How an item counts: a purchase or a sale, its sign factor and whether it
// counts against its kind (shown with "*").
struct TTurnoverSide {
    bool Purchase = false;
    bool Sale = false;
    int Factor = 1;
    bool Reversed = false;
};

constexpr int kTurnoverVoucherTypes = 15;  // 0..14
using TVoucherTypeSet = std::bitset<kTurnoverVoucherTypes>;

// The side of an item by its voucher type and the stock sign of its movement
// code (1 in, -1 out, 0 none); a type not selected is neither.
TTurnoverSide ClassifyTurnoverItem(uint8_t type, int stockSign, const TVoucherTypeSet& selected);

// Every one of the 12 positions of the pattern equals the job number's or
// is "*"; blanks compare as they are.
bool JobNumberMatches(const QByteArray& pattern, const char* jobNumber);

// The filter rules of "Munkaszám szűrés értelmezése" and "Cikkszám szűrés
// értelmezése": 0 only purchases that match, 1 only sales that match,
// 2 purchases must match, 3 sales must match, 4 every item must match.
bool FilterRuleAdmits(int rule, const TTurnoverSide& side, bool match);

enum class TOwnership { Own, Foreign, All };

struct TTurnoverParams {
    TVoucherTypeSet VoucherTypes;
    std::map<uint16_t, int> MovementSigns;  // the selected movement codes and their stock signs
    QByteArray JobNumber;                   // 12 characters; empty: no filter
    int JobRule = 0;
    QByteArray ArticleCollector;  // 8; empty: none
    QByteArray ArticleFrom, ArticleTo;
    int ArticleRule = 0;
    QByteArray CustomerCollector, SupplierCollector;  // 6 each
    QByteArray CustomerFrom, CustomerTo, SupplierFrom, SupplierTo;
    PackedDate From{}, To{};  // compared with the items' posting dates
    TOwnership Ownership = TOwnership::All;
    char Site = 0;  // the site letter, 0 none
    PackedDate RateDate{};       // of the supplier's price
    int SpecialPriceNumber = 0;  // 1..3 fill the special-price column
};

// "Árfolyam": 0 the first day of the period, 1 its last day, 2 "Napi
// árfolyam" the last day of the year, always in the period's year.
PackedDate TurnoverRateDate(int rule, const PackedDate& from, const PackedDate& to);

// Line 19 of the analysis texts (index 18) is a caption, "=" and a price
// number: the part from "=" is cut off and the number (0 for a non-digit)
// returned. A number other than 0 adds the caption as a column to the
// heading lines 3 and 6 and a width of 12 to lines 4 and 7.
int PrepareSpecialPriceColumn(QStringList& texts);

struct TTurnoverSums {
    double Opening = 0;
    double Purchased = 0;
    double Sold = 0;
    double PurchaseValue = 0;
    double SalesValue = 0;
};

// The figures of an article's total row; an average without quantity is
// left empty and counts 0 in the difference.
struct TTurnoverTotals {
    bool HasRow = false;
    std::optional<double> AveragePurchase;
    std::optional<double> AverageSale;
    double Difference = 0;
};
TTurnoverTotals TurnoverTotals(const TTurnoverSums& sums);

// A row of the detailed list.
struct TTurnoverItemRow {
    QString Voucher;  // the type as a number, a blank and the number; "*" first when reversed
    bool Purchase = false;
    bool BeforePeriod = false;
    double Quantity = 0;               // sign factor times the quantity
    std::optional<double> UnitPrice;  // value / quantity, none for a zero quantity
};

struct TTurnoverArticle {
    schema::CTORZS_Record Article{};
    TTurnoverSums Sums;
    std::vector<TTurnoverItemRow> Items;
    // Of an article with a total row: the main supplier's price at the rate
    // of its currency, and the chosen special price.
    std::optional<double> SupplierPrice;
    std::optional<double> SpecialPrice;
};

class TTurnoverRun {
public:
    // Opens cursors of its own on man's tables; costs values the receipts.
    TTurnoverRun(TTopMan& man, costs::TKltg& costs, TTurnoverParams params);

    // The stock articles of the range in code order, each with its sums and
    // admitted items; false after the last.
    bool NextArticle(TTurnoverArticle& result);

    // The value of an item: the purchase cost for types 0, 2, 8 and 13, the
    // amount otherwise; an outgoing delivery note without an amount its
    // invoiced value.
    double ItemValue(schema::BIZTET_Record& item);

private:
    std::optional<double> SupplierPrice(const schema::CTORZS_Record& article);
    std::optional<double> SpecialPrice(const schema::CTORZS_Record& article);
    bool ItemQualifies(const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& item,
                       const schema::CTORZS_Record& article, TTurnoverSide& side);
    bool LoadPartner(const char* code, schema::UGYFEL_Record& partner, QByteArray& loaded);

    TTopMan& man_;
    costs::TKltg& costs_;
    TTurnoverParams params_;
    TTopFile* articles_ = nullptr;
    TTopFile* items_ = nullptr;
    TTopFile* headers_ = nullptr;
    TTopFile* partners_ = nullptr;
    schema::CTORZS_Record article_{};
    bool started_ = false;
    schema::UGYFEL_Record partner_{}, warehouse_{};
    QByteArray partnerCode_, warehouseCode_;
};

} // namespace stocklists
