// The two sides of a general-ledger account in the voucher items: the debit
// side by key 1 (fk1 and the posting date), the credit side by key 2 (fk2);
// for the cost-accounting accounts (beginning with 6 or 7, when the system
// posts them apart) keys 3 and 4 (fk3, fk4). A side walks one account's
// live items of the business year in posting-date order.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

class TTopFile;

namespace ledger {

constexpr int kAccountLength = 8;

// The 8-byte account, blank-padded.
QByteArray AccountCode(QByteArrayView text);
// Whether the account's sides are read by keys 3 and 4.
bool ReadsCostKeys(QByteArrayView account, bool costPostingApart);

// An item's posting date as a packed date.
PackedDate PostingDate(const schema::BIZTET_Record& row);
int CompareDates(const PackedDate& a, const PackedDate& b);

// One side of an account: the items of exactly this account (never of a
// longer account beginning with the same characters), live (stat above 0),
// dated up to the to-date, from the business year's first day on.
class TAccountSide {
public:
    TAccountSide(TTopFile& file, int keyNum, QByteArrayView account, const PackedDate& yearStart,
                 const PackedDate& to);

    // The next item of the side; false at its end.
    bool Next(schema::BIZTET_Record& row);

private:
    TTopFile& file_;
    int keyNum_;
    QByteArray account_;
    PackedDate to_;
    uint8_t key_[kAccountLength + 3] = {};
    bool started_ = false;
    bool ended_ = false;
};

// The debit and the credit turnover of an account between two posting
// dates (both included): a positive amount on its own side, the absolute
// value of a negative one on the other side. Items of voucher types that
// include rejects, and of closing vouchers when asked ("ezaro" result
// closing, "zaras" balance closing), do not count.
struct TTurnover {
    double debit = 0;
    double credit = 0;
};
TTurnover LedgerTurnover(TTopFile& debitFile, TTopFile& creditFile, QByteArrayView account, bool costKeys,
                         const PackedDate& yearStart, const PackedDate& from, const PackedDate& to,
                         const std::function<bool(int)>& includeType, bool withoutResultClosing,
                         bool withoutBalanceClosing);

} // namespace ledger
