// Removal of the vouchers a save generated from this one (derived vouchers,
// the split-off voucher, the companion voucher) before a re-save. Each is
// reversed on every balance before it goes, so that a re-save never moves
// a balance by itself. Voiding and revalidating a voucher take these and
// its on-line cost voucher with it.
#include "app/vouchers/OnlineCosts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockSwitch.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"

#include <cstring>
#include <vector>

namespace vouchers {
namespace {

constexpr uint8_t kDerived = 252;
constexpr uint8_t kGeneratedVouchersCompanion = 254;
constexpr int kReferenceKey = 5;

bool IsSplitOff(const THeader& header) { return header.btip == 0 && header.etip == kSplitOffEtip; }

} // namespace

// The vouchers that refer to header and were made by its saves: the derived
// ones and its split-off voucher.
std::vector<THeader> TTetelSave::ReferringGeneratedVouchers(const THeader& header)
{
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    std::vector<THeader> found;
    THeader referring;
    uint8_t search[255] = {};
    std::memcpy(search, key, kVoucherKeyLength);
    for (bool more = bizfej_->btrv(ops::op::kGetGreaterOrEqual, &referring, kReferenceKey, search);
         more && referring.htip == key[0] && std::memcmp(referring.hszam, key + 1, 8) == 0
         && std::memcmp(referring.hdatum + 1, key + 9, 3) == 0;
         more = bizfej_->btrv(ops::op::kGetNext, &referring, kReferenceKey, search))
        if (referring.etip == kDerived || IsSplitOff(referring))
            found.push_back(referring);
    return found;
}

void TTetelSave::NumberMovedSplitOff(THeader& splitOff)
{
    TVoucherSettings series = Settings;
    series.autoNumbering = true;
    series.bizazonmod = true;
    series.bizazon[0] = "~       ";
    try {
        AssignNextVoucherNumber(series, bizfej_, splitOff);
    } catch (const EBorvikaException& e) {
        throw ETranException(e.Message());
    }
}

void TTetelSave::MoveSplitOffFrom(const THeader& costHeader)
{
    THeader splitOff;
    if (!ops::ReadEqual(bizfej_, 0, &costHeader, kVoucherKeyLength, splitOff) || !IsSplitOff(splitOff))
        return;
    THeader moved = splitOff;
    NumberMovedSplitOff(moved);
    for (int line = 1; line <= splitOff.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(splitOff, uint8_t(line), key);
        TRow row;
        if (!ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row))
            ops::AbortWithStatus(biztet_);
        std::memcpy(row.bszam, moved.bszam, sizeof row.bszam);
        ops::Update(biztet_, row);
    }
    if (!ops::ReadEqual(bizfej_, 0, &splitOff, kVoucherKeyLength, splitOff))
        ops::AbortWithStatus(bizfej_);
    ops::Update(bizfej_, moved);
}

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
    if (IsSplitOff(generated)) {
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
    std::vector<THeader> generated = ReferringGeneratedVouchers(header);
    for (const auto& [btip, etip] : {std::pair<uint8_t, uint8_t>{5, kGeneratedVouchersCompanion}, {0, kOnlineCost}}) {
        THeader sameKey = header;
        sameKey.btip = btip;
        THeader found;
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
        // A cost voucher posts nothing itself: what it issued is its
        // layers' consumption, which counts only valid rows.
        const bool costs = generated.btip == 0 && generated.etip == kOnlineCost;
        if (!valid && !costs)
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
        if (costs)
            UpdateLayersOfCostVoucher(generated);
        else if (valid)
            PostGeneratedVoucher(generated, +1);
    }
}

void TTetelSave::DeleteGeneratedVouchers(const THeader& header)
{
    for (const THeader& voucher : ReferringGeneratedVouchers(header))
        if (voucher.etip == kDerived || Settings.onchain)
            RemoveGeneratedVoucher(voucher);
}

} // namespace vouchers
