// The ledger vouchers of the asset journal: type 0, numbered "AE" and six
// digits, qualified 248, saved through the voucher saver inside the caller's
// transaction. Posting and disposal both write them.
#pragma once

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>

class TTopFile;
class TTopMan;

namespace assets {

constexpr uint8_t kAssetVoucherEtip = 248;

// "AE000001" for no asset voucher yet, else the highest "AE" number + 1.
// Raises ETranException when the six digits are used up.
QByteArray NextAeNumber(TTopFile* headers);

// A header of the voucher date: type 0, status 2, the dates and the
// partner, the user and the site; the number is made from the headers.
vouchers::THeader AeHeader(TTopFile* headers, const PackedDate& date, const QByteArray& partner,
                           const vouchers::TVoucherSettings& settings);

// The saver of asset vouchers: bound to the manager, no prefix of its own
// for type 0 (the number is the voucher's), no numbering of its own.
class TAeVoucherSaver {
public:
    explicit TAeVoucherSaver(TTopMan& man, const vouchers::TVoucherSettings& settings);
    // Saves a new voucher in the caller's transaction; false when refused.
    bool SaveNew(vouchers::THeader& header, const vouchers::TItems& items, int count);
    bool SaveModified(const vouchers::THeader& stored, int32_t position, vouchers::THeader& header,
                      const vouchers::TItems& items, int count);
    vouchers::TTetelSave& Saver() { return saver_; }

private:
    vouchers::TTetelSave saver_;
};

} // namespace assets
