// The rows of the late-payment interest list: a row per invoice and
// settlement of a partner's payment history, the interest left to the
// sheet's formulas so the user may change the sheet afterwards.
#pragma once

#include "app/vouchers/OpenItems.h"

#include <QString>

#include <vector>

namespace reminders {

struct TInterestListRow {
    QString invoice;   // column 1
    QString start;     // column 2: the due date, or the day after the previous settlement
    QString settledBy; // column 3
    QString end;       // column 4: the settlement's posting, or the period end
    QString base;      // column 9: a number, or the formula of the previous row's base less its settlement
    bool baseIsFormula = false;
    QString days;      // column 5
    QString interest;  // column 6, empty without a rate
    double unsettled = 0, settled = 0; // columns 7 and 8
};

// The rate as the sheet reads it: a decimal comma becomes a point.
QString SheetRate(const QString& typed);

// The rows written from sheet row firstRow on (9 on the first page; a later
// partner's page starts further down and its formulas name its own rows);
// dates as the history gives them (year.month.day), periodEnd likewise.
std::vector<TInterestListRow> InterestListRows(const std::vector<vouchers::TPaymentHistoryLine>& lines,
                                               int firstRow, const QString& periodEnd, const QString& typedRate);

// The total of column 6 over `rows` rows from firstRow.
QString InterestListTotal(int firstRow, int rows);

} // namespace reminders
