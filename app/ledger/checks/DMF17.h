// The re-posting of saved voucher items (FKV17's files): a posting set
// replaced by another, single account positions corrected, or a code's
// current accounts given again to its items. A run scans BIZTET in physical
// order into a plan of the items it changes, then rewrites them voucher by
// voucher, each voucher in one transaction: every item is read again and
// compared with its scanned image (one another workstation changed meanwhile
// is skipped and counted), the OnLine balances of a live voucher are
// reversed before and posted again after its items change, so that they
// follow the accounts, and with the change log on the voucher's change is
// logged. A voucher whose write fails is rolled back whole.
#pragma once

#include "app/vouchers/VoucherSettings.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TTopMan;

namespace vouchers {
class TTetelSave;
}

namespace ledger::checks {

// Four accounts, fk1 to fk4, each 8 bytes blank-padded.
using TAccountSet = std::array<QByteArray, 4>;

struct TPlannedItem {
    int32_t position = 0;
    schema::BIZTET_Record scanned{};
    schema::BIZTET_Record changed{};
};

struct TRepostPlan {
    std::vector<TPlannedItem> items;
};

struct TRepostOutcome {
    int changed = 0;
    // Changed by another workstation after the scan: left as stored.
    int skipped = 0;
    // Vouchers whose write failed and was rolled back; the first one's message.
    int failedVouchers = 0;
    QString failure;
};

class TDMF17 {
public:
    explicit TDMF17(TTopMan& man, const vouchers::TVoucherSettings& settings = vouchers::TVoucherSettings::Current());

    // Empty when the account may be posted to (a blank one may); else the
    // message with the account: missing from the chart, or a collector.
    QString AccountFault(const QByteArray& account);

    // The items posted with exactly the old set get the new set and the
    // code that posts it (key 1 of MOZGAS), or the forward-row code when
    // none does. Null with the first new account's fault.
    std::optional<TRepostPlan> PlanPostingSet(const TAccountSet& oldSet, const TAccountSet& newSet, QString& fault);
    // For each ticked position, an item whose account there is the old one
    // gets the new one; only the items that change are planned.
    std::optional<TRepostPlan> PlanOneSided(const TAccountSet& oldSet, const TAccountSet& newSet,
                                           const std::array<bool, 4>& ticked, QString& fault);
    // The code's items get its current accounts. Null without a fault for a
    // missing or invalid code, with the fault of one of its accounts.
    std::optional<TRepostPlan> PlanCode(uint16_t code, QString& fault);
    // The code's accounts when it exists and is valid.
    std::optional<TAccountSet> CodeAccounts(uint16_t code);

    TRepostOutcome Apply(const TRepostPlan& plan);

    // The scan's and the rewrite's progress: done of count.
    std::function<void(int done, int count)> OnProgress;

private:
    // Every item the change gives another image; the change returns false
    // for an item it leaves alone.
    TRepostPlan Scan(const std::function<bool(schema::BIZTET_Record&)>& change);
    std::optional<QString> SetFault(const TAccountSet& set);
    bool ApplyVoucher(vouchers::TTetelSave& saver, const std::vector<const TPlannedItem*>& items,
                      TRepostOutcome& outcome);

    TTopMan& man_;
    vouchers::TVoucherSettings settings_;
};

} // namespace ledger::checks
