// What one incoming row is worth for the cost engine: its own amount, or for
// an incoming delivery note the amount of the invoice or final voucher that
// settled it; plus the corrections booked on that voucher afterwards, the
// shares of the cost vouchers linked to the goods (sorted into cost kinds),
// the supplier's surcharge and the product fee. Also the sales value of an
// outgoing delivery-note row from the invoices made of it.
#include "app/costs/TKltg.h"

#include "app/costs/CostAssignment.h"
#include "app/costs/CostRecords.h"
#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "base/memory/TImemFile.h"
#include "base/memory/TMemTable.h"
#include "base/settings/TParamIni.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/SZALIT.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace costs {

using namespace records;

namespace {

constexpr uint8_t kFinalVoucher = 0;
constexpr uint8_t kIncomingNote = 13;
constexpr uint8_t kGoodsLinkKey = 1;  // BIZKAP: cel, celsor
constexpr uint8_t kCostItemKey = 0;   // BIZKAP: tipus, tetel
constexpr uint8_t kReceiptValueCostLink = 1;
constexpr uint8_t kVatRow = 3;
constexpr uint8_t kSupplierArticleKey = 4;  // SZALIT: cikk, szallito
constexpr int kCostShareKeyLength = 26;

#pragma pack(push, 1)
// A remembered ratio: key names the goods row and the cost item (13 bytes each), code is the cost
// item's article, and ratio is the cost per unit of the basis.
struct TCostShareRecord {
    uint8_t key[kCostShareKeyLength];
    char code[8];
    double ratio;
};
#pragma pack(pop)
static_assert(sizeof(TCostShareRecord) == 42);

bool IsPurchaseInvoice(uint8_t type) { return type == 2 || type == 8; }

// A header begins with its own voucher key, so its first 12 bytes are the key.
void VoucherKeyOf(const schema::BIZFEJ_Record& header, uint8_t (&key)[kVoucherKeyLength])
{
    std::memcpy(key, &header, kVoucherKeyLength);
}

// The first of the voucher's lines 1..tetdb that has the article.
bool LineWithArticle(TTopFile* biztet, const schema::BIZFEJ_Record& header, const char* article,
                     schema::BIZTET_Record& line)
{
    uint8_t key[kRowKeyLength];
    std::memcpy(key, &header, kVoucherKeyLength);
    for (int n = 1; n <= header.tetdb; ++n) {
        key[kVoucherKeyLength] = uint8_t(n);
        if (ReadEqual(biztet, 0, key, kRowKeyLength, line) && Same(line.ckod, article, 8))
            return true;
    }
    return false;
}

void Log(TImemFile* log, const void* voucherKey, double amount)
{
    if (!log)
        return;
    TLogRecord record;
    std::memcpy(record.voucher, voucherKey, kVoucherKeyLength);
    record.amount = amount;
    log->imem(imemInsert, &record);
}

int BucketOf(const char (&kind)[3])
{
    // The position is the bucket number, so the list must hold exactly kBucketOther names.
    static const char* const kinds[] = {"VAM", "ILL", "KLT", "SZK", "POT"};
    for (int n = 0; n < kBucketOther; ++n)
        if (Same(kind, kinds[n], 3))
            return n;
    return kBucketOther;
}

} // namespace

