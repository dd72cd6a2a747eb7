/*
 * Lists overdue invoices by day interval, either row by row with totals or as a table of partners
 * against intervals. Both layouts call Pass once per interval, which runs through the vouchers
 * anew and hands each overdue item to a callback. Itemised writes the items as they arrive, while
 * Summarised first adds up all passes in the summary and then writes the rows. A pass that does
 * not finish ends the run before any further totals are written.
 */
#include "app/banking/receivables/OverdueListing.h"

#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace receivables {
namespace {

using vouchers::THeader;

constexpr int kOverdueListingTextLeft = 6, kOverdueListingCentred = 8, kOverdueListingAmount = 12, kOverdueListingAmountFormula = 105;
// Positions in the texts list given by the caller, whose order must match. A missing position
// reads as an empty string.
constexpr int kOverdueListingTitle = 0, kOverdueListingDateLabel = 1, kOverdueListingIntervalLabel = 2, kOverdueListingHeadings = 3, kOverdueListingWidths = 4, kOverdueListingTotal = 5,
              kOverdueListingGrandTotal = 6, kOverdueListingSummaryHeadings = 7, kOverdueListingSummaryWidths = 8, kOpenEnded = 9;

QString OverdueListingText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// Takes the bytes one by one because the dates differ in layout: bdatum begins with the two-digit
// year, while in fdatum it is the second byte.
QString OverdueListingShortDate(uint8_t yy, uint8_t mm, uint8_t dd) { return TPrfStdDates::Datum3ToStr(Date3{yy, mm, dd}); }

// Serves one run in one layout. Everything passed in is kept by reference, including the summary,
// which is filled in place for the owner to read afterwards.
class TOverdueListingRun {
public:
    TOverdueListingRun(const TOverdueParams& params, const std::vector<TDayInterval>& intervals, const QString& sideText,
         const QStringList& texts, TOverdueSummary& summary, listings::TListingRun& run)
        : p_(params), intervals_(intervals), sideText_(sideText), texts_(texts), summary_(summary), run_(run),
          man_(run.Man())
    {
    }
    void Itemised();
    void Summarised();

private:
    QString DateText() const
    {
        // The same day is given as both ends, so the period text describes a single date.
        return TPrfStdDates::PeriodText(p_.date.Year, p_.date.Month, p_.date.Day, p_.date.Year, p_.date.Month,
                                        p_.date.Day);
    }
    QString PartnerName(const char* code);
    bool Pass(size_t interval, const std::function<void(const TOverdueItem&)>& found);
    void TotalRow(const QString& label, double amount, double settled, bool grand);

    const TOverdueParams& p_;
    const std::vector<TDayInterval>& intervals_;
    const QString& sideText_;
    const QStringList& texts_;
    TOverdueSummary& summary_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    TTopFile* walk_ = nullptr;   // the passes' key-2 walk
    TTopFile* lookup_ = nullptr; // the settlements' look-ups
    // Read by the page head callback, so it has to be set before a page is started.
    size_t interval_ = 0; // the page's interval
};

// Returns an empty name when the partner cannot be read, so the row is still written with its code
// alone.
QString TOverdueListingRun::PartnerName(const char* code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 6);
    TTopFile& partners = *man_.Ugyfel();
    partners.DataLen = sizeof partner;
    return partners.btrv(engine::op::kGetEqual, &partner, 0, key) ? OverdueListingText(partner.nev, 40) : QString();
}

// Gives false when the pass did not run to its end, and the callers then return at once. The files
// are opened on the first pass and reused by the later ones.
bool TOverdueListingRun::Pass(size_t interval, const std::function<void(const TOverdueItem&)>& found)
{
    if (!walk_) {
        walk_ = man_.Bizfej();
        // Makes the second request open a separate handle, so look-ups for settlements do not
        // shift the position of the walk.
        man_.ForceNew = true;
        lookup_ = man_.Bizfej();
    }
    return OverduePass(p_, intervals_[interval], {*walk_, *lookup_, *man_.Biztet()}, [this] { return run_.Stopped(); },
                       [&](const TOverdueItem& item) {
                           run_.Progress([&item] {
                               return QStringLiteral("%1 / %2").arg(item.header.btip).arg(OverdueListingText(item.header.ugyf, 6));
                           });
                           found(item);
                       });
}

