// Receivables and payables of a partner, computed from the invoices and the
// vouchers that refer to them: what settled one invoice, a partner's balance
// on an account, the credit-limit test and an account's turnover between
// two posting dates. They only read; the files are the caller's and their
// positions move.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class TTopFile;

namespace vouchers {

// What the valid vouchers referring to a customer (type 1) or supplier
// (type 2) invoice settle; 0 for other types. A first referring storno
// carrying the invoice's number sets reversed and gives its value. Otherwise
// credit notes and cash vouchers count by their value (3 and 7 add and 4 and
// 8 subtract for a customer invoice, the other way round for a supplier
// one), except a voucher whose first row is an advance article; latest
// receives the counted voucher of the latest voucher date (the first found
// of a day).
double InvoiceSettledAmount(TTopFile& bizfej, TTopFile& biztet, const THeader& invoice, bool& reversed,
                            THeader& latest);

// The partner's rows debiting the account less its rows crediting it, over
// the voucher dates from the business year's first day to the end date.
double PartnerAccountBalance(QByteArrayView partner, const PackedDate& endDate, TTopFile& biztet,
                             QByteArrayView account);

// True when the partner is within its credit limit: a limit of 0 is none;
// otherwise the limit × SYSTEM "creditunit" must be greater than its balance
// on the customer accounts ("[Vevő folyószámla]") over the year. A
// partner that does not exist, or whose collector partner (the ERT
// "ügyfcsop" link) does not, raises EBorvikaException "Nemlétező
// ügyfélkód: <code>!".
bool CheckPartnerCreditLimit(TTopFile& ugyfel, TTopFile& biztet, QByteArrayView partner);
inline bool PartnerWithinCreditLimit(TTopFile& ugyfel, TTopFile& biztet, QByteArrayView partner)
{
    return CheckPartnerCreditLimit(ugyfel, biztet, partner);
}

// The closing vouchers a turnover may leave out.
struct TTurnoverOptions {
    bool withoutResultClosing = false;   // numbers beginning "ezaro"
    bool withoutBalanceClosing = false;  // numbers beginning "zaras"
};

// The account's debit and credit turnover of the valid rows posted from one
// date to the other (both moved into the business year, both included) of
// the voucher types includeType admits (the manager window's choice).
// Accounts beginning with "6" or "7" are read on their second pair of
// accounts (fk3, fk4). A positive amount adds to its own side, a negative
// one (or 0) its absolute value to the other.
void AccountTurnover(PackedDate from, PackedDate to, TTopFile& debitRows, TTopFile& creditRows,
                     QByteArrayView account, const TTurnoverOptions& options,
                     const std::function<bool(int btip)>& includeType, double& debit, double& credit);

} // namespace vouchers
