// One side of one partner on a ledger account, shared by the partner cards:
// the partner's live items of the period on the account (debit side by key
// 13, credit side by key 14) that the voucher type, the job mask and the
// card's own test let through, in posting-date order. An item that fails
// counts nowhere, neither in the rows nor in the sums.
#pragma once

#include "app/ledger/partnercards/PartnerCard.h"
#include "schema/records/BIZTET.h"

#include <cstdint>
#include <functional>

class TTopFile;

namespace ledger {

constexpr int kPartnerLength = 6;
constexpr int kVoucherKeyLength = 12;

class TPartnerSide {
public:
    using TListed = std::function<bool(const schema::BIZTET_Record& item, bool debit)>;
    TPartnerSide(TTopFile& file, bool debit, const TPartnerCardParams& params, TListed listed)
        : file_(file), debit_(debit), p_(params), listed_(std::move(listed))
    {
    }

    // Positions the side at the partner's first listed item.
    void Start(const char* partner);
    // The next listed item into row; has false at the side's end (row then
    // holds whatever was read last).
    void Fetch();
    bool Debit() const { return debit_; }

    bool has = false;
    schema::BIZTET_Record row{};

private:
    bool Listed(const schema::BIZTET_Record& item) const;

    TTopFile& file_;
    bool debit_;
    const TPartnerCardParams& p_;
    TListed listed_;
    char partner_[kPartnerLength] = {};
    uint8_t key_[255] = {};
    bool started_ = false;
};

// Merges a partner's two sides: each step takes the side that comes first (a
// day's credit items before its debit items) and sums the items of one
// voucher that follow each other on it; done gets the voucher's last item
// and the side. False when stop asked to end.
bool MergeSides(TPartnerSide& debit, TPartnerSide& credit, const std::function<bool()>& stop,
                const std::function<void(const schema::BIZTET_Record& item)>& add,
                const std::function<void(const schema::BIZTET_Record& last, bool debitSide)>& done);

} // namespace ledger