// Works on row in place: the search for the settling voucher rewrites ertek, corrections change
// ertek and menny, and wholeLine replaces menny. A caller that wants a unit cost has to divide by
// row.menny as it stands after the call. Surcharge and fee are added last, whichever branch gave
// the value.
double TKltg::GetItemCost(schema::BIZTET_Record& row, TImemFile* log, bool withCorrections, bool withCostLinks,
                          const schema::CTORZS_Record& article, bool wholeLine)
{
    TTopMan& man = *GetTopMan();
    // Lends the article to NormalizeValued for the length of this call. It is cleared at the end,
    // so a new return in between must clear it too.
    valuedArticle_ = &article;
    // The article's product-fee factor (offset 169); without one there is
    // no fee to look up.
    const double productFee = article.netto == 0
        ? 0
        : ParamIni().CalcProductFee(*man.Ctorzs(), *man.Ugyfel(), TPrfStdDates::DatumAtToDate(row.tdatum),
                                    QByteArray(row.ugyf, 6), QByteArray(row.ckod, 8))
              * row.menny * article.netto;
    double result = row.ertek;
    double surchargeBase = row.ertek;
    if (row.btip == kIncomingNote) {
        schema::BIZTET_Record line{};
        schema::BIZFEJ_Record found{};
        // On success row.ertek already holds the settled amount. On failure the note keeps its own
        // amount, and neither corrections nor linked costs are looked for.
        if (FindFinalVoucherLine(row, line, found)) {
            Log(log, &found, row.ertek);
            result = row.ertek;
            if (found.btip == kFinalVoucher || IsPurchaseInvoice(found.btip)) {
                uint8_t foundKey[kVoucherKeyLength];
                VoucherKeyOf(found, foundKey);
                // Has to come before the result is formed, which reads row.ertek and row.menny
                // again.
                if (withCorrections)
                    AddCorrections(foundKey, row, log);
                if (found.btip == kFinalVoucher) {
                    result = row.ertek;
                    if (line.menny > 0) {
                        const double amount = line.ertek;
                        // A line of 100 for 5000 and a note of 40 give a base of 2000. With 500 of
                        // additions the value is 5500 and the note's part 2200.
                        surchargeBase = wholeLine ? amount : amount / line.menny * row.menny;
                        const double value = amount + (withCostLinks ? CostWithAdditions(line, log) : 0);
                        if (wholeLine) {
                            row.menny = line.menny;
                            result = value;
                            // The whole line is valued at once, so the notes behind the voucher
                            // are recorded as covered by it.
                            RegisterCoveredNotes(found, log);
                        } else {
                            result = value / line.menny * row.menny;
                        }
                    }
                } else if (withCostLinks) {
                    // The note's share of the invoice line: its amount as the
                    // search left it, with the line's additions in the same
                    // proportion (the whole line when it matched by number).
                    const double additions = CostAdditions(line, log);
                    // A note worth 400 on a line of 1000 with 100 of additions comes to 440. A
                    // line worth 0 gets no additions from AllocateCostLinks, so the test merely
                    // avoids dividing by zero.
                    result = row.ertek + (line.ertek != 0 ? additions * row.ertek / line.ertek : additions);
                } else {
                    result = row.ertek;
                }
            }
        }
    } else if (row.btip == kFinalVoucher || IsPurchaseInvoice(row.btip)) {
        schema::BIZFEJ_Record header;
        if (ReadHeader(&row, header)) {
            if (withCorrections)
                AddCorrections(reinterpret_cast<const uint8_t*>(&row), row, log);
            result = row.ertek + (withCostLinks ? CostAdditions(row, log) : 0);
        }
    }
    const double surcharge = SupplierSurcharge(row, surchargeBase);
    result += productFee + surcharge;
    surchargeTotal_ += surcharge;
    feeTotal_ += productFee;
    // Divides by the quantity left after corrections; a row corrected to 0 adds nothing per unit.
    if (row.menny != 0) {
        FeePerUnit += productFee / row.menny;
        SurchargePerUnit += surcharge / row.menny;
    }
    valuedArticle_ = nullptr;
    return result;
}

double TKltg::GetCostFromItem(schema::BIZTET_Record& row, TImemFile* log, bool withCorrections, bool withCostLinks,
                              bool wholeLine)
{
    schema::CTORZS_Record article{};
    ReadArticle(QByteArray(row.ckod, 8), article);
    return GetItemCost(row, log, withCorrections, withCostLinks, article, wholeLine);
}

