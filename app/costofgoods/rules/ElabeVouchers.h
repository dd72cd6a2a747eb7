// The "EL" vouchers of a cost-of-goods posting being built: type 0, the
// company's own partner, numbered in the "EL" series, dated on the posting
// day, one item per posted row. The caller holds the transaction.
#pragma once

#include "app/costofgoods/rules/ElabeBook.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"

namespace costofgoods {

class TElabeVouchers {
public:
    TElabeVouchers(TTopMan& man, const vouchers::TVoucherSettings& settings, const PackedDate& day);

    // Fills the next item slot; false when the movement code cannot be posted.
    bool Add(const TElabeItem& item);
    int Count() const { return count_; }
    // Saves the voucher being built and empties the slots; ETranException
    // when the save is refused.
    void Save(QStringList& numbers);

private:
    TTopMan& man_;
    PackedDate day_;
    vouchers::TTetelSave saver_;
    vouchers::TItems items_{};
    int count_ = 0;
};

} // namespace costofgoods
