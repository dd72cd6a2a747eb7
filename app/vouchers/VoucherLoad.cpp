#include "app/vouchers/VoucherLoad.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VatRows.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kSplitRowState = 2;
constexpr uint8_t kStornoType = 9;
constexpr uint8_t kLeftOutOfSales = 99;  // header byte 71

// A name whose code is not in its master file is marked; a row that names
// no code (a ledger row has no article) shows a blank name.
template <size_t N>
void NameOfMissing(char (&field)[N], bool codeGiven)
{
    std::memset(field, codeGiven ? '?' : ' ', N);
}

bool VoucherLoadIsBlank(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\0')
            return false;
    return true;
}

void VoucherLoadFillImage(TItemImage& item, const TRow& row, TTopFile* bizdev, bool& hasCurrencyRow,
               TTopFile* ctorzs, TTopFile* mozgas)
{
    item.kod = row.kod;
    schema::MOZGAS_Record movement;
    // Without a movement file the name is treated like a missing one: question marks for a nonzero
    // code, blanks for code 0.
    if (mozgas && ops::ReadEqual(mozgas, 0, &row.kod, sizeof row.kod, movement))
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
    else
        NameOfMissing(item.mozgasNev, row.kod != 0);
    std::memcpy(item.fk1, row.fk1, 8);
    std::memcpy(item.fk2, row.fk2, 8);
    std::memcpy(item.fk3, row.fk3, 8);
    std::memcpy(item.fk4, row.fk4, 8);
    std::memcpy(item.muszam, row.muszam, sizeof item.muszam);
    schema::BIZDEV_Record currency;
    // BIZDEV is looked up by the same 13 bytes that begin the row, so the row itself serves as the
    // key.
    hasCurrencyRow = bizdev && ops::ReadEqual(bizdev, 0, &row, kRowKeyLength, currency);
    // A home amount of 39000 against 100 in foreign currency gives a rate of 390. Without a
    // currency record the rate and the foreign amount are not written here and keep the zero that
    // ClearItems left.
    if (hasCurrencyRow) {
        std::memcpy(item.deviza, currency.dev, 3);
        // A zero foreign amount has no rate.
        item.arfolyam = currency.devertek != 0 ? row.ertek / currency.devertek : 0;
        item.devertek = currency.devertek;
    } else {
        std::memset(item.deviza, ' ', 3);
    }
    std::memcpy(item.ckod, row.ckod, 8);
    schema::CTORZS_Record article;
    if (ops::ReadEqual(ctorzs, 0, row.ckod, 8, article))
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
    else
        NameOfMissing(item.cikkNev, !VoucherLoadIsBlank(row.ckod, sizeof row.ckod));
    item.vjel = row.vjel;
    item.menny = row.menny;
    // The unit price is worked out from the amount: 1000 over a quantity of 4 gives 250, and a
    // zero quantity gives 0 instead of a division by zero.
    item.egysegar = row.menny != 0 ? float(row.ertek / row.menny) : 0;
    std::memcpy(item.me, row.me, 2);
    item.carried156 = row.res143;
    item.afa = row.afa;
    item.ertek = row.ertek;
    std::memcpy(item.szoveg, row.szoveg, sizeof item.szoveg);
    item.tettip = row.tettip;
    item.carried218 = row.res147;
    item.carried219 = row.res181;
    // The image has room for three date bytes, so the first byte of the row's date is passed over.
    std::memcpy(item.tdatum, row.tdatum + 1, 3);
    item.carried231 = row.res186;
    item.carried232 = row.res148;
    item.carried236 = row.res169;
    item.carried240 = row.res187;
}

bool ReadRow(TTopFile* biztet, const THeader& header, int line, TRow& row)
{
    uint8_t key[kRowKeyLength];
    RowKeyOf(header, uint8_t(line), key);
    return ops::ReadEqual(biztet, 0, key, kRowKeyLength, row);
}

// Whether a storno voucher refers to the voucher. A lookup that fails for
// another reason than a missing record counts as one, so that a voucher
// that cannot be tested is left out.
bool HasStorno(TTopFile* headers, const THeader& voucher)
{
    uint8_t reference[kVoucherKeyLength];
    VoucherKeyOf(voucher, reference);
    uint8_t key[255] = {};
    std::memcpy(key, reference, kVoucherKeyLength);
    THeader referring;
    // Several vouchers may carry the same reference, so the walk goes on through index 5 until one
    // is a storno or the reference differs.
    for (bool found = headers->btrv(ops::op::kGetEqual, &referring, 5, key); found;
         found = headers->btrv(ops::op::kGetNext, &referring, 5, key)) {
        if (referring.htip != voucher.btip
            || std::memcmp(referring.hszam, voucher.bszam, sizeof voucher.bszam) != 0
            || std::memcmp(referring.hdatum + 1, voucher.bdatum, 3) != 0)
            return false;
        if (referring.btip == kStornoType)
            return true;
    }
    // Reached only when a read failed: a missing key or the end of the file means that no storno
    // was found.
    return headers->Status != engine::status::kKeyNotFound
        && headers->Status != engine::status::kEndOfFile;
}

