/*
 * Writes, for each listed customer with a payment history, either a page of invoice lines or one
 * summary row with a delay index. Execute builds the printer object with a page header callback,
 * then hands a per-partner function to ForEachListedPartner together with a stop test. The
 * callback and that function share current, the partner whose page is being opened. A share of the
 * total is known only after the last partner, so the summary form collects its rows and indexes
 * and fills that column at the end.
 */
#include "app/banking/receivables/PaymentPerformanceListing.h"
#include "app/banking/receivables/rules/ListedPartners.h"

#include "app/vouchers/OpenItems.h"
#include "base/core/CodePage.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace receivables {
namespace {

namespace op = engine::op;

constexpr int kPaymentPerformanceListingTextLeft = 6, kPaymentPerformanceListingTextRight = 7, kPaymentPerformanceListingAmount = 12;
// The bit of kapcs a partner must carry to be listed here.
constexpr uint8_t kCustomerBit = 0x10;
// Positions in texts_, so the texts handed to the constructor must keep this order;
// QStringList::value gives an empty text for a missing one.
constexpr int kPaymentPerformanceListingTitle = 0, kPaymentPerformanceListingPartnerLabel = 1, kPeriodLabel = 2, kAnalyticHeadings = 3, kAnalyticWidths = 4,
              kSyntheticHeadings = 5, kSyntheticWidths = 6;

// The width is passed explicitly, so a field that fills its whole width needs no terminating zero.
QString PaymentPerformanceListingText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

} // namespace

void TPaymentPerformanceListing::Execute(listings::TListingRun& run)
{
    const TPaymentPerformanceParams& p = params_;
    TTopMan& man = run.Man();
    TTopFile& bizfej = *man.Bizfej();
    TTopFile& partners = *man.Ugyfel();
    const QString fromText = TPrfStdDates::DatumToStr(p.from), toText = TPrfStdDates::DatumToStr(p.to);
    const QString period = fromText + u'-' + toText;
    schema::UGYFEL_Record current{};
    // Declared ahead of the object because the callback captures this pointer by reference; it can
    // be dereferenced only once the assignment below is done.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        run.Book(),
        [&] {
            pri->WritePageHeader(texts_.value(kPaymentPerformanceListingTitle), QStringLiteral("FKV75"));
            if (p.analytic) {
                pri->StyleInfoRows(1, pri->ColCount, pri->Book->Row(), 2);
                pri->WriteCell(1,
                               texts_.value(kPaymentPerformanceListingPartnerLabel) + u'[' + PaymentPerformanceListingText(current.kod, 6) + QStringLiteral("] ")
                                   + PaymentPerformanceListingText(current.nev, 40),
                               kPaymentPerformanceListingTextLeft);
                pri->NewLine();
            } else {
                pri->StyleInfoRows(1, pri->ColCount, pri->Book->Row(), 1);
            }
            pri->WriteCell(1, texts_.value(kPeriodLabel) + period, kPaymentPerformanceListingTextLeft);
            pri->NewLine();
            const QString headings = texts_.value(p.analytic ? kAnalyticHeadings : kSyntheticHeadings);
            pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
            // One c per heading: a text with two bars holds three headings and gets ccc.
            pri->WriteRow(1, headings, QString(int(headings.count(u'|')) + 1, u'c'));
            pri->NewLine();
        },
        texts_.value(p.analytic ? kAnalyticWidths : kSyntheticWidths), p.analytic && run.Options().pageFeed);
    // The summary opens its page here, while the analytic form opens one per customer in examine.
    if (!p.analytic)
        pri->NewPage(false);

    double total = 0;
    std::vector<std::pair<int, double>> indexes; // sheet row, index
    const auto examine = [&](const schema::UGYFEL_Record& partner) {
        if (!partner.ervenyes || !(partner.kapcs & kCustomerBit))
            return;
        run.Progress([&partner] { return PaymentPerformanceListingText(partner.kod, 6); });
        double index = 0;
        const vouchers::TPaymentHistory history =
            vouchers::FillPartnerPaymentHistory(partner, index, true, fromText, toText, bizfej);
        // A customer without lines gets neither page nor row and adds nothing to the total.
        if (history.lines.empty())
            return;
        // Must come before NewPage, since the analytic page header prints code and name from
        // current.
        current = partner;
        if (!p.analytic) {
            pri->WriteCell(1, PaymentPerformanceListingText(partner.kod, 6), kPaymentPerformanceListingTextLeft);
            pri->WriteCell(2, PaymentPerformanceListingText(partner.nev, 40), kPaymentPerformanceListingTextLeft);
            pri->WriteFloat(3, 2, index, kPaymentPerformanceListingAmount);
            // Holds the place of the share, which is written over this cell after the loop.
            pri->WriteInt(4, 0, 0);
            pri->WriteInt(5, history.lateCount, 0);
            pri->WriteInt(6, history.openCount, 0);
            // The row number has to be taken before NewLine moves on.
            indexes.emplace_back(pri->Book->Row(), index);
            pri->NewLine();
            total += index;
            return;
        }
        pri->NewPage(false);
        for (const vouchers::TPaymentHistoryLine& line : history.lines) {
            pri->WriteCell(1, line.invoice, kPaymentPerformanceListingTextLeft);
            pri->WriteCell(2, line.dueDate, kPaymentPerformanceListingTextLeft);
            pri->WriteCell(3, QString::number(line.termDays), kPaymentPerformanceListingTextRight);
            pri->WriteCell(4, line.settledBy, kPaymentPerformanceListingTextLeft);
            pri->WriteCell(5, line.paidDate, kPaymentPerformanceListingTextLeft);
            pri->WriteCell(6, line.days, kPaymentPerformanceListingTextRight);
            pri->WriteCell(7, line.weightedDelay, kPaymentPerformanceListingTextRight);
            pri->WriteFloat(8, 2, line.value, kPaymentPerformanceListingAmount);
            pri->WriteFloat(9, 2, line.settled, kPaymentPerformanceListingAmount);
            pri->NewLine();
        }
    };

    ForEachListedPartner(partners, p.partner, p.groupHead, [&run] { return run.Stopped(); }, examine);
    if (p.analytic)
        return;
    // Each customer's share of all indexes.
    TF1Book6& book = run.Book();
    for (const auto& [row, index] : indexes) {
        // Indexes 3 and 1 make a total of 4 and shares of 75 and 25. With a total of 0 the
        // division gives no finite number, and the cell gets a text instead.
        const double share = index / total * 100;
        if (std::isfinite(share))
            book.SetNumber(row, 4, share);
        else
            book.SetText(row, 4, QStringLiteral("NAN"));
    }
}

} // namespace receivables