void TKltg::NormalizeValued(schema::BIZTET_Record& line)
{
    if (valuedArticle_)
        NormalizeItemUnit(line, *valuedArticle_);
}

// Goes from the note to the voucher it refers to, then to the first final voucher referring to
// that same voucher, and there to the article's line. If one of these is missing, the invoice made
// of the note itself is tried. On success note.ertek is normally the note's share of the line
// found.
bool TKltg::FindFinalVoucherLine(schema::BIZTET_Record& note, schema::BIZTET_Record& line,
                                 schema::BIZFEJ_Record& found)
{
    std::memset(&found, ' ', sizeof found);
    schema::BIZFEJ_Record noteHeader;
    if (!ReadHeader(&note, noteHeader))
        return false;
    schema::BIZFEJ_Record referred;
    uint8_t referredKey[kVoucherKeyLength];
    ReferenceOf(noteHeader, referredKey);
    const bool blank = std::all_of(noteHeader.hszam, noteHeader.hszam + 8, [](char c) { return c == ' ' || c == 0; });
    if (blank || !ReadHeader(referredKey, referred))
        return FindInvoiceOfNote(note, noteHeader, line, found);
    const schema::BIZFEJ_Record* finalVoucher = nullptr;
    // Held in a variable because finalVoucher points into it.
    const std::vector<schema::BIZFEJ_Record> referring = ReferringHeaders(GetTopMan()->Bizfej(), referredKey);
    for (const schema::BIZFEJ_Record& header : referring)
        if (header.btip == kFinalVoucher) {
            finalVoucher = &header;
            break;
        }
    if (!finalVoucher || !LineWithArticle(GetTopMan()->Biztet(), *finalVoucher, note.ckod, line))
        return FindInvoiceOfNote(note, noteHeader, line, found);
    found = *finalVoucher;
    // Unless CountAllRows is set, a line without positive quantity is still reported as found, but
    // the note keeps its own amount.
    if (CountAllRows || line.menny > 0) {
        // Units are aligned first, as the share compares two quantities: a note of 40 on a line of
        // 100 for 5000 gets 2000.
        NormalizeValued(line);
        if (line.menny != 0)
            note.ertek = note.menny * line.ertek / line.menny;
    }
    return true;
}

// The first purchase invoice with a nonzero stat that refers to the note decides. If it has no
// line of the article, the answer is false and later invoices are not tried.
bool TKltg::FindInvoiceOfNote(schema::BIZTET_Record& note, const schema::BIZFEJ_Record& noteHeader,
                              schema::BIZTET_Record& line, schema::BIZFEJ_Record& found)
{
    uint8_t noteKey[kVoucherKeyLength];
    VoucherKeyOf(noteHeader, noteKey);
    for (const schema::BIZFEJ_Record& header : ReferringHeaders(GetTopMan()->Bizfej(), noteKey))
        if (IsPurchaseInvoice(header.btip) && header.stat != 0) {
            if (!TakeInvoiceLine(note, header, line))
                return false;
            found = header;
            return true;
        }
    return false;
}

bool TKltg::TakeInvoiceLine(schema::BIZTET_Record& note, const schema::BIZFEJ_Record& invoice,
                            schema::BIZTET_Record& line)
{
    TTopFile* rows = GetTopMan()->Biztet();
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, kVoucherKeyLength);
    key[kVoucherKeyLength] = note.sor;
    // A line with the note's own number and article is taken as its counterpart, with the full
    // amount and no sharing by quantity.
    if (ReadEqual(rows, 0, key, kRowKeyLength, line) && Same(line.ckod, note.ckod, 8)) {
        note.ertek = line.ertek;
        return true;
    }
    // The invoice's first line of the article, compared field to field: the
    // article code never becomes part of a filter text.
    key[kVoucherKeyLength] = 0;
    for (bool on = rows->btrv(op::kGetGreaterOrEqual, &line, 0, key) && Same(&line, &invoice, kVoucherKeyLength); on;
         on = rows->btrv(op::kGetNext, &line, 0, key) && Same(&line, &invoice, kVoucherKeyLength)) {
        if (!Same(line.ckod, note.ckod, 8))
            continue;
        NormalizeValued(line);
        // A note of 6 on a line of 10 for 500 gets 300; without positive line quantity it takes
        // the full amount.
        note.ertek = line.menny > 0 ? line.ertek / line.menny * note.menny : line.ertek;
        return true;
    }
    return false;
}

