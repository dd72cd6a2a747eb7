// The sheet of the currency matching (list FKV73): the page head, the
// blocks the matching (app/vouchers/tickoff) hands over, each partner's
// totals by currency and the run's at the end.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/vouchers/tickoff/CurrencyMatch.h"

#include <QString>
#include <QStringList>

namespace ledger {

struct TCurrencyMatchingParams {
    vouchers::tickoff::TCurrencyMatchParams match;
    QString homeCode;              // what labels the home amounts
    QString accountText;           // the account and its name, for the page head
    QString jobText;
    QString periodText;
    QStringList texts;
};

class TCurrencyMatching : public listings::TListingWork {
public:
    explicit TCurrencyMatching(TCurrencyMatchingParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TCurrencyMatchingParams params_;
};

} // namespace ledger
