// Removal of the vouchers a save generated from this one (derived vouchers,
// the split-off voucher, the companion voucher) before a re-save. Each is
// reversed on every balance before it goes, so that a re-save never moves
// a balance by itself.
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockSwitch.h"
#include "app/vouchers/TTetelSave.h"

#include <vector>

namespace vouchers {
namespace {

constexpr uint8_t kDerived = 252;
constexpr uint8_t kSplitOff = 255;
constexpr int kReferenceKey = 5;

} // namespace

void TTetelSave::ReverseStored(const THeader& stored, bool storno, int stornoKind)
{
    TMinusStockOff minusStockOff(*this);
    PostAccountBalances(stored, -1);
    bool stopped = false;
    if (!ApplyStockEffect(stored, -1, storno, stopped))
        throw ETranException(QString());
    if (KeepsPartnerTurnover(stored.btip) && PartnerKeepsTurnover(stored.ugyf)
        && !PostPartnerBalance(stored, -1, stornoKind))
        throw ETranException(QString());
}

void TTetelSave::RemoveGeneratedVoucher(const THeader& stored)
{
    // A split-off voucher moved account balances only.
    if (stored.btip == 0 && stored.etip == kSplitOff)
        PostAccountBalances(stored, -1);
    else
        ReverseStored(stored, false, 0);
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(stored, key);
    ops::DeleteByPrefix<TRow>(biztet_, key, kVoucherKeyLength);
    DeleteSideRows(key);
    THeader again;
    if (!ops::ReadEqual(bizfej_, 0, key, kVoucherKeyLength, again))
        ops::AbortWithStatus(bizfej_);
    ops::DeleteCurrent(bizfej_);
}

void TTetelSave::DeleteGeneratedVouchers(const THeader& header)
{
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    std::vector<THeader> derived;
    THeader found;
    uint8_t search[255] = {};
    std::memcpy(search, key, kVoucherKeyLength);
    for (bool more = bizfej_->btrv(ops::op::kGetGreaterOrEqual, &found, kReferenceKey, search);
         more && found.htip == key[0] && std::memcmp(found.hszam, key + 1, 8) == 0
         && std::memcmp(found.hdatum + 1, key + 9, 3) == 0;
         more = bizfej_->btrv(ops::op::kGetNext, &found, kReferenceKey, search)) {
        if (found.etip == kDerived)
            derived.push_back(found);
    }
    for (const THeader& voucher : derived)
        RemoveGeneratedVoucher(voucher);
    if (!Settings.onchain)
        return;
    THeader splitOff = header;
    splitOff.btip = 0;
    if (ops::ReadEqual(bizfej_, 0, &splitOff, kVoucherKeyLength, found) && found.etip == kSplitOff)
        RemoveGeneratedVoucher(found);
}

} // namespace vouchers
