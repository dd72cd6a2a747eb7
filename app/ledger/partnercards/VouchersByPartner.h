// Vouchers by partner (list FKV93): the live vouchers of the ticked types
// posted in a period, collected by posting date (BIZFEJ key 6) and listed
// by partner code, one row per voucher with its value and the partner's
// name, on request its item lines and notes-page texts and a closing row
// per partner, and a grand total. However many vouchers match, all are
// listed.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/ledger/partnercards/PartnerVouchers.h"

namespace ledger {

struct TVouchersByPartnerParams {
    std::array<bool, kVoucherTypes> types{};
    QByteArray job; // 12 bytes, blank: any
    PackedDate from;
    PackedDate to;
    bool itemLines = false;     // "&Részletes adat"
    bool notes = false;         // "&Noteszlap"
    bool partnerTotals = false; // "Öss&zesítés"
    bool movementNames = false; // listamegj: a blank item text shows its movement code's name
    QStringList texts;
};

class TVouchersByPartner : public listings::TListingWork {
public:
    explicit TVouchersByPartner(TVouchersByPartnerParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TVouchersByPartnerParams params_;
};

} // namespace ledger
