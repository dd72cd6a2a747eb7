/*
 * Sorts one partner's open invoices into intervals of days overdue, and converts the interval
 * bounds between the settings, the stored block and the bands shown. AgeingInvoices walks the
 * partner's vouchers through the walk cursor, while Settled looks up the referring vouchers of
 * each through the separate lookup cursor, so the outer walk keeps its position. The bounds list
 * is the shared contract: its positions give the interval numbers, so the same ascending list has
 * to serve the bands and the ageing of one listing.
 */
#include "app/banking/receivables/rules/AgeingList.h"

#include "app/vouchers/Settlements.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace receivables {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr uint8_t kStorno = 9;
constexpr int kPartnerKey = 2;
constexpr int kReferenceKey = 5;

// PackedDate holds century, year, month and day in that order, so comparing the bytes from the
// front compares the dates.
bool Later(const PackedDate& a, const PackedDate& b) { return std::memcmp(&a, &b, sizeof a) > 0; }

// The settlements referring to the invoice by the cut-off; a referring
// storno settles it whole.
double Settled(const THeader& invoice, double amount, const TAgeingParams& p, TTopFile& lookup, TTopFile& items)
{
    const int side = p.supplier ? 1 : 0;
    const int kind = p.supplier ? 2 : 1;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The invoice's own voucher key fills the front of the zeroed buffer, so the search on the
    // reference key lands on the first voucher referring to it.
    vouchers::VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(key));
    THeader voucher{};
    double settled = 0;
    lookup.DataLen = sizeof voucher;
    for (bool found = lookup.btrv(op::kGetGreaterOrEqual, &voucher, kReferenceKey, key)
             && vouchers::RefersTo(voucher, invoice);
         found;
         found = lookup.btrv(op::kGetNext, &voucher, kReferenceKey, key) && vouchers::RefersTo(voucher, invoice)) {
        // Btrieve hands back the length it read in DataLen; it is restored before the checks below
        // so that a continue also reaches the next read with full room.
        lookup.DataLen = sizeof voucher;
        // A live storno decides before the partner and cut-off tests, so one posted after the
        // cut-off still settles the invoice, and sums gathered so far are dropped.
        if (voucher.btip == kStorno && voucher.stat != 0)
            return amount;
        if (voucher.stat == 0 || std::memcmp(voucher.ugyf, invoice.ugyf, sizeof voucher.ugyf) != 0)
            continue;
        PackedDate posted;
        std::memcpy(&posted, voucher.kdatum, sizeof posted);
        if (p.settlementCutoff.Month != 0 && Later(posted, p.settlementCutoff))
            continue;
        settled += vouchers::SumVoucherAccountAmountByKind(p.accounts, voucher, &items, side, kind);
    }
    return settled;
}

} // namespace

std::vector<int> AgeingBoundsFromSystem(const TSysr& system)
{
    std::vector<int> bounds;
    // At most 10 entries are read however large knum is, and a knum of 0 gives an empty list.
    const int count = std::min(int(system.knum), 10);
    for (int i = 0; i < count; ++i)
        if (system.kintig[size_t(i)] != 0)
            bounds.push_back(system.kintig[size_t(i)]);
    return bounds;
}

std::vector<int> AgeingBoundsOf(const TAgeingBlock& block)
{
    std::vector<int> bounds;
    // Zero entries are skipped rather than ending the list, so bounds after a gap move up.
    for (int i = 0; i < kMaxAgeingBounds; ++i)
        if (block.bounds[i] != 0)
            bounds.push_back(block.bounds[i]);
    return bounds;
}

void StoreAgeingBounds(const std::vector<int>& bounds, TAgeingBlock& block)
{
    // The whole array is cleared first, so a list shorter than the previous one leaves no old
    // bounds behind it.
    std::fill(std::begin(block.bounds), std::end(block.bounds), uint16_t(0));
    for (size_t i = 0; i < bounds.size() && i < size_t(kMaxAgeingBounds); ++i)
        block.bounds[i] = uint16_t(std::clamp(bounds[i], 0, 65535));
}

std::vector<vouchers::TAgeList::TBand> AgeingBands(const std::vector<int>& bounds)
{
    std::vector<vouchers::TAgeList::TBand> bands;
    // Bounds 30, 60, 90 give the bands 1 to 30, 31 to 60 and 61 to 90.
    for (size_t i = 0; i < bounds.size(); ++i)
        bands.push_back({i == 0 ? 1 : bounds[i - 1] + 1, bounds[i]});
    return bands;
}

// With bounds 30, 60, 90, 45 days passes 30, stops at 60 and gives 2, while 120 days gives 3. The
// first match wins, so the bounds must ascend. An empty list gives 0 for overdue days too.
int AgeingInterval(int days, const std::vector<int>& bounds)
{
    if (days <= 0)
        return 0;
    for (size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] >= days)
            return int(i) + 1;
    return int(bounds.size());
}

bool AgeingInvoices(const TAgeingParams& p, const QByteArray& partner, const std::vector<int>& bounds,
                    TOverdueFiles files, const std::function<bool()>& stopped, std::vector<TAgeingItem>& items)
{
    const uint8_t btip = p.supplier ? 2 : 1;
    const int side = p.supplier ? 1 : 0;
    const QByteArray code = partner.leftJustified(6, ' ');
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = btip;
    std::memcpy(key + 1, code.constData(), 6);
    std::memset(key + 7, ' ', 8);
    THeader header{};
    files.walk.DataLen = sizeof header;
    for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &header, kPartnerKey, key);
         more && header.btip == btip && std::memcmp(header.ugyf, code.constData(), 6) == 0;
         more = files.walk.btrv(op::kGetNext, &header, kPartnerKey, key)) {
        files.walk.DataLen = sizeof header;
        if (stopped())
            return false;
        // The voucher date is stored without its century, which is derived from the year byte so
        // that it can be compared with the four-byte listing date.
        const PackedDate voucherDate{uint8_t(TPrfStdDates::CenturyOf(header.bdatum[0])), header.bdatum[0],
                                     header.bdatum[1], header.bdatum[2]};
        const bool tasak = header.tura != 0;
        if (header.stat == 0 || Later(voucherDate, p.date) || (tasak ? !p.tasak : !p.normal)
            || (p.leaveOutCash && header.fizmo == 3))
            continue;
        TAgeingItem item;
        item.amount = vouchers::SumVoucherAccountAmount(p.accounts, header, &files.items, side);
        item.settled = Settled(header, item.amount, p, files.lookup, files.items);
        // Only an exact zero is left out: an overpaid invoice stays in the list with a negative
        // open amount.
        if (item.Open() == 0)
            continue;
        PackedDate due;
        std::memcpy(&due, header.fdatum, sizeof due);
        item.interval = AgeingInterval(TPrfStdDates::DaysBetween(due, p.date), bounds);
        item.header = header;
        items.push_back(item);
    }
    return true;
}

} // namespace receivables