// Uses columns 6 to 8 like the item rows, so amount, settled and open line up; the open sum is
// derived here from the other two.
void TOverdueListingRun::TotalRow(const QString& label, double amount, double settled, bool grand)
{
    TF1Pri& pri = *pri_;
    if (grand)
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    else
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, label, kOverdueListingTextLeft);
    pri.WriteFloat(6, 2, amount, kOverdueListingAmount);
    pri.WriteFloat(7, 2, settled, kOverdueListingAmount);
    pri.WriteFloat(8, 2, amount - settled, kOverdueListingAmount);
    pri.NewLine();
}

// Each interval with items gets its own page and total. Totals are added up in code, not by
// formulas, and an unfinished pass leaves the sheet without the remaining ones.
void TOverdueListingRun::Itemised()
{
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(),
        [this] {
            TF1Pri& pri = *pri_;
            pri.WritePageHeader(texts_.value(kOverdueListingTitle) + QStringLiteral(" (") + sideText_ + u')', QStringLiteral("FKV10"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
            pri.WriteCell(1, texts_.value(kOverdueListingDateLabel) + DateText(), kOverdueListingTextLeft);
            pri.NewLine();
            const TDayInterval& interval = intervals_[interval_];
            pri.WriteCell(1, texts_.value(kOverdueListingIntervalLabel) + QStringLiteral("%1-%2").arg(interval.from).arg(interval.to),
                          kOverdueListingTextLeft);
            pri.NewLine();
            pri.NewLine();
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, texts_.value(kOverdueListingHeadings), QStringLiteral("cccccccccc"));
            pri.NewLine();
        },
        texts_.value(kOverdueListingWidths), run_.Options().pageFeed);
    double amount = 0, settled = 0;
    for (size_t i = 0; i < intervals_.size(); ++i) {
        double passAmount = 0, passSettled = 0;
        bool paged = false;
        const bool finished = Pass(i, [&](const TOverdueItem& item) {
            TF1Pri& pri = *pri_;
            // The page is started by the first item, so an interval without any leaves neither a
            // page nor a total row. With items in 1-30 and none in 31-60, only the first has a
            // page.
            if (!paged) {
                // Must come before NewPage, whose head prints the bounds of this interval; the
                // other way round it would show the previous one.
                interval_ = i;
                pri.NewPage(false);
                paged = true;
            }
            const THeader& h = item.header;
            pri.WriteInt(1, h.btip, 0);
            pri.WriteCell(2, OverdueListingText(h.bszam, 8), kOverdueListingTextLeft);
            pri.WriteCell(3, OverdueListingShortDate(h.fdatum[1], h.fdatum[2], h.fdatum[3]), kOverdueListingCentred);
            pri.WriteCell(4, OverdueListingText(h.ugyf, 6), kOverdueListingTextLeft);
            pri.WriteCell(5, PartnerName(h.ugyf), kOverdueListingTextLeft);
            pri.WriteFloat(6, 2, item.amount, kOverdueListingAmount);
            pri.WriteFloat(7, 2, item.settled, kOverdueListingAmount);
            pri.WriteFloat(8, 2, item.Open(), kOverdueListingAmount);
            pri.WriteCell(9, OverdueListingShortDate(h.bdatum[0], h.bdatum[1], h.bdatum[2]), kOverdueListingCentred);
            pri.WriteCell(10, Rst().PaymentModeText(h.fizmo), kOverdueListingTextLeft);
            pri.NewLine();
            passAmount += item.amount;
            passSettled += item.settled;
        });
        if (!finished)
            return;
        if (paged)
            TotalRow(texts_.value(kOverdueListingTotal), passAmount, passSettled, false);
        amount += passAmount;
        settled += passSettled;
    }
    // With nothing overdue no page exists yet, and the grand total of zero still needs one. Its
    // head then shows the first interval, so the interval list must not be empty.
    if (pri_->PageCount == 0)
        pri_->NewPage(false);
    TotalRow(texts_.value(kOverdueListingGrandTotal), amount, settled, true);
}

