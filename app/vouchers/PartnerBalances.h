// Receivables and payables of a partner, computed from the invoices and the
// vouchers that refer to them: what settled one invoice, a partner's balance
// on an account, the credit-limit test and an account's turnover between
// two posting dates. They only read; the files are the caller's and their
// positions move.
#pragma once

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <map>
#include <utility>
#include <vector>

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

// A valid storno (type 9) refers to the voucher; lookups is walked on key 5.
bool ReversedByStorno(TTopFile& lookups, const THeader& voucher);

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

// A partner's balances on each side and its latest events (the partner
// manager's and the order window's figures).
struct TPartnerSide {
    double invoiced = 0, settled = 0, open = 0;
    double latestInvoiceAmount = 0, latestSettlementAmount = 0;
    char latestInvoiceNumber[8] = {}, latestSettlementNumber[8] = {};
    uint8_t latestInvoiceDate[3] = {}, latestSettlementDate[3] = {};
};
struct TPartnerBalances {
    TPartnerSide customer, supplier;
};
// One invoice of the balances: what it is, its amount, settled and open.
struct TPartnerBalanceRow {
    THeader invoice;
    double amount, settled, open;
};

// The partner's valid invoices that no storno reverses (types 1 and 2 on
// the customer and supplier accounts, their settlements by
// InvoiceSettledAmount) and its cash vouchers 7 and 8 (but those of
// qualification 1 and 2), which count as invoiced and settled at once. rows,
// when given, receives each invoice. headers is walked on key 2, lookups
// serves the reference walks.
void CalcPartnerBalances(QByteArrayView partner, TPartnerBalances& balances, TTopFile& headers,
                         std::vector<TPartnerBalanceRow>* rows, TTopFile& biztet, TTopFile& lookups);

// The open invoices of partners by bands of days overdue.
class TAgeList {
public:
    struct TBand {
        int from, to;
    };
    TAgeList(TTopFile& headers, TTopFile& lookups, TTopFile& biztet);

    // Bands 1, 2, ... in this order; an invoice not yet overdue is in band 0.
    std::vector<TBand> Bands;
    // Settlements posted after it do not count (0: all count).
    PackedDate SettlementCutoff{};
    bool CountTourVouchers = true, CountOtherVouchers = true;
    // An invoice overdue past the last band counts in it, else not at all.
    bool PastLastBandInLast = false;
    // Asked for each partner code; false leaves its invoices out.
    std::function<bool(const QByteArray& partner)> IncludePartner;
    // (partner code, band) → open amount.
    std::map<std::pair<QByteArray, int>, double> Result;

    // Adds the open invoices of type sideIndex (1 customer, 2 supplier) of
    // the partners from one code to the other posted up to the reference
    // date: their amount on the account list for the side (0 customer, 1
    // supplier) less their settlements. Days overdue count the due date and
    // the reference date both; an invoice reversed by a storno referring to
    // it, with leaveOutCash one paid in cash, or one outside the bands is
    // left out.
    void Collect(QByteArrayView fromPartner, QByteArrayView toPartner, const PackedDate& reference, bool leaveOutCash,
                 int side, const TAccountList& accounts, int sideIndex);

private:
    int BandOf(int days) const;
    TTopFile& headers_;
    TTopFile& lookups_;
    TTopFile& biztet_;
};

} // namespace vouchers
