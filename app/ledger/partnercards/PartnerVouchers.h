// Partner analytics (list FKV91): for each partner of a range and each ticked
// voucher type, the partner's live vouchers posted in the period (by BIZFEJ
// key 2: type, partner, number), one row per voucher with its header data
// and a subtotal of value and count per type, on request with its item
// lines and notes-page texts; a job number keeps the vouchers that have an
// item on exactly that job number. Each partner with vouchers starts a page.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QStringList>

#include <array>

namespace ledger {

constexpr int kVoucherTypes = 15;

struct TPartnerVoucherParams {
    std::array<bool, kVoucherTypes> types{};
    QByteArray fromPartner; // 6 bytes
    QByteArray toPartner;   // 6 bytes, blank: up to the last
    QByteArray job;         // 12 bytes, blank: any
    PackedDate from;
    PackedDate to;
    bool itemLines = false;    // "&Részletes adat"
    bool notes = false;        // "&Noteszlap"
    bool articleNames = false; // "&Cikk megnevezés": item lines by article
    QStringList texts;
};

class TPartnerVouchers : public listings::TListingWork {
public:
    explicit TPartnerVouchers(TPartnerVoucherParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TPartnerVoucherParams params_;
};

} // namespace ledger
