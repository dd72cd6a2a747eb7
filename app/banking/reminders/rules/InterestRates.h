// The late-payment interest of customer invoices over a table of dated
// yearly rates (text lines "date=rate", each rate in force from its own date
// until the day before the next entry's date). The late-payment rate is twice
// the table rate; both ends of a period count as days.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace reminders {

struct TInterestRate {
    QDate from;
    double rate = 0; // the table's yearly rate, in per cent
};

// The entries sorted by date; lines without "=" are skipped, a later line of
// the same date replaces an earlier one. A date that is no date throws the
// system's date error (EConvertError) naming it: a table read only in part
// would charge wrong rates.
std::vector<TInterestRate> ParseInterestRates(const QString& text);

struct TInterestPeriod {
    QDate from, to;
    int days = 0;
    double rate = 0; // the late-payment rate charged: twice the table rate
    double base = 0;
    double interest = 0;
};

// The periods from `from` to `to` (both counted) at the rates in force, a new
// period at each entry dated inside. Days before the table's first entry have
// no rate and are not charged; an empty range (to before from) charges nothing.
std::vector<TInterestPeriod> InterestPeriods(const std::vector<TInterestRate>& rates, QDate from, QDate to,
                                             double amount);

struct TSettlementPart {
    QDate posted;
    double amount = 0;
};

struct TInvoiceInterest {
    std::vector<TInterestPeriod> periods;
    double total = 0;
    QDate lastSettlement; // invalid without settlements
    double settledSum = 0;
};

// The paid part: one series of periods per settlement, each from the day
// after the due date to the settlement's posting; a settlement on or before
// the due date charges nothing.
TInvoiceInterest PaidPartInterest(const std::vector<TInterestRate>& rates, QDate due,
                                  const std::vector<TSettlementPart>& settlements);
// The unpaid part: the open amount from the day after the due date to `until`,
// only when more than 0.01 is open.
TInvoiceInterest UnpaidPartInterest(const std::vector<TInterestRate>& rates, QDate due, double open, QDate until);

} // namespace reminders
