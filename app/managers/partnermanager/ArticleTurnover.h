// A partner's turnover by article, as the partner manager's two article
// pages show it, without their widgets (TCikkForgalom1Page and
// TCikkForgalom2Page lay the results out).
//
// "Cikk forgalom 1": the business year's sales (voucher types 1, 3, 5, 7)
// and purchases (2, 4, 6, 8) of goods (article kinds 5 and 6) by job-number
// category. The categories come from a text file of the company folder
// (named by the ERT parameter parmanpar): an "OUT" (sales) and an "IN"
// (purchases) section, each closed by "END", of lines "pattern (12
// characters, "*" any character in its place), separator, caption".
//
// "Cikk forgalom 2": for a date range, what came in from the partner and
// went out to it by the direction of each item's movement code, valued by
// the cost engine, and the partner's vouchers that moved one article.
//
// Both read through the window's data module on the window thread: page 1
// walks its header cursors, page 2 its BIZTET aux cursor under a filter.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TDMFkw32;
class TTopFile;

namespace costs {
class TKltg;
}

namespace articleturnover {

enum TCategorySide : uint8_t { kSales = 1, kPurchases = 2 };

constexpr int kCaptionLength = 30;
constexpr int kPatternLength = 12;
// Each category has a total field and two list columns of its own.
constexpr int kMaxCategoriesPerSide = 255;

struct TArticleCategory {
    TCategorySide Side = kSales;
    QByteArray Caption;  // record code page, blank-padded to kCaptionLength
    QByteArray Pattern;  // kPatternLength bytes
    int Number = 0;      // within its side, from 1
    // The list column of the category's quantity; its value is the next.
    int Column() const { return 2 * Number + 1; }
    QString CaptionText() const;
};

struct TArticleCategories {
    // By caption, the order in which an item's category is looked for.
    std::map<QByteArray, TArticleCategory> ByCaption;
    // The captions of the categories a side had no room for.
    QStringList Dropped;

    int Count(TCategorySide side) const;
    // The side's categories by number.
    std::vector<const TArticleCategory*> OfSide(TCategorySide side) const;
};

// The category file of the company folder; empty when the parameter names none.
QString CategoryFilePath();
// The categories of the file; none when it cannot be opened. A caption
// already taken (on either side) adds nothing.
TArticleCategories CikkTabParLoad(const QString& path);

// The category of the item on a voucher of the type: the first, in caption
// order, of the type's side whose pattern the job number matches; none for
// a blank job number or a type of neither side.
const TArticleCategory* FindCategory(const TArticleCategories& categories, int voucherType,
                                     const schema::BIZTET_Record& item);

struct TCategoryAmount {
    int Number = 0;
    double Quantity = 0;
    double Value = 0;
};
// By article code (8 bytes) and the category's list column.
using TCategoryTurnover = std::map<std::pair<QByteArray, int>, TCategoryAmount>;

// Adds the goods items of the partner's valid vouchers of the type that no
// storno refers to: types 1, 2, 7, 8 add quantity and amount, 3 to 6
// subtract their absolute values.
void CollectCategoryTurnover(TDMFkw32& data, const TArticleCategories& categories, const QByteArray& partner,
                             int voucherType, TCategoryTurnover& table);

struct TCategoryViewRow {
    QByteArray Article;
    double Quantity = 0;
    double Value = 0;
    // Quantity and value by the category's list column.
    std::map<int, std::pair<double, double>> Cells;
};
struct TCategoryView {
    std::vector<TCategoryViewRow> Rows;  // by article code
    std::vector<double> Totals;          // value by category number - 1
    double Grand = 0;
};
TCategoryView FillCategoryView(const TCategoryTurnover& table, int categoryCount);
// The side's vouchers collected and laid out.
TCategoryView CategorySideTurnover(TDMFkw32& data, const TArticleCategories& categories, const QByteArray& partner,
                                   TCategorySide side);

// Whether a storno (type 9) refers to the voucher of the key (12 bytes).
bool IsStornoed(TTopFile& bizfej, const void* voucherKey);

struct TDateRange {
    PackedDate From;
    PackedDate To;
};

struct TArticleTurnoverRow {
    QByteArray Article;
    QString Name;
    double Quantity = 0;
    double Value = 0;
};
struct TArticleTurnoverSide {
    std::vector<TArticleTurnoverRow> Rows;  // in the order first met
    double Quantity = 0;
    double Value = 0;
};
struct TArticleTurnover {
    TArticleTurnoverSide In;   // "Bevétel"
    TArticleTurnoverSide Out;  // "Kiadás"
};

// The partner's items of the range by direction: incoming ones at their
// purchase cost, outgoing ones at their invoiced value. Items of stornos
// and of stornoed vouchers, of qualification 1, and of movement codes
// without a direction are left out.
TArticleTurnover CollectArticleTurnover(TDMFkw32& data, costs::TKltg& costs, const QByteArray& partner,
                                        const TDateRange& range);

struct TArticleVoucherRow {
    QString Voucher;  // type-number-date
    double Quantity = 0;
    double Value = 0;
    QString Warehouse;
};
// The items of the article that CollectArticleTurnover counts on the side
// of the direction (+1 in, -1 out), one row each.
std::vector<TArticleVoucherRow> CikkPartnerList(TDMFkw32& data, costs::TKltg& costs, const QByteArray& partner,
                                                const QByteArray& article, int direction, const TDateRange& range);

} // namespace articleturnover
