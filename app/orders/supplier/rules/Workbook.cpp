/*
 * Collects the possible suppliers of the articles to order and lays them out as one sheet per
 * supplier. AddCandidates fills Rgyujt, keyed by supplier and article, first from SZALIT with its
 * prices and then from past purchases, which either complete a record already there or add a new
 * one. Candidates reads the table back in key order, and BuildSupplierSheets depends on that order
 * to start a new sheet when the supplier changes. CreateCandidateTable has to run before the table
 * is filled or read.
 */
#include "app/orders/supplier/rules/Workbook.h"

#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "base/memory/TImemFile.h"
#include "base/records/TTopFile.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;
using vouchers::TRow;

TDateTime DateOf(const uint8_t (&date3)[3])
{
    return YmdToDate(Date3{date3[0], date3[1], date3[2]});
}

// A blank supplier currency counts as the home currency and leaves the price as it is; otherwise
// the price is multiplied by the rate, so 10 at a rate of 400 becomes 4000.
float HomePrice(TTopMan& man, const schema::SZALIT_Record& line, const schema::UGYFEL_Record& supplier)
{
    const QByteArray currency(supplier.deviza, 3);
    if (vouchers::IsBlank(supplier.deviza, 3) || currency == Sysr().homedev.toLatin1())
        return line.katalog;
    const uint8_t today[4] = {TPrfStdDates::Today.Century, TPrfStdDates::Today.Year, TPrfStdDates::Today.Month,
                              TPrfStdDates::Today.Day};
    return line.katalog * vouchers::GetCurrencyRate(man.Deviza(), 'v', today, currency, false);
}

// The quantity of the article on the voucher the item's header refers to;
// 0 when there is none.
double ReferencedQuantity(TTopMan& man, const TRow& item)
{
    THeader header{};
    uint8_t key[vouchers::kVoucherKeyLength] = {};
    // An item starts with the same bytes as its header's key, so they can be copied straight from
    // the record.
    std::memcpy(key, &item, sizeof key);
    if (!ops::ReadEqual(man.Bizfej(), 0, key, sizeof key, header))
        return 0;
    THeader referenced{};
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    // hdatum has four bytes and the key takes three, so the leading century byte is skipped.
    std::memcpy(key + 9, header.hdatum + 1, 3);
    if (!ops::ReadEqual(man.Bizfej(), 0, key, sizeof key, referenced))
        return 0;
    // Missing lines are passed over; the first line of the article with a quantity above 0
    // decides, and later ones are not added.
    for (int line = 1; line <= referenced.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength] = {};
        vouchers::RowKeyOf(referenced, uint8_t(line), rowKey);
        TRow row{};
        if (ops::ReadEqual(man.Biztet(), 0, rowKey, sizeof rowKey, row)
            && std::memcmp(row.ckod, item.ckod, 8) == 0 && row.menny > 0)
            return row.menny;
    }
    return 0;
}

} // namespace

void CreateCandidateTable(TImemFile& rgyujt)
{
    rgyujt.Records = 5000;
    rgyujt.RecordLength = sizeof(TCandidateRecord);
    rgyujt.KeyPos = 1;
    // The 6 bytes of supplier and 8 of article at the start of TCandidateRecord; a change of those
    // fields has to be matched here.
    rgyujt.KeyLength = 14;
    rgyujt.Loaded();
}

