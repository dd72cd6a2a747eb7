// The overdue receivables of a date: the invoices of a side that are open
// and overdue by a number of days within an interval, found pass by pass
// over the intervals of the settings and an open-ended one after them.
#pragma once

#include "app/banking/receivables/rules/OpenItemsFilter.h"

#include <functional>
#include <map>
#include <vector>

class TSysr;
class TTopFile;

namespace receivables {

struct TDayInterval {
    int from = 0, to = 0;
};

constexpr int kOpenEndedLastDay = 65000;

// The settings' intervals (knum of them) and, after them, the open-ended
// one from the day after the last to 65000; the settings are only read.
std::vector<TDayInterval> OverdueIntervals(const TSysr& system);

struct TOverdueParams {
    QString fromPartner, toPartner; // empty: from the first, up to the last
    PackedDate date{};              // the listing date
    bool supplier = false;
    TPaymentChoice payment = TPaymentChoice::Both;
    vouchers::TAccountList accounts{};
};

struct TOverdueItem {
    vouchers::THeader header{};
    int days = 0;
    double amount = 0, settled = 0;
    double Open() const { return amount - settled; }
};

// The files one run reads: two cursors on BIZFEJ and the rows.
struct TOverdueFiles {
    TTopFile& walk;
    TTopFile& lookup;
    TTopFile& items;
};

// One pass over the side's invoices in key-2 order: each invoice that is
// live, dated by the listing date, not reversed by a storno referring to
// it, of the chosen payment mode, open by any amount and overdue by days
// within the interval goes to found. False when stopped asked to stop.
bool OverduePass(const TOverdueParams& params, const TDayInterval& interval, TOverdueFiles files,
                 const std::function<bool()>& stopped, const std::function<void(const TOverdueItem&)>& found);

// The summary's open amounts: partner code, then interval number (1-based).
using TOverdueSummary = std::map<QByteArray, std::map<int, double>>;

} // namespace receivables