// Folds each correcting voucher's first line of the article into row. Types 4, 6 and 7 count with
// the sign turned: a row of 10 for 1000 and a type 7 line of 2 for 200 leave 8 for 800, while a
// type 2 line of -1 for -100 leaves 9 for 900.
void TKltg::AddCorrections(const uint8_t* voucherKey, schema::BIZTET_Record& row, TImemFile* log)
{
    for (const schema::BIZFEJ_Record& header : ReferringHeaders(GetTopMan()->Bizfej(), voucherKey)) {
        const uint8_t type = header.btip;
        if (header.etip != 2 || !(type == 2 || type == 4 || type == 6 || type == 7 || type == 8))
            continue;
        schema::BIZTET_Record line;
        if (!LineWithArticle(GetTopMan()->Biztet(), header, row.ckod, line))
            continue;
        if (type == 4 || type == 6 || type == 7) {
            NormalizeValued(line);
            line.menny = -line.menny;
            line.ertek = -line.ertek;
        }
        row.menny += line.menny;
        row.ertek += line.ertek;
        Log(log, &header, line.ertek);
    }
}

// Records each incoming note that refers to the same voucher as the final one, the note being
// valued among them.
void TKltg::RegisterCoveredNotes(const schema::BIZFEJ_Record& finalVoucher, TImemFile* log)
{
    uint8_t referredKey[kVoucherKeyLength];
    ReferenceOf(finalVoucher, referredKey);
    schema::BIZFEJ_Record referred;
    if (!ReadHeader(referredKey, referred))
        return;
    for (const schema::BIZFEJ_Record& header : ReferringHeaders(GetTopMan()->Bizfej(), referredKey)) {
        if (header.btip != kIncomingNote)
            continue;
        uint8_t key[kVoucherKeyLength];
        VoucherKeyOf(header, key);
        // The search gets a copy, so the key inserted and logged is the untouched one. A note
        // already recorded is not inserted twice.
        uint8_t probe[kVoucherKeyLength];
        std::memcpy(probe, key, kVoucherKeyLength);
        if (!coveredNotes_->Execute(mtEqual, probe))
            coveredNotes_->Execute(mtInsert, key);
        // Amount 0, as the value is logged under the final voucher.
        Log(log, key, 0);
    }
}

double TKltg::SupplierSurcharge(const schema::BIZTET_Record& row, double base)
{
    uint8_t key[14];
    std::memcpy(key, row.ckod, 8);
    std::memcpy(key + 8, row.ugyf, 6);
    schema::SZALIT_Record supplier;
    // potlek is a percentage: 5 on a base of 2000 adds 100. No SZALIT record for article and
    // partner means no surcharge.
    return ReadEqual(GetTopMan()->Szalit(), kSupplierArticleKey, key, 14, supplier) ? base * supplier.potlek / 100 : 0;
}

double TKltg::CostAdditions(const schema::BIZTET_Record& row, TImemFile* log)
{
    double buckets[kBucketCount] = {};
    AllocateCostLinks(row, buckets, log);
    double total = 0;
    for (double bucket : buckets)
        total += bucket;
    AdditionsTotal += total;
    return total;
}

// For a final voucher line just the additions come back, because GetItemCost adds the line's
// amount itself.
double TKltg::CostWithAdditions(const schema::BIZTET_Record& row, TImemFile* log)
{
    const double total = CostAdditions(row, log);
    return row.btip == kFinalVoucher ? total : row.ertek + total;
}

