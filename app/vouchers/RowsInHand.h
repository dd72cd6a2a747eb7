// The rows a save has just written for one voucher, as stored: the effects
// that follow (account balances, stock) take them from here instead of
// reading them back. The saver keeps them only while a save runs and drops
// them when it ends, however it ends. Private to app/vouchers.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <cstring>
#include <vector>

namespace vouchers {

class TRowsInHand {
public:
    void Begin(const THeader& header)
    {
        std::memcpy(voucher_, &header, kVoucherKeyLength);
        rows_.clear();
    }
    void Keep(const TRow& row) { rows_.push_back(row); }
    // The voucher's row of the line (1-based) when it is in hand.
    const TRow* Find(const THeader& header, int line) const
    {
        if (line < 1 || size_t(line) > rows_.size() || std::memcmp(voucher_, &header, kVoucherKeyLength) != 0)
            return nullptr;
        return &rows_[size_t(line - 1)];
    }
    void Drop() { rows_.clear(); }

    // Drops the rows when the save's scope ends.
    class TDropAtEnd {
    public:
        explicit TDropAtEnd(TRowsInHand& rows) : rows_(rows) {}
        ~TDropAtEnd() { rows_.Drop(); }
        TDropAtEnd(const TDropAtEnd&) = delete;
        TDropAtEnd& operator=(const TDropAtEnd&) = delete;

    private:
        TRowsInHand& rows_;
    };

private:
    uint8_t voucher_[kVoucherKeyLength] = {};
    std::vector<TRow> rows_;
};

} // namespace vouchers
