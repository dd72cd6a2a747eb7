// The matching table of a partner's open currency invoices: each open
// customer invoice with currency data, its open amounts in its currency and
// in the home currency and the amount in the statement's currency; the
// amounts the user edits and when the table may be taken over.
#pragma once

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace banking {

struct TMatchSetup {
    QByteArray statementAccount;    // 8 characters
    QByteArray statementCurrency;   // 3 characters
    QByteArray homeCurrency;        // 3 characters
    double buyingRate = 1;          // the statement currency's buying rate of the day
    vouchers::TAccountList customerAccounts{};
};

struct TMatchRow {
    vouchers::THeader invoice{};
    QString id;                  // type-number-yy.mm.dd
    double currencyOpen = 0;     // "Deviza"
    QByteArray invoiceCurrency;  // 3 characters
    double homeOpen = 0;         // the home currency column
    double value = 0;            // "Érték", in the statement currency
    QByteArray statementCurrency;
    char type = '3';             // "5" when the invoice's currency is another
    QByteArray code;             // "Kontírkód", entered
    QByteArray debit;            // "Tartozik": the statement account
    QByteArray credit;           // "Követel"
    double listedRate = 0;       // home per currency unit as listed
};

// The partner's open customer invoices that carry currency data, in key order.
std::vector<TMatchRow> LoadOpenInvoices(TTopMan& man, const QByteArray& partner, const TMatchSetup& setup);

// "Deviza" edited from its value at cell entry: the home amount follows at
// the row's rate (from 0 the rate it was listed at) and "Érték" with it.
void CurrencyAmountChanged(TMatchRow& row, double before, double after, const TMatchSetup& setup);

// "&Rendben" may take the table over: every row complete (both amounts 0, or
// code, debit and credit filled) and the sum equal to the amount entered,
// of "Érték" in currency mode, of the home amounts otherwise.
bool MatchingTableComplete(const std::vector<TMatchRow>& rows, bool currencyMode, double amount);

} // namespace banking
