// Collective invoicing of reserved customer-order lines (CSSZ3): the ticked
// lines that are reserved in full become customer invoices (type 1) or
// outgoing delivery notes (type 12), one voucher per partner and site in
// order-number order. The reservations of what a saved voucher took are
// consumed, and an order without any reservation left is closed (status
// 4). A partial voucher takes one order's rows of one article.
#pragma once

#include "app/invoicing/collective/InvoiceAssembly.h"
#include "app/vouchers/ReservationList.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/RecordClaim.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

class TDMFkw32;

namespace invoicing {

// A partial voucher holds at most this many rows.
constexpr int kMaxPartialRows = 250;

struct TReservationRunSettings {
    // "Árképzés módja:" "Fizetôközpont": the partner's paying centre's prices.
    bool payingCentrePrices = false;
    // The business year's calendar the due dates count over.
    QByteArray calendar;
};

class TReservationInvoicing {
public:
    TReservationInvoicing(TDMFkw32& data, const TReservationRunSettings& settings);

    // The vouchers of type btip (1 or 12) of the ticked lines; the number
    // of vouchers saved. Lines another workstation invoiced since the list
    // are passed over and named.
    int Run(int btip, const std::vector<vouchers::TReservationLine>& ticked);
    // A voucher of type btip of the line's order, of the line's article up
    // to its reserved quantity; false when nothing was saved (told why).
    bool Partial(int btip, const vouchers::TReservationLine& line);

    TInvoiceAssembly& Assembly() { return assembly_; }

private:
    enum class TClaimed { InFull, Partly, Taken };
    // The line's reservations and order as stored now, read inside the
    // run's transaction: Taken (and named) when another workstation
    // invoiced the line or closed the order since the list showed it, InFull
    // when the order's rows of the article order exactly what is reserved.
    TClaimed Claim(const vouchers::TReservationLine& line);
    double ReservedNow(const QByteArray& order, const QByteArray& article);
    // The voucher of one partner's and site's lines, consumed in its
    // transaction; the number of vouchers saved (0 when rolled back).
    int InvoiceGroup(int btip, const std::vector<vouchers::TReservationLine>& lines);
    // refusal receives what to tell (text, detail) when nothing is made.
    bool PartialInTransaction(int btip, const vouchers::TReservationLine& line, QStringList& refusal);
    // Names the lines passed over, once.
    void TellPassedOver();
    vouchers::THeader VoucherHeader(int btip, const schema::UGYFEL_Record& partner, uint8_t site);
    const schema::UGYFEL_Record& PricingPartner(const schema::UGYFEL_Record& partner);
    // The movement code of the voucher type; 0 when its record is missing.
    uint16_t Movement(int btip);
    // Deletes the order's reservations of the article; with close the order
    // is closed when it holds none any more. Inside the run's transaction.
    void ConsumeReservations(const QByteArray& order, const QByteArray& article, bool close);

    TDMFkw32& data_;
    TReservationRunSettings settings_;
    TInvoiceAssembly assembly_;
    schema::UGYFEL_Record pricing_{};
    TPassedOver passedOver_;
};

} // namespace invoicing