void TKltg::AllocateCostLinks(const schema::BIZTET_Record& row, double (&buckets)[kBucketCount], TImemFile* log)
{
    if (row.ertek == 0)
        return;
    // Line number 0 follows the voucher key, so links to the whole voucher come first and are kept
    // beside those to this line.
    uint8_t key[255] = {};
    std::memcpy(key, &row, kVoucherKeyLength);
    // The links are read first: the shares read the same file on key 0.
    std::vector<schema::BIZKAP_Record> links;
    schema::BIZKAP_Record link;
    for (bool on = linkCursor1_->btrv(op::kGetGreaterOrEqual, &link, kGoodsLinkKey, key)
                   && Same(link.cel, &row, kVoucherKeyLength);
         on; on = linkCursor1_->btrv(op::kGetNext, &link, kGoodsLinkKey, key) && Same(link.cel, &row, kVoucherKeyLength))
        if (link.celsor == 0 || link.celsor == row.sor)
            links.push_back(link);
    for (const schema::BIZKAP_Record& counted : links) {
        char code[8];
        const double share = GetCostShare(counted, row, code);
        // code is filled only once the cost item has been read, so it is looked at just for a
        // positive share.
        if (share > 0) {
            TCostArticleRecord rule;
            std::memcpy(rule.code, code, 8);
            // Looked up by code alone; the read fills in kind and sign. A share of 300 whose rule
            // has sign 255 lowers its bucket by 300, and an article without a rule goes to the
            // other bucket.
            if (rules_->imem(imemGetEqual, &rule) == imemOk)
                buckets[BucketOf(rule.kind)] += SignOf(rule) * share;
            else
                buckets[kBucketOther] += share;
        }
        // Logged without the rule's sign, and also when the share is 0.
        Log(log, counted.tetel, share);
    }
}

// Measures goods by what the link asks for: blank is the amount, XXX the normalized quantity, an
// underscore and two characters the quantity converted to that unit. Any other mark, or a missing
// converter, gives 0. The unit change is made on a copy.
double TKltg::BasisOf(const schema::BIZTET_Record& goods, const char (&basis)[3])
{
    if (basis[0] == ' ' && basis[1] == ' ' && basis[2] == ' ')
        return goods.ertek;
    schema::BIZTET_Record row = goods;
    schema::CTORZS_Record article{};
    if (ReadArticle(QByteArray(row.ckod, 8), article))
        NormalizeItemUnit(row, article);
    if (Same(basis, "XXX", 3))
        return row.menny;
    if (basis[0] == '_' && quantityConverter_)
        return quantityConverter_->ConvertQuantity(QByteArray(row.me, 2), QByteArray(basis + 1, 2),
                                                   QByteArray(row.ckod, 8), row.menny);
    return 0;
}

