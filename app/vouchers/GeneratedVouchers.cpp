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
constexpr uint8_t kCompanion = 254;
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

// The effects of a generated voucher, with sign +1 or -1; a split-off
// voucher moves account balances only.
void TTetelSave::PostGeneratedVoucher(const THeader& generated, int sign)
{
    if (generated.btip == 0 && generated.etip == kSplitOff) {
        PostAccountBalances(generated, sign);
        return;
    }
    if (sign < 0) {
        ReverseStored(generated, false, 0);
        return;
    }
    bool stopped = false;
    ApplyNew(generated, false, 0, stopped);
}

void TTetelSave::RemoveGeneratedVoucher(const THeader& stored)
{
    // A voided one has no effects left to take back.
    if (stored.stat != 0)
        PostGeneratedVoucher(stored, -1);
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(stored, key);
    ops::DeleteByPrefix<TRow>(biztet_, key, kVoucherKeyLength);
    DeleteSideRows(key);
    THeader again;
    if (!ops::ReadEqual(bizfej_, 0, key, kVoucherKeyLength, again))
        ops::AbortWithStatus(bizfej_);
    ops::DeleteCurrent(bizfej_);
}

std::vector<THeader> TTetelSave::GeneratedVouchersOf(const THeader& header)
{
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    std::vector<THeader> generated;
    THeader found;
    uint8_t search[255] = {};
    std::memcpy(search, key, kVoucherKeyLength);
    for (bool more = bizfej_->btrv(ops::op::kGetGreaterOrEqual, &found, kReferenceKey, search);
         more && found.htip == key[0] && std::memcmp(found.hszam, key + 1, 8) == 0
         && std::memcmp(found.hdatum + 1, key + 9, 3) == 0;
         more = bizfej_->btrv(ops::op::kGetNext, &found, kReferenceKey, search))
        if (found.etip == kDerived)
            generated.push_back(found);
    for (const auto [btip, etip] : {std::pair<uint8_t, uint8_t>{0, kSplitOff}, {5, kCompanion}}) {
        THeader sameKey = header;
        sameKey.btip = btip;
        if (header.btip != btip && ops::ReadEqual(bizfej_, 0, &sameKey, kVoucherKeyLength, found) && found.etip == etip)
            generated.push_back(found);
    }
    return generated;
}

void TTetelSave::SetGeneratedVouchersValid(const THeader& header, bool valid)
{
    for (THeader generated : GeneratedVouchersOf(header)) {
        if ((generated.stat != 0) == valid)
            continue;
        if (!valid)
            PostGeneratedVoucher(generated, -1);
        generated.stat = valid ? 2 : 0;
        for (int line = 1; line <= generated.tetdb; ++line) {
            uint8_t rowKey[kRowKeyLength];
            RowKeyOf(generated, uint8_t(line), rowKey);
            TRow row;
            if (!ops::ReadEqual(biztet_, 0, rowKey, kRowKeyLength, row))
                ops::AbortWithStatus(biztet_);
            row.stat = generated.stat;
            ops::Update(biztet_, row);
        }
        THeader stored;
        if (!ops::ReadEqual(bizfej_, 0, &generated, kVoucherKeyLength, stored))
            ops::AbortWithStatus(bizfej_);
        ops::Update(bizfej_, generated);
        if (valid)
            PostGeneratedVoucher(generated, +1);
    }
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
