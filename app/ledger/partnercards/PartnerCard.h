// The partner account card (list FKV7): for one general-ledger account and a
// range of partners, each partner's vouchers on the account in a period, the
// debit side (key 13) and the credit side (key 14) merged by posting date (a
// day's credit items first), one row per voucher and side with the running
// balance, a total per partner and a grand total over every partner.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace ledger {

// The item keys of a partner's sides: partner, account, posting date.
constexpr int kPartnerDebitKey = 13;
constexpr int kPartnerCreditKey = 14;

// Which partners' blocks are written, besides the threshold.
enum class TBalanceChoice { Any, Zero, Positive, Negative };

struct TPartnerCardParams {
    QByteArray account;     // 8 bytes
    QByteArray fromPartner; // 6 bytes, blank: from the first
    QByteArray toPartner;   // 6 bytes, blank: up to the last
    QString jobMask;        // empty: any
    PackedDate from;
    PackedDate to;
    TBalanceChoice balance = TBalanceChoice::Any;
    double threshold = 0; // a block is written above it (absolute balance)
    bool overdueOnly = false;
    PackedDate today;
    std::function<bool(int)> includeType;
    QStringList texts; // the list text lines
};

// One row of a partner's card; the header's columns are filled when the row
// is written.
struct TPartnerCardRow {
    uint8_t type = 0;
    std::array<char, 8> number{};
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t referencedType = 0;
    std::array<char, 8> referencedNumber{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    bool debit = true;
    double amount = 0; // absolute
    double balance = 0;
    int32_t process = 0;
    std::array<char, 12> voucherKey{}; // type, number, date: the header's key
};

class TPartnerCard : public listings::TListingWork {
public:
    explicit TPartnerCard(TPartnerCardParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

    // Whether a partner's block is written for its balance.
    static bool BlockWritten(const TPartnerCardParams& params, double balance);

private:
    TPartnerCardParams params_;
};

} // namespace ledger
