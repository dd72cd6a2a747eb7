// The ageing of open invoices over day intervals the user edits: the
// intervals' bounds (each the last day of its interval), where they come
// from and are kept, and the invoices of one partner for the analytic sheet.
#pragma once

#include "app/banking/receivables/rules/OverdueReceivables.h"
#include "app/vouchers/PartnerBalances.h"

#include <cstdint>
#include <vector>

namespace receivables {

constexpr int kMaxAgeingBounds = 99;

// The window's registry value: its place and the bounds, 0 after the last.
struct TAgeingBlock {
    int32_t top = 0, left = 0;
    uint16_t bounds[100] = {};
};
static_assert(sizeof(TAgeingBlock) == 208);

// The last days of the settings' overdue intervals, those that are not 0.
std::vector<int> AgeingBoundsFromSystem(const TSysr& system);
std::vector<int> AgeingBoundsOf(const TAgeingBlock& block);
void StoreAgeingBounds(const std::vector<int>& bounds, TAgeingBlock& block);

// Interval 1 is 1 to bound 1, interval i bound i-1 + 1 to bound i.
std::vector<vouchers::TAgeList::TBand> AgeingBands(const std::vector<int>& bounds);

// 0 for days of 0 or fewer; else the first interval whose bound is at or
// above them, the last one for days past every bound.
int AgeingInterval(int days, const std::vector<int>& bounds);

struct TAgeingParams {
    PackedDate date{};             // the listing date
    PackedDate settlementCutoff{}; // settlements posted after it do not count; month 0: none
    bool leaveOutCash = false;     // "Készpénz figyelése:"
    bool supplier = false;
    bool normal = true, tasak = true; // the circles: a tour voucher is in "Tasak"
    vouchers::TAccountList accounts{};
};

struct TAgeingItem {
    int interval = 0;
    vouchers::THeader header{};
    double amount = 0, settled = 0;
    double Open() const { return amount - settled; }
};

// The partner's invoices of the side that are live, dated by the listing
// date, of a chosen circle, not reversed by a storno referring to them and
// open by any amount, each with its interval. False when asked to stop.
bool AgeingInvoices(const TAgeingParams& params, const QByteArray& partner, const std::vector<int>& bounds,
                    TOverdueFiles files, const std::function<bool()>& stopped, std::vector<TAgeingItem>& items);

} // namespace receivables
