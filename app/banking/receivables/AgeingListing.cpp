/*
 * Writes the ageing of open invoices into the run's workbook in one of two shapes. Execute either
 * has TAgeList collect the open amounts per partner and interval and lays them out as one table,
 * or walks the chosen partners and gives each one with listed items a sheet of its own. Both build
 * a TF1Pri whose callback writes the page heading, so whatever the heading shows must be set
 * before NewPage is called.
 */
#include "app/banking/receivables/AgeingListing.h"

#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <set>

namespace receivables {
namespace {

using vouchers::THeader;

constexpr int kTextLeft = 6, kCentred = 8, kAmount = 12, kAmountFormula = 105;
// Positions in texts_: the list handed to the constructor must follow this order. A missing entry
// reads as an empty string.
constexpr int kTitle = 0, kDateLabel = 1, kSummaryHeadings = 2, kSummaryWidths = 3, kTotal = 4, kPartnerLabel = 5,
              kIntervalLabel = 6, kHeadings = 7, kWidths = 8;
const QString kListCode = QStringLiteral("AgeList");

// The field has a fixed width and need not end in a zero byte, so the width is passed along and
// the padding trimmed off.
QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QString ShortDate(uint8_t yy, uint8_t mm, uint8_t dd) { return TPrfStdDates::Datum3ToStr(Date3{yy, mm, dd}); }

// The partner's name, empty when it is not in the master file.
QString AgeingListingPartnerName(TTopMan& man, const QByteArray& code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is 6 bytes filled up with blanks: the code "A12" is looked up with three blanks
    // after it.
    std::memcpy(key, code.leftJustified(6, ' ').constData(), 6);
    TTopFile& partners = *man.Ugyfel();
    partners.DataLen = sizeof partner;
    return partners.btrv(engine::op::kGetEqual, &partner, 0, key) ? Text(partner.nev, 40) : QString();
}

} // namespace

QString TAgeingListing::DateText() const
{
    const PackedDate& d = params_.date;
    return TPrfStdDates::PeriodText(d.Year, d.Month, d.Day, d.Year, d.Month, d.Day);
}

// Each bound is the last value of its interval: with 30, 60, 90 interval 1 reads "1-30" and
// interval 2 "31-60". Interval 0 and numbers past the last bound give an empty text.
QString TAgeingListing::IntervalText(int interval) const
{
    if (interval < 1 || interval > int(bounds_.size()))
        return QString();
    const int first = interval == 1 ? 1 : bounds_[size_t(interval - 2)] + 1;
    return QStringLiteral("%1-%2").arg(first).arg(bounds_[size_t(interval - 1)]);
}

void TAgeingListing::Execute(listings::TListingRun& run)
{
    // Cleared for both shapes, so after an analytic run Summary() is empty and holds nothing from
    // an earlier one.
    summary_.clear();
    if (analytic_)
        Analytic(run);
    else
        Summarised(run);
}

void TAgeingListing::Summarised(listings::TListingRun& run)
{
    TTopMan& man = run.Man();
    TTopFile& headers = *man.Bizfej();
    // The first Bizfej call comes before this switch and the second after it, so that walking the
    // headers and looking vouchers up go through separate handles. Keep the order.
    man.ForceNew = true;
    TTopFile& lookups = *man.Bizfej();
    vouchers::TAgeList ages(headers, lookups, *man.Biztet());
    ages.Bands = AgeingBands(bounds_);
    ages.PastLastBandInLast = true; // as the analytic sheet counts them
    ages.SettlementCutoff = params_.settlementCutoff;
    ages.CountTourVouchers = params_.tasak;
    ages.CountOtherVouchers = params_.normal;
    // Collect gets only the first and last code as its range, so partners_ must not be empty and
    // must be in order; this set then drops the codes in between that were not chosen.
    const std::set<QByteArray> chosen(partners_.begin(), partners_.end());
    ages.IncludePartner = [&](const QByteArray& partner) {
        run.Progress([&partner] { return FromCp1250(partner).trimmed(); });
        return chosen.count(partner) != 0;
    };
    ages.Collect(partners_.front(), partners_.back(), params_.date, params_.leaveOutCash, params_.supplier ? 1 : 0,
                 params_.accounts, params_.supplier ? 2 : 1);
    summary_ = ages.Result;

    const int count = int(bounds_.size());
    // The text brings the widths of the code, name and not-yet-due columns; each interval and the
    // total add one. Three intervals make 3 + 3 + 1 = 7 columns.
    QString widths = texts_.value(kSummaryWidths);
    for (int i = 0; i < count + 1; ++i)
        widths += QStringLiteral(",12");
    // Declared before it is filled because the callback captures it by reference; the pointer is
    // set by the time NewPage needs the heading.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        run.Book(),
        [this, count, &pri] {
            TF1Pri& p = *pri;
            p.WritePageHeader(texts_.value(kTitle), kListCode);
            p.StyleInfoRows(1, p.ColCount, p.Book->Row(), 1);
            p.WriteCell(1, texts_.value(kDateLabel) + DateText(), kTextLeft);
            p.NewLine();
            QStringList headings = texts_.value(kSummaryHeadings).split(u'|');
            for (int i = 1; i <= count; ++i)
                headings << IntervalText(i);
            headings << texts_.value(kTotal);
            p.StyleColumnHeader(1, p.ColCount, p.Book->Row(), 1);
            p.WriteRow(1, headings.join(u'|'), QStringLiteral("llcc") + QString(count, u'c'));
            p.NewLine();
        },
        widths, run.Options().pageFeed);
    TF1Pri& p = *pri;
    p.NewPage(false);
    const int first = p.Book->Row();
    const int totalCol = count + 4;
    QByteArray current;
    // The map is sorted by partner, then interval, so a partner's amounts follow one another and a
    // change of code starts a new row. A partner without an entry gets no row.
    for (const auto& [key, open] : summary_) {
        const auto& [partner, interval] = key;
        if (partner != current) {
            if (!current.isEmpty())
                p.NewLine();
            current = partner;
            const int row = p.Book->Row();
            // Being a formula, the row total can be written before the amounts it adds up.
            p.WriteCell(totalCol, QStringLiteral("=SUM(%1:%2)").arg(CellName(row, 3), CellName(row, totalCol - 1)),
                        kAmountFormula);
            p.WriteCell(1, FromCp1250(partner).trimmed(), kTextLeft);
            p.WriteCell(2, AgeingListingPartnerName(man, partner), kTextLeft);
        }
        // Interval 0 lands in column 3 and interval 1 in column 4; with three intervals the last
        // is column 6 and the total column 7.
        p.WriteFloat(interval + 3, 2, open, kAmount);
    }
    // The loop ends a row only when the next partner comes, so the last one is ended here.
    if (!current.isEmpty())
        p.NewLine();
    const int row = p.Book->Row();
    p.StyleTotalRow(1, p.ColCount, row, 1);
    p.WriteCell(1, texts_.value(kTotal), kTextLeft);
    // Without partner rows first equals row, and the range would take in the total row itself.
    if (row > first)
        for (int col = 3; col <= totalCol - 1; ++col)
            p.WriteCell(col, QStringLiteral("=SUM(%1:%2)").arg(CellName(first, col), CellName(row - 1, col)),
                        kAmountFormula);
    p.WriteCell(totalCol, QStringLiteral("=SUM(%1:%2)").arg(CellName(row, 3), CellName(row, totalCol - 1)),
                kAmountFormula);
    p.NewLine();
}

