// The companion voucher of an invoice selling articles of companion kind 3:
// a type 5 voucher (stat 2, etip 254, the invoice's number and date) that
// posts the purchase value and the margin of those rows on the margin
// movement code, saved inside the invoice's transaction.
#include "app/vouchers/CompanionVoucher.h"

#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SPECAR.h"

#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kCompanionArticle = 3;
constexpr uint8_t kCompanion = 254;

// One copy fills the accounts from fk1 onwards, which relies on fk1 to fk4 lying one after another
// in the array's order.
void FillImage(TItemImage& item, uint16_t kod, const TMovementAccounts& accounts, const schema::MUSZAM_Record& job,
               const schema::CTORZS_Record& article, float quantity, double amount)
{
    item.kod = kod;
    std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
    std::memcpy(item.muszam, job.kod, sizeof item.muszam);
    std::memset(item.deviza, ' ', sizeof item.deviza);
    std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
    std::memcpy(item.me, article.mee, sizeof item.me);
    std::memset(item.szoveg, ' ', sizeof item.szoveg);
    item.menny = quantity;
    item.afa = article.afa;
    item.ertek = amount;
    item.tettip = article.afakapcs;
}

} // namespace

double NetOfVat(double gross, double rate)
{
    // The VAT contained in the gross is rounded to a whole unit: 1270 at 27 percent holds 270 and
    // returns 1000, while 100 holds 21.26, rounded to 21, and returns 79. The added 0.001 lifts
    // values just under a half, so 12.4995 becomes 13.
    const double vat = std::round(rate * (gross * 100 / (100 + rate)) / 100 + 0.001);
    return gross - vat;
}

bool TTetelSave::SaveCompanionVoucher(const THeader& header)
{
    THeader companion = header;
    companion.btip = 5;
    companion.stat = 2;
    companion.etip = kCompanion;
    companion.iktszam = 0;
    companion.extazon = 0;
    TItems items;
    ClearItems(items);
    int count = 0;
    TTopFile* specar = man_->Specar();
    // Each matching row yields two images, so the loop stops while a whole pair still fits.
    for (int line = 1; line <= header.tetdb && count + 2 <= kMaxItems; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), key);
        TRow row;
        schema::CTORZS_Record article, linked;
        schema::SPECAR_Record prices;
        // The article's arresalap names the linked article that carries the margin. A row whose
        // article, linked article or price record is missing is left out.
        if (!ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row)
            || !ops::ReadEqual(ctorzs_, 0, row.ckod, 8, article) || article.bevall != kCompanionArticle
            || !ops::ReadEqual(ctorzs_, 0, article.arresalap, 8, linked)
            || !ops::ReadEqual(specar, 0, article.ckod, 8, prices))
            continue;
        schema::MOZGAS_Record movement{};
        movement.kod = Settings.arresalap;
        TMovementAccounts accounts;
        schema::MUSZAM_Record job;
        if (!ResolveMovementAccounts(mozgas_, szamla_, man_->Muszam(), QByteArray(12, ' '), job, 'c', companion.btip,
                                     accounts, movement))
            continue;
        const double purchase = double(row.menny) * double(prices.ar[0]);
        // With 2 pieces at 500 the purchase value is 1000; a row value of 2270 leaves 1270, which
        // at 27 percent gives a margin of 1000. A sale below purchase value posts 0.
        const double margin = row.ertek >= purchase ? NetOfVat(row.ertek - purchase, linked.afa) : 0;
        FillImage(items[size_t(count++)], movement.kod, accounts, job, article, row.menny, purchase);
        // The margin image has quantity 0, so the pieces are carried once, by the purchase image.
        FillImage(items[size_t(count++)], movement.kod, accounts, job, linked, 0, margin);
    }
    // An invoice without such rows needs no companion, which counts as success; false is kept for
    // failed VAT rows or a failed save.
    if (count == 0)
        return true;
    if (!GenerateVatRows(items, mozgas_, ctorzs_, man_->Vamtar(), ugyfel_, companion, count,
                         Settings.vatDecimals ? Settings.vatDecimals(Settings.homedev) : 0, false, Settings))
        return false;
    return SaveGeneratedVoucher(companion, items, count);
}

} // namespace vouchers
