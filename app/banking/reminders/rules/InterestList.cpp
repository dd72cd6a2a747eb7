/*
 * Turns a partner's payment history into spreadsheet rows whose days, interest and remaining base
 * are formulas naming their own row, so each row's sheet number must be known while it is built.
 */
#include "app/banking/reminders/rules/InterestList.h"

#include "base/core/TPrfStdDates.h"

namespace reminders {

QString SheetRate(const QString& typed)
{
    QString rate = typed.trimmed();
    rate.replace(u',', u'.');
    return rate;
}

namespace {

QString NextDayText(const QString& date)
{
    PackedDate day;
    TPrfStdDates::StrToDatum(date, day);
    TPrfStdDates::NextDay(day);
    return TPrfStdDates::DatumToStr(day);
}

} // namespace

std::vector<TInterestListRow> InterestListRows(const std::vector<vouchers::TPaymentHistoryLine>& lines,
                                               int firstRow, const QString& periodEnd, const QString& typedRate)
{
    const QString rate = SheetRate(typedRate);
    std::vector<TInterestListRow> rows;
    for (const vouchers::TPaymentHistoryLine& line : lines) {
        const int r = firstRow + int(rows.size());
        TInterestListRow row;
        row.invoice = line.invoice;
        // Only the previous row is compared, so the lines of an invoice must follow each other. An
        // invoice of 1000 with 400 settled in row 9 gets the base 1000.00 there and =I9-H9, that
        // is 600, in row 10.
        if (rows.empty() || rows.back().invoice != line.invoice) {
            row.start = line.dueDate;
            row.base = QString::number(line.value, 'f', 2);
        } else {
            row.start = NextDayText(rows.back().end);
            row.base = QStringLiteral("=I%1-H%1").arg(r - 1);
            row.baseIsFormula = true;
        }
        row.settledBy = line.settledBy;
        row.end = line.settledBy.isEmpty() ? periodEnd : line.paidDate;
        row.days = QStringLiteral("=D%1-B%1").arg(r);
        // With "12,5" typed, row 9 gets =I9/365*E9*12.5/100; an empty rate leaves the cell empty
        // instead of writing a broken formula.
        if (!rate.isEmpty())
            row.interest = QStringLiteral("=I%1/365*E%1*%2/100").arg(r).arg(rate);
        row.unsettled = line.value;
        row.settled = line.settled;
        rows.push_back(row);
    }
    return rows;
}

QString InterestListTotal(int firstRow, int rows)
{
    // The last row is included: 3 rows from row 9 give =SUM(F9:F11).
    return QStringLiteral("=SUM(F%1:F%2)").arg(firstRow).arg(firstRow + rows - 1);
}

} // namespace reminders
