// The sheet of FKV74: a row per partner with its opening balance, debit and
// credit turnover and closing balance on the chosen accounts, and the SUM
// row; the rows counted are kept for the details page.
#pragma once

#include "app/banking/receivables/rules/AccountTurnover.h"
#include "app/frames/listings/TListingForm.h"

namespace receivables {

struct TTurnoverParams {
    QString partner;   // as typed
    bool groupHead = false;
    std::vector<QByteArray> accounts;
    PackedDate from{}, to{};
    bool zeroTurnover = false, zeroBalance = false;
    QString kindText;
};

class TTurnoverListing : public listings::TListingWork {
public:
    TTurnoverListing(TTurnoverParams params, QStringList texts) : params_(std::move(params)), texts_(std::move(texts))
    {
    }
    void Execute(listings::TListingRun& run) override;

    // In voucher order; empty under a group head.
    const std::vector<TTurnoverDetail>& Details() const { return details_; }

private:
    TTurnoverParams params_;
    QStringList texts_;
    std::vector<TTurnoverDetail> details_;
};

} // namespace receivables
