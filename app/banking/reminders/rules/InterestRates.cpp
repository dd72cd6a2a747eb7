/*
 * Reads the dated rate table and computes interest from it, without touching any record.
 * ParseInterestRates delivers entries sorted by date with no date twice, and InterestPeriods
 * depends on that order for its search. PaidPartInterest and UnpaidPartInterest choose the date
 * ranges and amounts, and AddSeries sums the resulting periods. Nothing is rounded here; that is
 * left to the caller.
 */
#include "app/banking/reminders/rules/InterestRates.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QStringList>

#include <algorithm>

namespace reminders {

namespace {

QDate DateOfText(const QString& text)
{
    PackedDate packed;
    TPrfStd::StrToDatum(text, packed);
    return QDate(packed.Century * 100 + packed.Year, packed.Month, packed.Day);
}

} // namespace

std::vector<TInterestRate> ParseInterestRates(const QString& text)
{
    std::vector<TInterestRate> rates;
    for (const QString& line : text.split(u'\n')) {
        // The first "=" divides the line. Trimming both sides also removes the carriage return
        // left at the end by splitting at line feeds.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString dateText = line.left(equals).trimmed();
        const QDate from = DateOfText(dateText);
        if (!from.isValid())
            throw EConvertError(Tr("rsHibasDatum=Hibás dátum: \"%1\"").arg(dateText));
        const double rate = TPrfStd::StrToNum(line.mid(equals + 1).trimmed());
        auto same = std::find_if(rates.begin(), rates.end(), [&](const TInterestRate& r) { return r.from == from; });
        if (same != rates.end())
            same->rate = rate;
        else
            rates.push_back({from, rate});
    }
    std::sort(rates.begin(), rates.end(), [](const TInterestRate& a, const TInterestRate& b) { return a.from < b.from; });
    return rates;
}

// Example: table rates of 10 from 1 January and 8 from 1 July, 36500 owed from 21 June to 10 July.
// The first period has 10 days at 20 per cent, 200, the second 10 days at 16, 160.
std::vector<TInterestPeriod> InterestPeriods(const std::vector<TInterestRate>& rates, QDate from, QDate to,
                                             double amount)
{
    std::vector<TInterestPeriod> periods;
    if (rates.empty() || !from.isValid() || !to.isValid())
        return periods;
    // Moving the start up to the first entry guarantees that upper_bound never returns begin(), so
    // next - 1 below is a valid entry.
    from = std::max(from, rates.front().from);
    while (from <= to) {
        // The last entry dated on or before `from`, and the one after it.
        auto next = std::upper_bound(rates.begin(), rates.end(), from,
                                     [](QDate day, const TInterestRate& r) { return day < r.from; });
        const TInterestRate& inForce = *(next - 1);
        // The next entry is dated after `from`, so a period has at least one day and the loop
        // moves forward each time.
        const QDate end = (next != rates.end() && next->from <= to) ? next->from.addDays(-1) : to;
        TInterestPeriod period;
        period.from = from;
        period.to = end;
        period.days = int(from.daysTo(end)) + 1;
        period.rate = inForce.rate * 2;
        period.base = amount;
        // The year counts as 365 days in leap years too.
        period.interest = period.days * amount / 365 / 100 * period.rate;
        periods.push_back(period);
        from = end.addDays(1);
    }
    return periods;
}

namespace {

void AddSeries(TInvoiceInterest& result, std::vector<TInterestPeriod> series)
{
    for (const TInterestPeriod& period : series) {
        result.total += period.interest;
        result.periods.push_back(period);
    }
}

} // namespace

TInvoiceInterest PaidPartInterest(const std::vector<TInterestRate>& rates, QDate due,
                                  const std::vector<TSettlementPart>& settlements)
{
    TInvoiceInterest result;
    for (const TSettlementPart& settlement : settlements) {
        result.settledSum += settlement.amount;
        // The latest posting is kept, whatever the order of the settlements.
        if (!result.lastSettlement.isValid() || settlement.posted > result.lastSettlement)
            result.lastSettlement = settlement.posted;
        // A settlement posted on the due date gives a range that ends before it starts: no period,
        // though its amount is already in settledSum.
        AddSeries(result, InterestPeriods(rates, due.addDays(1), settlement.posted, settlement.amount));
    }
    return result;
}

TInvoiceInterest UnpaidPartInterest(const std::vector<TInterestRate>& rates, QDate due, double open, QDate until)
{
    TInvoiceInterest result;
    if (open > 0.01)
        AddSeries(result, InterestPeriods(rates, due.addDays(1), until, open));
    return result;
}

} // namespace reminders
