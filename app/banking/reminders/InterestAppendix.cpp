/*
 * Builds the appendix of an interest note as a sheet: one line for each interest period of the
 * paid invoices, then a total. A page header callback writes the title, the partner and the column
 * heads, and the rows follow through the same writer. The finished form is handed to the caller,
 * who owns it.
 */
#include "app/banking/reminders/InterestAppendix.h"

#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

namespace reminders {
namespace {

constexpr int kTextLeft = 6, kWhole = 10, kDecimals = 12;

QString Day(const QDate& date) { return date.toString(QStringLiteral("yyyy.MM.dd")); }

} // namespace

std::unique_ptr<TF1Form> InterestAppendix(const TInterestNote& note, const QString& partnerName)
{
    const QString title = Tr(QStringLiteral("rsFkw14Lis1=MELLÉKLET"));
    auto sheet = std::make_unique<TF1Form>(nullptr, false);
    sheet->RegName = QStringLiteral("Melleklet");
    sheet->setWindowTitle(title);
    // The image keeps its sheet for every look until the print form closes.
    sheet->FreeOnClose = false;
    // The callback needs the writer that is being constructed with it, so it reaches it through
    // this pointer, captured by reference and filled in afterwards.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        sheet->F1Book(),
        [&] {
            writer->WritePageHeader(title, QStringLiteral("FKV14"));
            writer->StyleInfoRows(1, writer->ColCount, writer->Book->Row(), 1);
            writer->WriteCell(1, Tr(QStringLiteral("rsFkw14Lis2=Partner:")) + u' ' + partnerName, kTextLeft);
            writer->NewLine();
            writer->NewLine();
            writer->NewLine();
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            writer->WriteRow(1, Tr(QStringLiteral("rsFkw14Lis3=Bizonylat|Alap|Dátumtól|Dátumig|Napok|Kamat %|Kamat")),
                             QStringLiteral("ccccccc"));
            writer->NewLine();
        },
        Tr(QStringLiteral("rsFkw14Lis4=20,16,8,8,6,6,16")), false);
    writer = &pri;
    // The first page is begun only once writer is set; a header written earlier would go through a
    // null pointer.
    pri.NewPage(false);
    double total = 0;
    for (const TInterestNoteRow& row : note.rows) {
        // Rows marked unpaid are left out of both the lines and the total.
        if (row.unpaid)
            continue;
        // The invoice text is made once and repeated on each of its period lines.
        const QString invoice = BizIdShortText(&row.invoice, QLatin1Char('b'));
        for (const TInterestPeriod& period : row.interest.periods) {
            pri.WriteCell(1, invoice, kTextLeft);
            pri.WriteFloat(2, 0, period.base, kWhole);
            pri.WriteCell(3, Day(period.from), kTextLeft);
            pri.WriteCell(4, Day(period.to), kTextLeft);
            pri.WriteInt(5, period.days, kWhole);
            pri.WriteFloat(6, 2, period.rate, kDecimals);
            pri.WriteFloat(7, 0, period.interest, kWhole);
            // The total adds the interest as held, not as printed, so printed lines may differ
            // from it by rounding.
            total += period.interest;
            pri.NewLine();
        }
    }
    // The total row is written even when no period was listed, and then shows 0.
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, Tr(QStringLiteral("rsSumKamat=Kamat összesen")), kTextLeft);
    pri.WriteFloat(7, 0, total, kWhole);
    pri.NewLine();
    return sheet;
}

} // namespace reminders
