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

constexpr int kTextLeft = 6, kCentred = 8, kAmount = 12, kAmountFormula = 105;
constexpr int kTitle = 0, kDateLabel = 1, kIntervalLabel = 2, kHeadings = 3, kWidths = 4, kTotal = 5,
              kGrandTotal = 6, kSummaryHeadings = 7, kSummaryWidths = 8, kOpenEnded = 9;

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QString ShortDate(uint8_t yy, uint8_t mm, uint8_t dd) { return TPrfStdDates::Datum3ToStr(Date3{yy, mm, dd}); }

class TRun {
public:
    TRun(const TOverdueParams& params, const std::vector<TDayInterval>& intervals, const QString& sideText,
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
    size_t interval_ = 0; // the page's interval
};

QString TRun::PartnerName(const char* code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 6);
    TTopFile& partners = *man_.Ugyfel();
    partners.DataLen = sizeof partner;
    return partners.btrv(engine::op::kGetEqual, &partner, 0, key) ? Text(partner.nev, 40) : QString();
}

bool TRun::Pass(size_t interval, const std::function<void(const TOverdueItem&)>& found)
{
    if (!walk_) {
        walk_ = man_.Bizfej();
        man_.ForceNew = true;
        lookup_ = man_.Bizfej();
    }
    return OverduePass(p_, intervals_[interval], {*walk_, *lookup_, *man_.Biztet()}, [this] { return run_.Stopped(); },
                       [&](const TOverdueItem& item) {
                           run_.Progress([&item] {
                               return QStringLiteral("%1 / %2").arg(item.header.btip).arg(Text(item.header.ugyf, 6));
                           });
                           found(item);
                       });
}

void TRun::TotalRow(const QString& label, double amount, double settled, bool grand)
{
    TF1Pri& pri = *pri_;
    if (grand)
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    else
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, label, kTextLeft);
    pri.WriteFloat(6, 2, amount, kAmount);
    pri.WriteFloat(7, 2, settled, kAmount);
    pri.WriteFloat(8, 2, amount - settled, kAmount);
    pri.NewLine();
}

void TRun::Itemised()
{
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(),
        [this] {
            TF1Pri& pri = *pri_;
            pri.WritePageHeader(texts_.value(kTitle) + QStringLiteral(" (") + sideText_ + u')', QStringLiteral("FKV10"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
            pri.WriteCell(1, texts_.value(kDateLabel) + DateText(), kTextLeft);
            pri.NewLine();
            const TDayInterval& interval = intervals_[interval_];
            pri.WriteCell(1, texts_.value(kIntervalLabel) + QStringLiteral("%1-%2").arg(interval.from).arg(interval.to),
                          kTextLeft);
            pri.NewLine();
            pri.NewLine();
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, texts_.value(kHeadings), QStringLiteral("cccccccccc"));
            pri.NewLine();
        },
        texts_.value(kWidths), run_.Options().pageFeed);
    double amount = 0, settled = 0;
    for (size_t i = 0; i < intervals_.size(); ++i) {
        double passAmount = 0, passSettled = 0;
        bool paged = false;
        const bool finished = Pass(i, [&](const TOverdueItem& item) {
            TF1Pri& pri = *pri_;
            if (!paged) {
                interval_ = i;
                pri.NewPage(false);
                paged = true;
            }
            const THeader& h = item.header;
            pri.WriteInt(1, h.btip, 0);
            pri.WriteCell(2, Text(h.bszam, 8), kTextLeft);
            pri.WriteCell(3, ShortDate(h.fdatum[1], h.fdatum[2], h.fdatum[3]), kCentred);
            pri.WriteCell(4, Text(h.ugyf, 6), kTextLeft);
            pri.WriteCell(5, PartnerName(h.ugyf), kTextLeft);
            pri.WriteFloat(6, 2, item.amount, kAmount);
            pri.WriteFloat(7, 2, item.settled, kAmount);
            pri.WriteFloat(8, 2, item.Open(), kAmount);
            pri.WriteCell(9, ShortDate(h.bdatum[0], h.bdatum[1], h.bdatum[2]), kCentred);
            pri.WriteCell(10, Rst().PaymentModeText(h.fizmo), kTextLeft);
            pri.NewLine();
            passAmount += item.amount;
            passSettled += item.settled;
        });
        if (!finished)
            return;
        if (paged)
            TotalRow(texts_.value(kTotal), passAmount, passSettled, false);
        amount += passAmount;
        settled += passSettled;
    }
    if (pri_->PageCount == 0)
        pri_->NewPage(false);
    TotalRow(texts_.value(kGrandTotal), amount, settled, true);
}

void TRun::Summarised()
{
    const int count = int(intervals_.size()) - 1; // the settings' intervals
    QString widths = texts_.value(kSummaryWidths);
    for (int i = 0; i < count + 2; ++i)
        widths += QStringLiteral(",12");
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(),
        [this, count] {
            TF1Pri& pri = *pri_;
            pri.WritePageHeader(texts_.value(kTitle), QStringLiteral("FKV10"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, texts_.value(kDateLabel) + DateText(), kTextLeft);
            pri.NewLine();
            pri.NewLine();
            QStringList headings = texts_.value(kSummaryHeadings).split(u'|');
            for (int i = 0; i < count; ++i)
                headings << QStringLiteral("%1-%2").arg(intervals_[size_t(i)].from).arg(intervals_[size_t(i)].to);
            headings << texts_.value(kOpenEnded) << texts_.value(kTotal);
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, headings.join(u'|'), QStringLiteral("llcc") + QString(count, u'c'));
            pri.NewLine();
        },
        widths, run_.Options().pageFeed);
    pri_->NewPage(false);
    for (size_t i = 0; i < intervals_.size(); ++i)
        if (!Pass(i, [&](const TOverdueItem& item) {
                summary_[QByteArray(item.header.ugyf, 6)][int(i) + 1] += item.Open();
            }))
            return;
    TF1Pri& pri = *pri_;
    const int first = pri.Book->Row();
    const int totalCol = count + 4;
    for (const auto& [partner, cells] : summary_) {
        const int row = pri.Book->Row();
        pri.WriteCell(1, FromCp1250(partner).trimmed(), kTextLeft);
        pri.WriteCell(2, PartnerName(partner.constData()), kTextLeft);
        for (const auto& [interval, open] : cells)
            pri.WriteFloat(interval + 2, 2, open, kAmount);
        pri.WriteCell(totalCol, QStringLiteral("=SUM(%1:%2)").arg(CellName(row, 3), CellName(row, totalCol - 1)),
                      kAmountFormula);
        pri.NewLine();
    }
    const int row = pri.Book->Row();
    pri.StyleTotalRow(1, pri.ColCount, row, 1);
    pri.WriteCell(1, texts_.value(kTotal), kTextLeft);
    if (row > first)
        for (int col = 3; col <= totalCol - 1; ++col)
            pri.WriteCell(col, QStringLiteral("=SUM(%1:%2)").arg(CellName(first, col), CellName(row - 1, col)),
                          kAmountFormula);
    pri.WriteCell(totalCol, QStringLiteral("=SUM(%1:%2)").arg(CellName(row, 3), CellName(row, totalCol - 1)),
                  kAmountFormula);
    pri.NewLine();
}

} // namespace

void TOverdueListing::Execute(listings::TListingRun& run)
{
    summaryRows_.clear();
    TRun work(params_, intervals_, sideText_, texts_, summaryRows_, run);
    if (summary_)
        work.Summarised();
    else
        work.Itemised();
}

} // namespace receivables
