// Discounts of item rows that the voucher item window asks for: the
// article's discount percent valid on the posting date (ENGEDM), with the
// checks an article entered on a row passes, and the value-tier discounts
// over a whole voucher (ENGTIP kind 512 ladders of the discount entries
// that the item price rules collect).
#pragma once

#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/SZALIT.h"

#include <vector>

class TTopFile;

namespace vouchers {

// A discount entry: partner or discount class (6) and article or group
// code (8, blanks = every article). An entry whose two parts both begin
// with a blank or a zero byte is empty and ends a list.
struct TDiscountEntry {
    char ugyf[6];
    char cikk[8];
};
static_assert(sizeof(TDiscountEntry) == 14);
using TDiscountEntries = std::vector<TDiscountEntry>;

constexpr int kMaxDiscountEntries = 254;
// The ENGTIP kind of value-tier ladders (the bonus-goods rule).
constexpr uint16_t kTierKind = 512;

// Article group code n (1..3) of the article; null for other n.
const char* ArticleGroup(const schema::CTORZS_Record& article, int n);

bool IsEmptyEntry(const TDiscountEntry& entry);
// Adds the entry unless the list holds it already or is full.
void AddDiscountEntry(TDiscountEntries& entries, const TDiscountEntry& entry);

// Row 1 of the ladder (partner, code, kind) into row; false when missing.
bool ReadLadderFirstRow(TTopFile* engtip, const char (&ugyf)[6], const char (&cikk)[8], uint16_t kind,
                        schema::ENGTIP_Record& row);
// From row 1 of a ladder (in row) to the row of the ladder with the
// greatest threshold not above the amount; row is left as it was when the
// amount is below every following threshold.
void PickLadderRow(TTopFile* engtip, schema::ENGTIP_Record& row, double amount);

// The discount percent of the article on the date (4-byte): the first
// ENGEDM record of its code whose validity covers the date; without one the
// largest of those of its groups 1, 2 and 3 (a group without one counts 0).
float GetArticleDiscountPercent(TTopFile* engedm, const schema::CTORZS_Record& article,
                                const uint8_t (&date4)[4]);

// The item window's load of an article entered on a row. article holds the
// code on entry and the record on return (its VAT rate resolved from its
// tariff). Refuses, telling the user with the code, a missing article ("A
// cikk hiányzik a törzsből"), a void one ("Érvénytelen") and one whose
// tariff or statistical number is not found ("Az ITJ/SZTJ/VTSZ hiányzik a
// törzsből"). supplier receives the article's main supplier line, blanks
// and a zero price when it has none; percent the discount on the header's
// posting date.
bool LoadArticleForRow(TTopFile* ctorzs, TTopFile* szalit, TTopFile* vamtar, TTopFile* engedm,
                       const THeader& header, schema::CTORZS_Record& article, schema::SZALIT_Record& supplier,
                       float& percent);

// The value-tier discounts of the voucher's rows 1..count, entry by entry
// up to the first empty one: the rows of an entry (every row with a blank
// code, else the rows of the article or of its cikkcsop group) are worth
// quantity x list price; a worth above the entry's first tier threshold
// takes the percent of the highest tier not above it. Without bruttoeng
// each row's unit price and amount are discounted; with it the rows stay
// and one row of the discount article engkod carries minus the discount.
// A discount row due on a voucher of kMaxItems rows is refused (the user
// is told the row does not fit, with the count) and nothing changes: false.
bool RecalcVoucherRows(TTopFile* engtip, TTopFile* ctorzs, TTopFile* vamtar, TTopFile* mozgas,
                       const THeader& header, const TDiscountEntries& entries, int& count, TItems& items,
                       const TPriceSettings& settings);

// The article has the alapáras code among its three groups: it is sold at
// its own price, untouched by rules and voucher discounts.
bool IsBasePriceArticle(const schema::CTORZS_Record& article, const TPriceSettings& settings);

// The voucher discount of a discount entry on rows 1..count: each row's
// value falls by the percent and, when its quantity is not 0, its unit price
// becomes value / quantity; the rows of base-price articles
// (IsBasePriceArticle) keep theirs. A voucher with a VAT row is refused
// with "Az ÁFA sorok képzéséhez törölni kell a tételekből" and nothing
// changes: false.
bool ApplyVoucherDiscount(TTopFile* ctorzs, float percent, int count, TItems& items, const TPriceSettings& settings);

} // namespace vouchers
