/*
 * Fills the sheet of FKV751 partner by partner. Execute turns the period into text, sets up the
 * page writer and hands examine to ForEachListedPartner; examine gets the partner's lines from
 * FillPartnerPaymentHistory, turns them into rows and writes these with a total row below. The
 * page header is a callback that reads the partner from the shared variable current, so current
 * must be set before a page is begun. Days and interest go into the cells as formulas, which is
 * why the rows have to know where on the sheet they stand.
 */
#include "app/banking/reminders/InterestListListing.h"

#include "app/banking/reminders/rules/InterestList.h"
#include "app/banking/receivables/rules/ListedPartners.h"
#include "app/vouchers/OpenItems.h"
#include "base/core/CodePage.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QDate>

#include <cstring>
#include <memory>

namespace reminders {
namespace {

namespace op = engine::op;

constexpr int kInterestListListingTextLeft = 6, kTextRight = 7, kAmount = 12, kFormulaWhole = 100, kFormulaAmount = 105,
              kTotalCols = 9;
constexpr uint8_t kCustomerBit = 0x10;
// Positions in texts_. A line the text file lacks reads as an empty text, since QStringList::value
// returns a default for an index out of range.
constexpr int kTitle = 0, kPartnerLabel = 1, kDateLabel = 2, kRateLabel = 3, kHeadings = 4, kWidths = 5, kTotalText = 6;

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// A date the sheet counts with (columns 5 subtracts them): its day number
// shown as the date, not the date's text.
void WriteDate(TF1Book6& book, int col, const QString& text)
{
    // Century 20 and Year 24 make 2024; 2024.01.01 is then written as 45292, its distance in days
    // from 1899.12.30.
    PackedDate date;
    TPrfStdDates::StrToDatum(text, date);
    const QDate day(date.Century * 100 + date.Year, date.Month, date.Day);
    const int row = book.Row();
    // SetNumberFormat names no cell, so the selection has to be on this cell first.
    book.SetSelection(row, col, row, col);
    book.SetNumberFormat(QStringLiteral("yyyy.mm.dd"));
    book.SetNumber(row, col, double(QDate(1899, 12, 30).daysTo(day)));
}

} // namespace

void TInterestListListing::Execute(listings::TListingRun& run)
{
    const TInterestListParams& p = params_;
    TTopMan& man = run.Man();
    TTopFile& bizfej = *man.Bizfej();
    TTopFile& partners = *man.Ugyfel();
    const QString fromText = TPrfStdDates::DatumToStr(p.from), toText = TPrfStdDates::DatumToStr(p.to);
    schema::UGYFEL_Record current{};
    // Declared before it is made, because the header callback captures it by reference and writes
    // through it when a page begins.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        run.Book(),
        [&] {
            pri->WritePageHeader(texts_.value(kTitle), QStringLiteral("FKV751"));
            pri->StyleInfoRows(1, pri->ColCount, pri->Book->Row(), 3);
            pri->WriteCell(1, texts_.value(kPartnerLabel) + u'[' + Text(current.kod, 6) + QStringLiteral("] ") + Text(current.nev, 40),
                           kInterestListListingTextLeft);
            pri->NewLine();
            pri->WriteCell(1, texts_.value(kDateLabel) + fromText + u'-' + toText, kInterestListListingTextLeft);
            pri->NewLine();
            pri->WriteCell(1, texts_.value(kRateLabel) + p.rate + u'%', kInterestListListingTextLeft);
            pri->NewLine();
            const QString headings = texts_.value(kHeadings);
            pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
            pri->WriteRow(1, headings, QStringLiteral("ccccccccc"));
            pri->NewLine();
        },
        texts_.value(kWidths), run.Options().pageFeed);

    const auto examine = [&](const schema::UGYFEL_Record& partner) {
        // Skips records with ervenyes unset and partners without the customer bit: a kapcs of 0x30
        // passes, 0x20 does not.
        if (!partner.ervenyes || !(partner.kapcs & kCustomerBit))
            return;
        run.Progress([&partner] { return Text(partner.kod, 6); });
        double averageDelay = 0;
        const vouchers::TPaymentHistory history =
            vouchers::FillPartnerPaymentHistory(partner, averageDelay, true, fromText, toText, bizfej);
        // Left before NewPage, so a partner without payment lines gets no empty page.
        if (history.lines.empty())
            return;
        current = partner;
        pri->NewPage(false);
        // Taken after NewPage, when the header has used up its rows. Each list row ends with one
        // NewLine, so row i stands at firstRow + i: with firstRow 8 the third row is in sheet row
        // 10. An extra NewLine in the loop would shift the rows away from the formulas.
        const int firstRow = pri->Book->Row();
        const std::vector<TInterestListRow> rows = InterestListRows(history.lines, firstRow, toText, p.rate);
        for (const TInterestListRow& row : rows) {
            pri->WriteCell(1, row.invoice, kInterestListListingTextLeft);
            WriteDate(*pri->Book, 2, row.start);
            pri->WriteCell(3, row.settledBy, kInterestListListingTextLeft);
            WriteDate(*pri->Book, 4, row.end);
            pri->WriteCell(5, row.days, kFormulaWhole);
            if (!row.interest.isEmpty())
                pri->WriteCell(6, row.interest, kFormulaAmount);
            pri->WriteFloat(7, 2, row.unsettled, kAmount);
            pri->WriteFloat(8, 2, row.settled, kAmount);
            // Without a formula of its own the base is the unsettled amount, the same figure as in
            // column 7.
            if (row.baseIsFormula)
                pri->WriteCell(9, row.base, kFormulaAmount);
            else
                pri->WriteFloat(9, 2, row.unsettled, kAmount);
            pri->NewLine();
        }
        pri->StyleTotalRow(1, kTotalCols, pri->Book->Row(), 1);
        pri->WriteCell(6, InterestListTotal(firstRow, int(rows.size())), kFormulaAmount);
        pri->WriteCell(7, texts_.value(kTotalText), kInterestListListingTextLeft);
        pri->NewLine();
    };

    receivables::ForEachListedPartner(partners, p.partner, p.groupHead, [&run] { return run.Stopped(); }, examine);
}

} // namespace reminders
