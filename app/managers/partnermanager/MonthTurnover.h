// The partner manager's monthly turnover: what the current partner was
// invoiced (sales) and invoiced us (purchases) in each month of the business
// year, how much of it is paid, and the sheet that shows it. The pages
// "&Havi forgalom" and "&Grafikon" share one TMonthTurnover, so an edit in
// the sheet or a unit change shows in both; it holds no widget, so the
// computation, the sheet and its edits are tested without the window.
//
// The table keeps forints whatever the unit: the unit only divides what the
// sheet and the charts show, and an edit comes back times the unit, so
// switching units and back gives the first figures exactly.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <array>
#include <vector>

class TDMFkw32;
class TTopFile;

namespace partnermanager {

// One month; open is invoiced less paid and is not kept.
struct TMonthSums {
    double salesInvoiced = 0, salesPaid = 0, purchasesInvoiced = 0, purchasesPaid = 0;
};
using TMonthTable = std::array<TMonthSums, 12>;  // January first

// The sum of the voucher's item amounts, its VAT rows (kind 3) left out;
// biztet is read on key 0.
double SumVoucherNet(TTopFile& biztet, const vouchers::THeader& header);

// Adds the partner's valid vouchers of the type (1, 2, 7 or 8) that no storno
// reverses to the month of their posting date. An invoice adds its net to
// invoiced and the net's share of what settles it (net / gross x settled;
// nothing when its gross is 0) to paid; a cash voucher that settles an
// invoice of its side (7 of a type 1, 8 of a type 2) adds nothing, another
// its net to both. A voucher whose posting month lies outside 1..12 counts
// nowhere and joins outside. headers is walked on key 2; lookups serves
// the reference walks (key 5).
void AddMonthTurnover(int btip, const QByteArray& partner, TTopFile& headers, TTopFile& lookups,
                      TTopFile& biztet, TMonthTable& table, std::vector<vouchers::THeader>& outside);

// The units of the sheet's pop-up menu.
struct TTurnoverUnit {
    const char* caption;
    double divisor;
    const char* suffix;  // of the amount cells' format
};
inline constexpr std::array<TTurnoverUnit, 4> kTurnoverUnits{{
    {"Egy forint", 1, "Ft"},
    {"Ezer forint", 1000, "eFt"},
    {"Százezer forint", 100000, "százezer Ft"},
    {"Millió", 1000000, "MFt"},
}};

// The sheet's layout: rows 1 and 2 the head, a row per month from row 3;
// sales invoiced, paid and open in columns 2 to 4, purchases in 5 to 7.
inline constexpr int kFirstMonthRow = 3;
inline constexpr int kSalesInvoicedCol = 2, kSalesPaidCol = 3, kSalesOpenCol = 4;
inline constexpr int kPurchasesInvoicedCol = 5, kPurchasesPaidCol = 6, kPurchasesOpenCol = 7;

// What a chart shows of one side: invoiced, paid and open per month, in the
// unit, to the nearest whole number.
struct TChartSeries {
    std::array<double, 12> invoiced{}, paid{}, open{};
};

class TMonthTurnover : public QObject {
    Q_OBJECT
public:
    // The window texts give the sheet's head (lines 0 and 1), its column
    // widths (2) and its name (4); texts may be null.
    TMonthTurnover(TDMFkw32& data, const QStringList* texts, QObject* parent = nullptr);

    // For a page that shows load number shown (0: none yet): loads the
    // partner's turnover when another partner's is held, or when that page
    // shows this load already (the user asked for it again); a second page
    // of the same partner takes what is held, with its edits and unit.
    // Returns the load the page shows now.
    int LoadFor(const schema::UGYFEL_Record& partner, int shown);

    const TMonthTable& Table() const { return table_; }
    int Unit() const { return unit_; }
    // Shows the table in another unit (an index of kTurnoverUnits).
    void SetUnit(int unit);
    // The sheet, written from the table.
    TF1Book6& Book() { return book_; }
    // Takes a cell the user typed into back into the table: the four amount
    // columns of the month rows, times the unit; a text that is no number
    // counts 0. Other cells change nothing; false for them.
    bool TakeEditedCell(int row, int col);
    // The sales side (sales) or the purchase side.
    TChartSeries Chart(bool sales) const;

signals:
    // The table or the unit changed: the sheet is written again already.
    void Changed();
    // After each load: the vouchers left out for a posting month outside
    // 1..12, named once; empty when there are none.
    void Notice(const QString& text);

private:
    void Load(const schema::UGYFEL_Record& partner);
    void SheetLoad();
    void LayOut();
    QString Text(int line) const;

    TDMFkw32& data_;
    const QStringList* texts_;
    TF1Book6 book_;
    TMonthTable table_{};
    int unit_ = 0;
    QByteArray partner_;
    int load_ = 0;
};

} // namespace partnermanager
