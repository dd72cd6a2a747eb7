// The foreign-currency partner account card (list FKV71): the partner card
// over the items that have a currency record only, one row per voucher and
// side with its currency, rate, foreign and home amounts; per partner and
// over the run the foreign totals by currency, in code order.
#pragma once

#include "app/ledger/partnercards/PartnerCard.h"

namespace ledger {

class TCurrencyPartnerCard : public listings::TListingWork {
public:
    explicit TCurrencyPartnerCard(TPartnerCardParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TPartnerCardParams params_;
};

} // namespace ledger