double SalesOfType(TTopFile* bizfej, TTopFile* biztet, TTopFile* stornoFile, uint8_t type,
                   const char (&partner)[6])
{
    double sum = 0;
    uint8_t key[255] = {};
    // The search key is the type, the partner and eight blanks; the walk starts at the first entry
    // at or after it.
    key[0] = type;
    std::memcpy(key + 1, partner, 6);
    std::memset(key + 7, ' ', 8);
    THeader voucher;
    // The walk keeps its place on index 2 of bizfej while HasStorno reads through stornoFile. One
    // file object for both would lose that place before the next kGetNext.
    for (bool found = bizfej->btrv(ops::op::kGetGreaterOrEqual, &voucher, 2, key);
         found && voucher.btip == type && std::memcmp(voucher.ugyf, partner, 6) == 0;
         found = bizfej->btrv(ops::op::kGetNext, &voucher, 2, key)) {
        if (voucher.res71 == kLeftOutOfSales || HasStorno(stornoFile, voucher))
            continue;
        // VAT rows stay out of the sum, and a line that cannot be read adds nothing.
        for (int line = 1; line <= voucher.tetdb; ++line) {
            TRow row;
            if (ReadRow(biztet, voucher, line, row) && row.tettip != kVatRowKind)
                sum += row.ertek;
        }
    }
    return sum;
}

} // namespace

bool LoadVoucherImage(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, bool& splitRows,
                      QByteArray& firstJob, TItems& items, bool& currency, int& count,
                      THeader& header, TTopFile* ctorzs, TTopFile* mozgas)
{
    // When the header is missing the caller still gets a count of 0 and cleared items, but
    // splitRows, currency and firstJob keep what they held.
    count = 0;
    ClearItems(items);
    // The key is copied out first because header is both the source of the key and the target of
    // the read.
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    if (!ops::ReadEqual(bizfej, 0, key, kVoucherKeyLength, header))
        return false;
    splitRows = false;
    currency = false;
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadRow(biztet, header, line, row))
            continue;
        ++count;
        if ((header.stat == 1 || header.stat == 3) && row.stat == kSplitRowState)
            splitRows = true;
        if (count == 1)
            firstJob = QByteArray(row.muszam, sizeof row.muszam);
        bool hasCurrencyRow = false;
        VoucherLoadFillImage(items[size_t(count - 1)], row, bizdev, hasCurrencyRow, ctorzs, mozgas);
        currency = currency || hasCurrencyRow;
    }
    return true;
}

bool LoadVoucherImageWithListPrices(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev,
                                    bool& splitRows, QByteArray& firstJob, TItems& items,
                                    bool& currency, int& count, THeader& header, TTopFile* ctorzs,
                                    TTopFile* mozgas, TListPrices& listPrices)
{
    // Cleared before the load, so that a failed one leaves no prices of an earlier voucher.
    listPrices.fill(0);
    if (!LoadVoucherImage(bizfej, biztet, bizdev, splitRows, firstJob, items, currency, count,
                          header, ctorzs, mozgas))
        return false;
    // Beside the item each row became: a missing line takes no place.
    int position = 0;
    // Stopping at count keeps position within the items that the load filled.
    for (int line = 1; line <= header.tetdb && position < count; ++line) {
        TRow row;
        if (ReadRow(biztet, header, line, row))
            listPrices[size_t(position++)] = row.lar;
    }
    return true;
}

double SumPartnerSales(TTopFile* bizfej, TTopFile* biztet, const THeader& header, int year)
{
    TTopMan yearFiles;
    // The year is set before the file is asked for, since it selects which BIZFEJ the storno test
    // reads.
    yearFiles.Year = year;
    TTopFile* stornoFile = yearFiles.Bizfej();
    const uint8_t invoiceType = Sysr().nlofkv ? 3 : 1;
    // The two sums cover different types, 1 or 3 and then 7, so no voucher is counted twice.
    return SalesOfType(bizfej, biztet, stornoFile, invoiceType, header.ugyf)
        + SalesOfType(bizfej, biztet, stornoFile, 7, header.ugyf);
}

} // namespace vouchers
