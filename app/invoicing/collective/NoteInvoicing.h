// Collective invoicing from outgoing delivery notes (CSSZ2): the chosen
// notes are grouped by invoice partner (the note partner's paying centre
// when it has one), site and external warehouse; each group becomes one
// customer invoice of the notes' rows, summarised as chosen, and its notes
// are flagged as invoiced. A group's invoice and its flags are written in
// one transaction: a group that fails leaves everything of it as it was,
// the groups before it stay saved.
//
// Also the filters of the window's list: the period of the notes and the
// views of the voucher list (CSSZ2A).
#pragma once

#include "app/invoicing/collective/InvoiceAssembly.h"
#include "base/records/RecordClaim.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TDMFkw32;

namespace invoicing {

// The mark a delivery note's header flag byte (fejjel) carries once it is
// invoiced from the notes.
constexpr uint8_t kNoteInvoicedBit = 0x08;

// "Tétel összesítés:", in the order of its choices.
enum class TNoteSummary { ByVat, ByArticle, OneAmount, None };
// "Árképzés módja:": whose prices the rows take.
enum class TNotePricing { PayingCentre, NotePartner };

struct TNoteRunSettings {
    TNoteSummary summary = TNoteSummary::ByVat;
    // "Telephelyre bontás:" "igen": one invoice per site of a partner.
    bool splitBySite = false;
    TNotePricing pricing = TNotePricing::PayingCentre;
    // The chosen "Megjegyzés:" text, before the note numbers.
    QString note;
    bool exportInvoice = false;
    // The invoice currency ("Deviza beállítások") and its rate; none when
    // empty or the home currency.
    QByteArray currency;
    double rate = 0;
    // The business year's calendar the due dates count over.
    QByteArray calendar;
};

// The notes of the period: by fulfilment date, or by posting date.
QString NotePeriodFilter(bool byPostingDate, const PackedDate& from, const PackedDate& to);

// The "Nézet" views of the voucher list, in the menu's order.
enum class TVoucherView { All, CustomerInvoices, SupplierInvoices, CashInvoices, DeliveryNotes, Reservations, Advance };
QString VoucherViewFilter(TVoucherView view, bool validOnly);
// The base filter narrowed to the vouchers of the site letter when siteOnly
// and the letter is set.
QString SiteFilter(const QString& base, bool siteOnly, const QByteArray& site);

// Whether the list shows the header: notes invoiced from the notes never;
// printed ones (status 3, 6, 13, 16) not when notPrintedOnly; a warehouse
// partner's only when it keeps foreign stock.
bool ListsVoucher(const vouchers::THeader& header, const schema::UGYFEL_Record* partner, bool notPrintedOnly);

// One chosen note: the key it is grouped by, its header's position and the
// header as the run found it.
struct TNoteEntry {
    QByteArray partner;    // invoice partner (6)
    uint8_t site = 0;
    QByteArray warehouse;  // external warehouse (6)
    int32_t position = 0;
    vouchers::THeader listed{};
};

class TNoteInvoicing {
public:
    TNoteInvoicing(TDMFkw32& data, const TNoteRunSettings& settings);

    // The chosen notes still uninvoiced, by their header positions, grouped
    // in key order; the others are passed over.
    std::vector<TNoteEntry> Entries(const std::vector<int32_t>& positions);
    // Two notes of one invoice partner from different warehouses: with
    // "szállkészl" refused, otherwise asked. False ends the run.
    bool WarehousesAgree(const std::vector<TNoteEntry>& entries);
    // Makes and flags every group; false when the warehouse check ended the
    // run. A failing group raises after its transaction was rolled back.
    // Notes another workstation invoiced since the list are passed over and
    // named.
    bool Run(const std::vector<int32_t>& positions);

    TInvoiceAssembly& Assembly() { return assembly_; }

private:
    // One group's invoice and flags, in their own transaction; a group that
    // makes no invoice is rolled back.
    void InvoiceGroup(const std::vector<TNoteEntry>& entries, size_t first, size_t end);
    void AddNoteRows(const vouchers::THeader& note);
    // Merges the row just added into an earlier one as the summary asks.
    void Summarise();
    void FlagInvoiced(const vouchers::THeader& note);
    // Names the notes passed over, once.
    void TellPassedOver();
    vouchers::THeader InvoiceHeader(vouchers::THeader header, const PackedDate& fulfilment);
    // The paying centre of the partner when it has one that exists.
    bool PayingCentre(const schema::UGYFEL_Record& partner, schema::UGYFEL_Record& centre);

    TDMFkw32& data_;
    TNoteRunSettings settings_;
    TInvoiceAssembly assembly_;
    TPassedOver passedOver_;
};

} // namespace invoicing
