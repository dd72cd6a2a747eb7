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
#include <cstring>

class TTopFile;

namespace ledger {

constexpr int kAccountLength = 8;

// The 8-byte account, blank-padded.
QByteArray AccountCode(QByteArrayView text);
// A code into its field of a record or key, cut or blank-padded to the
// width: never reads past a shorter text.
void PutCode(char* field, int width, QByteArrayView code);
// Whether the account's sides are read by keys 3 and 4.
bool ReadsCostKeys(QByteArrayView account, bool costPostingApart);

// An item's posting date as a packed date. Inline, as the comparison: every
// item read passes both.
inline PackedDate PostingDate(const schema::BIZTET_Record& row)
{
    PackedDate date;
    std::memcpy(&date, row.kdatum, sizeof date);
    return date;
}

inline int CompareDates(const PackedDate& a, const PackedDate& b)
{
    return std::memcmp(&a, &b, sizeof a);
}

// One side of an account: the live items (stat above 0) posted from the
// start date up to the to-date whose account's first prefixLength
// characters equal the pattern's, each account of the pattern over the
// whole range. With the whole 8 characters the side holds
// exactly one account, never a longer one that begins with the same
// characters.
class TAccountSide {
public:
    TAccountSide(TTopFile& file, int keyNum, QByteArrayView account, const PackedDate& start, const PackedDate& to,
                 int prefixLength = kAccountLength);

    // The next item of the side; false at its end.
    bool Next(schema::BIZTET_Record& row);

private:
    void SeekAccount(const char* account, const PackedDate& date);

    TTopFile& file_;
    int keyNum_;
    QByteArray account_;
    PackedDate start_;
    PackedDate to_;
    int prefixLength_;
    uint8_t key_[kAccountLength + 3] = {};
    bool started_ = false;
    bool ended_ = false;
};

} // namespace ledger
