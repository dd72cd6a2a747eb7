// The writes of the price agreements (UGYFEN) and discount rules (ENGTIP).
// There are no record locks: a window keeps the image of the record it
// began to change, and each write re-reads the stored record inside its own
// transaction first, so that another user's change is never overwritten.
// Every failure is shown and leaves the files as they were.
#pragma once

#include "schema/records/ENGTIP.h"
#include "schema/records/UGYFEN.h"

#include <cstdint>
#include <vector>

class TTopFile;

namespace discounts {

enum class TWrite { Written, Changed, Failed };

// A partner's agreement: the insert by key 0; a duplicate partner gives
// "Már rögzítve lett (code)". position becomes the new record's.
bool InsertAgreement(TTopFile& ugyfen, schema::UGYFEN_Record& record, int32_t& position);
// In one transaction: the record at position is re-read and compared with
// image; a record changed or gone gives "Másik felhasználó által módosítva
// lett" (Changed); otherwise record replaces it (a code another agreement
// has: "Már rögzítve lett (code)").
TWrite RewriteAgreement(TTopFile& ugyfen, int32_t position, const schema::UGYFEN_Record& image,
                        schema::UGYFEN_Record& record);

// One row of a rule's ladder, as the ladder dialog edits it.
struct TLadderRow {
    float hatar = 0, engedm = 0, brutto = 0, netto = 0;
};

// The rows of the rule whose first 16 bytes (partner, article, kind) head
// has, in key order; firstPosition, when given, gets the first row's
// position (0 when the rule has no row).
std::vector<schema::ENGTIP_Record> ReadRule(TTopFile& engtip, const schema::ENGTIP_Record& head,
                                            int32_t* firstPosition = nullptr);
// In one transaction: rows 1..n of a new rule from head (partner, article,
// kind, dates, stamp) and the ladder. A rule that exists gives "Már
// rögzítve lett (article - partner)"; nothing is written then. At most
// kMaxLadderRows rows and at least one.
bool InsertRule(TTopFile& engtip, const schema::ENGTIP_Record& head, const std::vector<TLadderRow>& rows);
// In one transaction: the first row at position is compared with image
// (changed or gone: "Másik felhasználó által módosítva lett", Changed), the
// rule's rows are deleted and the ladder's rows inserted from head.
TWrite RewriteRule(TTopFile& engtip, int32_t position, const schema::ENGTIP_Record& image,
                   const schema::ENGTIP_Record& head, const std::vector<TLadderRow>& rows);
// In one transaction: every row of the rule head names.
bool DeleteRule(TTopFile& engtip, const schema::ENGTIP_Record& head);

// The ladder's prices from a discount percent: net from the list price,
// gross from net and the VAT rate rounded to the price decimals, net again
// from the rounded gross.
void PricesFromPercent(TLadderRow& row, double listPrice, double vatRate, int decimals);
// From a net price above 0.1: the percent (4 decimals) and the prices as
// above. With a list price of 0 no percent follows: false, the row stays.
bool PercentFromNet(TLadderRow& row, double net, double listPrice, double vatRate, int decimals);

} // namespace discounts