void AddCandidates(TTopMan& man, const QByteArray& article, double quantity, TImemFile& rgyujt)
{
    if (quantity <= 0)
        return;
    const QByteArray code = ops::FixedCode(article, 8);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::SZALIT_Record line{};
    TTopFile* szalit = man.Szalit();
    for (bool found = szalit->btrv(op::kGetGreaterOrEqual, &line, 0, key);
         found && std::memcmp(line.cikk, code.constData(), 8) == 0; found = szalit->btrv(op::kGetNext, &line, 0, key)) {
        schema::UGYFEL_Record supplier{};
        if (!ops::ReadEqual(man.Ugyfel(), 0, line.szallito, 6, supplier))
            continue;
        TCandidateRecord candidate{};
        std::memcpy(candidate.supplier, line.szallito, 6);
        std::memcpy(candidate.article, code.constData(), 8);
        candidate.price = HomePrice(man, line, supplier);
        candidate.quantity = float(quantity);
        rgyujt.imem(imemInsert, &candidate);
    }
    // The purchases first, since a reference read moves the item file.
    std::vector<TRow> purchases;
    std::memset(key, 0, sizeof key);
    std::memcpy(key, code.constData(), 8);
    TRow item{};
    TTopFile* biztet = man.Biztet();
    for (bool found = biztet->btrv(op::kGetGreaterOrEqual, &item, 7, key);
         found && std::memcmp(item.ckod, code.constData(), 8) == 0; found = biztet->btrv(op::kGetNext, &item, 7, key))
        if (item.btip == 2 || item.btip == 8)
            purchases.push_back(item);
    for (const TRow& purchase : purchases) {
        TCandidateRecord candidate{};
        std::memcpy(candidate.supplier, purchase.ugyf, 6);
        std::memcpy(candidate.article, code.constData(), 8);
        // A hit fills candidate with the stored record, so its price and quantity survive the
        // update. A partner not yet there gets a price of 0.
        const bool known = rgyujt.imem(imemGetEqual, &candidate) == imemOk;
        if (!known)
            candidate.quantity = float(quantity);
        const bool never = candidate.lastDate[0] == 0 && candidate.lastDate[1] == 0 && candidate.lastDate[2] == 0;
        // Purchases may come in any date order; an older one or one of the same date is dropped,
        // so of two on the latest date the first read wins.
        if (!never && DateOf(candidate.lastDate) >= DateOf(purchase.bdatum))
            continue;
        std::memcpy(candidate.lastDate, purchase.bdatum, 3);
        const double bought = purchase.menny != 0 ? purchase.menny : ReferencedQuantity(man, purchase);
        // An item worth 1200 for a quantity of 10 gives 120. When no quantity is found the date
        // set above still moves on, while lastPrice stays as it was.
        if (bought != 0)
            candidate.lastPrice = float(purchase.ertek / bought);
        rgyujt.imem(known ? imemUpdate : imemInsert, &candidate);
    }
}

std::vector<TCandidateRecord> Candidates(TImemFile& rgyujt)
{
    std::vector<TCandidateRecord> candidates;
    TCandidateRecord record{};
    for (uint8_t status = rgyujt.imem(imemGetFirst, &record); status == imemOk;
         status = rgyujt.imem(imemGetNext, &record))
        candidates.push_back(record);
    return candidates;
}

std::vector<TSupplierSheet> BuildSupplierSheets(TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                                                const QString& notToOrder)
{
    std::vector<TSupplierSheet> sheets;
    for (const TCandidateRecord& candidate : candidates) {
        const QByteArray supplier(candidate.supplier, 6);
        // The sheet is opened before the checks below, so a supplier whose candidates all fail
        // them still gets an empty sheet. Candidates have to arrive grouped by supplier, or one
        // supplier would get several sheets.
        if (sheets.empty() || sheets.back().supplier != supplier)
            sheets.push_back({supplier, {}});
        schema::CTORZS_Record article{};
        if (candidate.quantity <= 0 || !ops::ReadEqual(man.Ctorzs(), 0, candidate.article, 8, article))
            continue;
        TBookRow row;
        row.article = QByteArray(candidate.article, 8).trimmed();
        row.name = FromCp1250(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed();
        row.quantity = candidate.quantity;
        row.price = candidate.price;
        row.lastPrice = candidate.lastPrice;
        row.lastDate = DateOf(candidate.lastDate);
        row.mark = notToOrder;
        sheets.back().rows.push_back(row);
    }
    return sheets;
}

} // namespace supplierorders