void TAgeingListing::Analytic(listings::TListingRun& run)
{
    TTopMan& man = run.Man();
    TTopFile& walk = *man.Bizfej();
    man.ForceNew = true;
    TTopFile& lookup = *man.Bizfej();
    // The page callback reads partner and interval by reference, so both must already hold the
    // values of the page about to start.
    QByteArray partner;
    int interval = 0;
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        run.Book(),
        [&] {
            TF1Pri& p = *pri;
            p.WritePageHeader(texts_.value(kTitle), kListCode);
            p.StyleInfoRows(1, p.ColCount, p.Book->Row(), 3);
            const QString name = AgeingListingPartnerName(man, partner);
            p.WriteCell(1, texts_.value(kPartnerLabel) + FromCp1250(partner).trimmed()
                               + (name.isEmpty() ? QString() : u' ' + name), kTextLeft);
            p.NewLine();
            p.WriteCell(1, texts_.value(kDateLabel) + DateText(), kTextLeft);
            p.NewLine();
            p.WriteCell(1, texts_.value(kIntervalLabel) + IntervalText(interval), kTextLeft);
            p.NewLine();
            p.NewLine();
            p.StyleColumnHeader(1, p.ColCount, p.Book->Row(), 1);
            p.WriteRow(1, texts_.value(kHeadings), QStringLiteral("cccccccc"));
            p.NewLine();
        },
        texts_.value(kWidths), run.Options().pageFeed);
    pri->SheetName = QStringLiteral("NOT");
    bool sheetWritten = false;
    for (const QByteArray& code : partners_) {
        partner = code;
        std::vector<TAgeingItem> items;
        const bool finished = AgeingInvoices(params_, code, bounds_, {walk, lookup, *man.Biztet()}, [&run, &code] {
            run.Progress([&code] { return FromCp1250(code).trimmed(); });
            return run.Stopped();
        }, items);
        // A stopped run leaves at once: the sheets already written stay, and the partner at hand
        // gets none.
        if (!finished)
            return;
        bool paged = false;
        // Counts in the variable declared above, which the page heading shows; a loop variable of
        // its own would leave the heading without an interval.
        for (interval = 1; interval <= int(bounds_.size()); ++interval) {
            int firstRow = 0;
            // The items are scanned once per interval, so the rows come out grouped by interval
            // whatever order they were collected in.
            for (const TAgeingItem& item : items) {
                if (item.interval != interval)
                    continue;
                TF1Pri& p = *pri;
                // 0 means that the interval has no page yet, so an interval without items leaves
                // no empty page.
                if (firstRow == 0) {
                    // True only for a partner's first page once an earlier partner has been
                    // written: the first one uses the sheet already there, and further intervals
                    // stay on their partner's sheet.
                    p.NewPage(sheetWritten && !paged);
                    paged = true;
                    firstRow = p.Book->Row();
                }
                const THeader& h = item.header;
                p.WriteInt(1, h.btip, 0);
                p.WriteCell(2, Text(h.bszam, 8), kTextLeft);
                // fdatum keeps the century in byte 0 while bdatum starts with the year, hence the
                // different offsets here and in column 7.
                p.WriteCell(3, ShortDate(h.fdatum[1], h.fdatum[2], h.fdatum[3]), kCentred);
                p.WriteFloat(4, 2, item.amount, kAmount);
                p.WriteFloat(5, 2, item.settled, kAmount);
                p.WriteFloat(6, 2, item.Open(), kAmount);
                p.WriteCell(7, ShortDate(h.bdatum[0], h.bdatum[1], h.bdatum[2]), kCentred);
                p.WriteCell(8, Rst().PaymentModeText(h.fizmo), kTextLeft);
                p.NewLine();
            }
            if (firstRow == 0)
                continue;
            TF1Pri& p = *pri;
            const int row = p.Book->Row();
            p.StyleTotalRow(1, p.ColCount, row, 1);
            p.WriteCell(1, texts_.value(kTotal), kTextLeft);
            // With items in rows 10 to 12 the total stands in row 13 and adds up 10 to 12 for the
            // amount, settled and open columns.
            for (int col = 4; col <= 6; ++col)
                p.WriteCell(col, QStringLiteral("=SUM(%1:%2)").arg(CellName(firstRow, col), CellName(row - 1, col)),
                            kAmountFormula);
            p.NewLine();
        }
        // A partner without pages must be left out here, or the sheet renamed would be the
        // previous partner's.
        if (paged) {
            pri->SetSheetName(pri->Book->Sheet(), FromCp1250(code).trimmed());
            sheetWritten = true;
        }
    }
}

} // namespace receivables
