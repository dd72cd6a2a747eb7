// The currency side of a statement: the currency an account is kept in,
// the currency of a voucher's items, and which rate a row takes.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

class TTopFile;

namespace banking {

struct TAccountCurrency {
    bool found = false;     // the account is in SZAMLA
    bool carries = false;   // it names a currency
    QByteArray number;      // that currency's number (3 characters)
    QByteArray iso;         // its ISO code from DEVIZA; empty when DEVIZA lacks it
};

// The currency of the ledger account (8 characters).
TAccountCurrency AccountCurrency(TTopFile* szamla, TTopFile* deviza, const QByteArray& account);

// The currency code of the voucher's first item with currency data; empty
// when none has any.
QByteArray VoucherCurrency(TTopFile* biztet, TTopFile* bizdev, const vouchers::THeader& header);

// The invoice's value in its currency on the settlement account (8
// characters): the currency amounts of its items that book the account,
// added or subtracted by the item's type and side.
double InvoiceCurrencyValue(TTopFile* biztet, TTopFile* bizdev, const vouchers::THeader& invoice,
                            const QByteArray& account);

// The rate kind a row of the voucher type takes on the statement date:
// receipts 'v' (buying), payments 'e' (selling), other types none (0).
char RowRateKind(int btip);

// The code names a currency other than the home one (both trimmed).
bool IsForeignCurrency(const QByteArray& currency, const QByteArray& home);

} // namespace banking
