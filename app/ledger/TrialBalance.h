// The trial balance with balance sheet and profit-and-loss (list FKV18):
// the turnover of every active account of classes 1 to 4, then 5, then 8
// and 9, under the chart's collector accounts as nested headings with
// their totals, a total per class and per part, and a summary of the
// classes with the balance-sheet and the profit-and-loss totals. Classes 0,
// 6 and 7 are never listed.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <functional>

namespace ledger {

enum TTrialSwitch { ZeroTurnover = 0, WithoutResultClosing, WithoutBalanceClosing };

struct TTrialParams {
    PackedDate from;
    PackedDate to;
    std::array<bool, 3> switches{};
    std::function<bool(int)> includeType;
    QStringList texts;
};

// Whether the innermost open collector (level) must be closed before the
// account: when the account does not lie under it.
bool CollectorEnds(QByteArrayView level, QByteArrayView account);

class TTrialBalance : public listings::TListingWork {
public:
    static constexpr int kMaxLevels = 7;
    explicit TTrialBalance(TTrialParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TTrialParams params_;
};

} // namespace ledger
