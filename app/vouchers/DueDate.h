// The proposed payment due date (fdatum) of a voucher header: from the
// voucher date, the payment mode, the partner's payment term and due-date
// kind, the SYSTEM terms of the payment modes and the year's work calendar.
// The header window shows the result itself.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>

namespace vouchers {

// Partner due-date kinds (fizhattip).
constexpr uint8_t kDueFromFulfilment = 1;  // "Teljesítés": always recomputed
constexpr uint8_t kDueIndividual = 2;      // "Egyedi": nothing proposed for terms

// Updates fdatum, and tdatum for a partner of kind 1. A due date counts as
// open when it is all zero or equals the voucher date. A planning voucher
// (type 14) with an open due date gets the voucher date + 8 days; transfer
// (mode 4) takes the partner's days, cash (mode 3) the voucher date, the
// other modes their SYSTEM "fizhat<n>" days when not 0; work days only with
// "fizhatmod". With "fiztipmod" a due date already filled in stays.
void ComputeDueDate(THeader& header, const schema::UGYFEL_Record& partner, const QByteArray& calendar);

} // namespace vouchers