void TOverdueListingRun::Summarised()
{
    // The last interval is the open-ended one and is headed by a text instead of its bounds. With
    // four intervals count is 3: columns 1 and 2 hold code and name, 3 to 5 the bounded intervals,
    // 6 the open-ended one and 7 the row total.
    const int count = int(intervals_.size()) - 1; // the settings' intervals
    QString widths = texts_.value(kOverdueListingSummaryWidths);
    // Adds a width for each amount column: count bounded intervals, the open-ended one and the
    // total.
    for (int i = 0; i < count + 2; ++i)
        widths += QStringLiteral(",12");
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(),
        [this, count] {
            TF1Pri& pri = *pri_;
            pri.WritePageHeader(texts_.value(kOverdueListingTitle), QStringLiteral("FKV10"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, texts_.value(kOverdueListingDateLabel) + DateText(), kOverdueListingTextLeft);
            pri.NewLine();
            pri.NewLine();
            QStringList headings = texts_.value(kOverdueListingSummaryHeadings).split(u'|');
            for (int i = 0; i < count; ++i)
                headings << QStringLiteral("%1-%2").arg(intervals_[size_t(i)].from).arg(intervals_[size_t(i)].to);
            headings << texts_.value(kOpenEnded) << texts_.value(kOverdueListingTotal);
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, headings.join(u'|'), QStringLiteral("llcc") + QString(count, u'c'));
            pri.NewLine();
        },
        widths, run_.Options().pageFeed);
    // Started before the passes, so the head is there even if no item is found.
    pri_->NewPage(false);
    for (size_t i = 0; i < intervals_.size(); ++i)
        if (!Pass(i, [&](const TOverdueItem& item) {
                // Intervals are numbered from 1 in the summary, and the column is that number plus
                // 2: the first interval lands in column 3. Several items of a partner in one
                // interval add up in the same cell.
                summary_[QByteArray(item.header.ugyf, 6)][int(i) + 1] += item.Open();
            }))
            return;
    TF1Pri& pri = *pri_;
    // Kept as the top of the column sums; it is taken after the page head has been written, so the
    // head rows stay outside the ranges.
    const int first = pri.Book->Row();
    const int totalCol = count + 4;
    for (const auto& [partner, cells] : summary_) {
        const int row = pri.Book->Row();
        pri.WriteCell(1, FromCp1250(partner).trimmed(), kOverdueListingTextLeft);
        pri.WriteCell(2, PartnerName(partner.constData()), kOverdueListingTextLeft);
        // Only intervals where the partner has items are stored; the other cells stay empty, and
        // SUM passes over them.
        for (const auto& [interval, open] : cells)
            pri.WriteFloat(interval + 2, 2, open, kOverdueListingAmount);
        // A formula, so the total follows if an amount is edited in the sheet. It spans column 3
        // up to the open-ended column just left of the total.
        pri.WriteCell(totalCol, QStringLiteral("=SUM(%1:%2)").arg(CellName(row, 3), CellName(row, totalCol - 1)),
                      kOverdueListingAmountFormula);
        pri.NewLine();
    }
    const int row = pri.Book->Row();
    pri.StyleTotalRow(1, pri.ColCount, row, 1);
    pri.WriteCell(1, texts_.value(kOverdueListingTotal), kOverdueListingTextLeft);
    // Without partner rows the range would run backwards, from first to the row above it, so the
    // column sums are left out. If first is 6 and three partners follow, row is 9 and the sums
    // cover rows 6 to 8.
    if (row > first)
        for (int col = 3; col <= totalCol - 1; ++col)
            pri.WriteCell(col, QStringLiteral("=SUM(%1:%2)").arg(CellName(first, col), CellName(row - 1, col)),
                          kOverdueListingAmountFormula);
    pri.WriteCell(totalCol, QStringLiteral("=SUM(%1:%2)").arg(CellName(row, 3), CellName(row, totalCol - 1)),
                  kOverdueListingAmountFormula);
    pri.NewLine();
}

} // namespace

// Clears the rows of an earlier run first, as Summarised adds to what is there. After an itemised
// run Summary() is therefore empty, and after a stopped summary it holds what had been added up to
// that point.
void TOverdueListing::Execute(listings::TListingRun& run)
{
    summaryRows_.clear();
    TOverdueListingRun work(params_, intervals_, sideText_, texts_, summaryRows_, run);
    if (summary_)
        work.Summarised();
    else
        work.Itemised();
}

} // namespace receivables
