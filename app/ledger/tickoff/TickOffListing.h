// The sheet of the ticking-off (list FKV72): per partner of the range the
// engine's three passes (the invoices, then the two counter types), and
// for each partner listed its page with its rows, or in item-list mode
// every item of its listed vouchers; the grand total at the end.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace ledger {

struct TTickOffListingParams {
    uint8_t mainType = 1;          // 1 customer invoices, 2 supplier invoices
    QByteArray account;            // 8
    QByteArray job;                // 12, blank: every item
    QByteArray fromPartner;        // 6, blank: from the first
    QByteArray toPartner;          // 6, blank: up to the last
    PackedDate from;
    PackedDate to;
    bool allPartners = false;      // "Nulla egyenleg (partner)"
    float partnerTolerance = 0;
    bool zeroBalance = false;      // "Nulla egyenleg (számla)"
    float invoiceTolerance = 0;
    bool suspenseOnly = false;
    bool withoutInvoice = false;
    bool overdueOnly = false;
    bool itemList = false;
    bool nlofkv = false;
    PackedDate today;
    // What the page head shows beside the partner.
    QString accountText;
    QString jobText;
    QString periodText;
    // The item list's values of the SYSTEM parameters.
    QString itemListAccount;       // tfkv
    int amountDecimals = 0;        // kpkerekit
    QStringList texts;
};

class TTickOffListing : public listings::TListingWork {
public:
    explicit TTickOffListing(TTickOffListingParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TTickOffListingParams params_;
};

} // namespace ledger