// Spreads a cost item's amount over the goods linked to it in proportion to their basis. A cost of
// 600 over goods of 1000 and 2000 has the ratio 0.2, so the row of 1000 bears 200. Returns 0 when
// the item, its links or a positive total is missing; code may then be unset.
double TKltg::GetCostShare(const schema::BIZKAP_Record& link, const schema::BIZTET_Record& row, char (&code)[8])
{
    TCostShareRecord entry{};
    std::memcpy(entry.key, link.cel, kVoucherKeyLength);
    entry.key[kVoucherKeyLength] = link.celsor;
    std::memcpy(entry.key + kVoucherKeyLength + 1, link.tetel, kRowKeyLength);
    TCostShareRecord cached = entry;
    if (costShareCache_->imem(imemGetEqual, &cached) == imemOk) {
        std::memcpy(code, cached.code, 8);
        return cached.ratio * BasisOf(row, link.alap);
    }
    TTopFile* rows = GetTopMan()->Biztet();
    schema::BIZTET_Record costItem;
    if (!ReadEqual(rows, 0, link.tetel, kRowKeyLength, costItem))
        return 0;
    std::memcpy(code, costItem.ckod, 8);
    const double amount = costItem.ertek;
    // Every goods row the cost item is linked to makes the basis.
    uint8_t key[255] = {};
    key[0] = kReceiptValueCostLink;
    std::memcpy(key + 1, link.tetel, kRowKeyLength);
    std::vector<schema::BIZKAP_Record> links;
    schema::BIZKAP_Record other;
    const auto sameItem = [&] { return other.tipus == kReceiptValueCostLink && Same(other.tetel, link.tetel, kRowKeyLength); };
    for (bool on = linkCursor2_->btrv(op::kGetGreaterOrEqual, &other, kCostItemKey, key) && sameItem(); on;
         on = linkCursor2_->btrv(op::kGetNext, &other, kCostItemKey, key) && sameItem())
        links.push_back(other);
    if (links.empty())
        return 0;
    char basis[3];
    // The first link's basis measures all the goods, since amounts and quantities cannot be summed
    // together.
    std::memcpy(basis, links.front().alap, 3);
    double total = 0;
    for (const schema::BIZKAP_Record& goodsLink : links) {
        uint8_t rowKey[255] = {};
        std::memcpy(rowKey, goodsLink.cel, kVoucherKeyLength);
        schema::BIZTET_Record goods;
        if (goodsLink.celsor == 0) {
            for (bool on = rows->btrv(op::kGetGreaterOrEqual, &goods, 0, rowKey)
                           && Same(&goods, goodsLink.cel, kVoucherKeyLength);
                 on; on = rows->btrv(op::kGetNext, &goods, 0, rowKey) && Same(&goods, goodsLink.cel, kVoucherKeyLength))
                if (goods.tettip != kVatRow)
                    total += BasisOf(goods, basis);
        } else {
            rowKey[kVoucherKeyLength] = goodsLink.celsor;
            if (ReadEqual(rows, 0, rowKey, kRowKeyLength, goods) && goods.stat != 0)
                total += BasisOf(goods, basis);
        }
    }
    // Nothing to divide by; this outcome is not cached and is worked out anew next time.
    if (total <= 0)
        return 0;
    entry.ratio = amount / total;
    std::memcpy(entry.code, code, 8);
    costShareCache_->imem(imemInsert, &entry);  // a full cache takes no more
    return entry.ratio * BasisOf(row, basis);
}

// Adds up the article's lines on the type 1 and 7 invoices that refer to the note, so lines of 300
// and 200 give 500, even on one invoice. Without a positive sum, or without a header, the row's
// own amount stands.
double TKltg::GetInvoicedValue(schema::BIZTET_Record& row, bool /*withCorrections*/)
{
    schema::BIZFEJ_Record header;
    if (!ReadHeader(&row, header))
        return row.ertek;
    double sum = 0;
    for (const schema::BIZFEJ_Record& invoice : ReferringHeadersOf(&row)) {
        if (invoice.stat == 0 || (invoice.btip != 1 && invoice.btip != 7))
            continue;
        uint8_t key[kRowKeyLength];
        std::memcpy(key, &invoice, kVoucherKeyLength);
        for (int n = 1; n <= invoice.tetdb; ++n) {
            key[kVoucherKeyLength] = uint8_t(n);
            schema::BIZTET_Record line;
            if (ReadEqual(GetTopMan()->Biztet(), 0, key, kRowKeyLength, line) && Same(line.ckod, row.ckod, 8))
                sum += line.ertek;
        }
    }
    return sum > 0 ? sum : row.ertek;
}

double TKltg::GetFieldValue(const QByteArray& article, bool evaluate, const QByteArray& fieldCode)
{
    return fieldValue_ ? (*fieldValue_)(article, evaluate, fieldCode) : 0;
}

} // namespace costs
