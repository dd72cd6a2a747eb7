// Freight summaries: collectors of kind 7 that group the outgoing delivery
// notes (type 12) of one transport through the header field fuvarossz. The
// freight summary dialog shows the notes of a date range through
// FreightNotes and saves a summary with its notes' links in one
// transaction; the transport window of the orders uses the delivery address
// and the item lines for its own lists.
#pragma once

#include "app/collectors/summaries/rules/CollectorCash.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/UGYFEL.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTopMan;

namespace collectors {

constexpr uint8_t kFreightSummaryKind = 7;
constexpr uint8_t kDeliveryNote = 12;

// The next collector code: the last code of BIZGYU plus 1, 1 for an empty
// file.
int32_t NextBizgyuCode(TTopMan& man);

// What the dialog edits of a summary.
struct TFreightSummary {
    QString Name;    // 40 characters
    QString Driver;  // partner code
    QString Plate;   // 30 characters
};

// The summary of the code; raises "Nem található tasak [code]" when it is
// missing.
TFreightSummary LoadFreightSummary(TTopMan& man, int32_t code);

// In one transaction: a new summary under the next code, and every ticked
// note still found linked to it. The new code; raises the insert or update
// error and leaves the store as it was on any failure.
int32_t SaveNewFreightSummary(TTopMan& man, const TFreightSummary& summary, const std::vector<TVoucherKey>& ticked);
// In one transaction: every note of the summary unlinked, the summary
// rewritten under its code (keeping its extension record), the ticked
// notes linked. Raises "Nem található fuvar (code)" for a missing summary,
// the update error for a refused write; the store is left as it was then.
void SaveChangedFreightSummary(TTopMan& man, int32_t code, const TFreightSummary& summary,
                               const std::vector<TVoucherKey>& ticked);

// The partners whose notes the list shows ("&Szállító/Vevők", "R&aktárak",
// "&Idegenraktárak").
enum class TNotePartners { Trading = 0, Warehouses = 1, ForeignWarehouses = 2 };

struct TNoteFilter {
    TNotePartners Partners = TNotePartners::Trading;
    bool OnSummaries = false;  // "F&uvarlevélen kiszállítva": notes on a summary too
    PackedDate From;           // fulfilment dates
    PackedDate To;
    QString Partner;           // empty: every partner
};

// One listed delivery note.
struct TFreightNote {
    TVoucherKey Key{};
    int ColourClass = 0;  // 0 none, 1 supplier/customer, 2 warehouse, 3 foreign warehouse
    int32_t SummaryCode = 0;  // 0: on no summary
    QString Caption;          // "12-number-yy.mm.dd"
    QString PartnerCode, PartnerName, PartnerAddress, DeliveryAddress;
};

// The delivery notes of the fulfilment dates (BIZFEJ key 3), whatever their
// status, whose partner is a supplier/customer and passes the filter.
// A missing partner raises the table manager's message.
std::vector<TFreightNote> FreightNotes(TTopMan& man, const TNoteFilter& filter);

// The delivery address of a note: with a site number above 0 the partner's
// site ("n. city, street", or "city, street" for a site record numbered 0);
// otherwise, or for a missing site, the partner's own address.
QString DeliveryAddressText(TTopMan& man, int siteNumber, const schema::UGYFEL_Record& partner);

// One item row of a voucher as the item lists show it.
struct TItemLine {
    QString Article, Name, Quantity, Unit;
};
// The item rows of the voucher, the quantity with the SYSTEM decimals
// kpmenytiz; a missing article raises "Nem található cikk (code)".
std::vector<TItemLine> VoucherItemLines(TTopMan& man, const TVoucherKey& voucher);

} // namespace collectors
