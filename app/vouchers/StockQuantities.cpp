/*
 * Adds up stock, reservations and open delivery notes of an article by walking the files in key
 * order, and derives free, available and committed quantities from these sums. The stock functions
 * share one loop over AKESZL and differ in the warehouses they cover or leave out. Codes are
 * brought to their fixed length first, as keys and comparisons work on raw bytes. Nothing is
 * written, but the reads move the position in the files passed in, so a caller in the middle of
 * its own key-order read has to find its place again.
 */
#include "app/vouchers/StockQuantities.h"

#include "app/vouchers/RecordOps.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace {

namespace op = engine::op;

constexpr int kArticleLength = 8;
constexpr int kWarehouseLength = 6;

// Bits of the partner's kind bytes that the sums test.
constexpr uint8_t kPartnerGroup = 0x02;       // kapcs bit 1
// Together with kPartnerGroup this marks a warehouse group; alone it is a plain warehouse.
constexpr uint8_t kWarehouse = 0x20;          // kapcs bit 5
constexpr uint8_t kStockOfOthers = 0x01;      // kapcs2 bit 0, "Idegen készlet"
constexpr uint8_t kNoReservations = 0x02;     // kapcs2 bit 1, "Foglalásmentes"

using vouchers::ops::FixedCode;
using vouchers::ops::TScopedWhere;

// True for an empty code as well as for one of spaces.
bool StockQuantitiesIsBlank(const QByteArray& code)
{
    return code.trimmed().isEmpty();
}

// Whether the warehouse's partner record has the bit of kapcs2 set; a
// warehouse without a record has none.
bool WarehouseHas(TTopFile& partners, const char (&warehouse)[kWarehouseLength], uint8_t bit)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, warehouse, kWarehouseLength);
    schema::UGYFEL_Record partner{};
    partners.DataLen = sizeof partner;
    return partners.btrv(op::kGetEqual, &partner, 0, key) && (partner.kapcs2 & bit) != 0;
}

// The warehouse's own stock rows (sub-row 0) of the article in key 2
// order, from the warehouse on (every warehouse when it is blank and
// allWarehouses is set); rows of warehouses whose partner record has
// skipBit set are left out.
double SumStockRows(const QByteArray& article, const QByteArray& warehouse, bool allWarehouses,
                    TTopFile& stock, TTopFile* partners, uint8_t skipBit)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.constData(), kArticleLength);
    // The rest of the key stays zero, so the search starts at the lowest sub-row of the warehouse.
    std::memcpy(key + kArticleLength, warehouse.constData(), kWarehouseLength);
    schema::AKESZL_Record row{};
    double total = 0;
    stock.DataLen = sizeof row;
    for (bool found = stock.btrv(op::kGetGreaterOrEqual, &row, 2, key);
         found && std::memcmp(row.cikk, article.constData(), kArticleLength) == 0
         && (allWarehouses || std::memcmp(row.raktar, warehouse.constData(), kWarehouseLength) == 0);
         found = stock.btrv(op::kGetNext, &row, 2, key)) {
        // Only the row with code 0 counts. It already holds the total of the rows by movement
        // code, so adding those would count the same goods twice. The partner is looked up last,
        // and thus not for rows that are left out anyway.
        if (row.kod == 0 && (partners == nullptr || !WarehouseHas(*partners, row.raktar, skipBit)))
            total += row.menny;
        // The engine returns the length of the record read in DataLen, so it is set again before
        // the next read.
        stock.DataLen = sizeof row;
    }
    return total;
}

double SumAllWarehouses(QByteArrayView article, TTopFile& stock, TTopFile* partners, uint8_t skipBit)
{
    // Six spaces serve as the starting warehouse, and the loop then ends only at another article.
    return SumStockRows(FixedCode(article, kArticleLength), QByteArray(kWarehouseLength, ' '), true, stock, partners,
                        skipBit);
}

// Adds the stock of every partner linked to the group through the key
// (4: first link, 5: second link).
double SumGroupMembers(const QByteArray& article, const QByteArray& group, uint8_t keyNumber,
                       TTopFile& stock, TTopFile& partners)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, group.constData(), kWarehouseLength);  // then six zero bytes
    schema::UGYFEL_Record member{};
    double total = 0;
    partners.DataLen = sizeof member;
    for (bool found = partners.btrv(op::kGetGreaterOrEqual, &member, keyNumber, key);
         found && std::memcmp(keyNumber == 4 ? member.gy1 : member.gy2, group.constData(), kWarehouseLength) == 0;
         found = partners.btrv(op::kGetNext, &member, keyNumber, key)) {
        // This call reads the stock file only. A lookup in partners here would move the position
        // that the next kGetNext continues from.
        total += GetWarehouseStock(article, QByteArrayView(member.kod, kWarehouseLength), stock);
        partners.DataLen = sizeof member;
    }
    return total;
}


}  // namespace

double SumArticleStock(QByteArrayView article, TTopFile& stock)
{
    return SumAllWarehouses(article, stock, nullptr, 0);
}

// Leaves out warehouses marked as holding the stock of others; one without a partner record is
// counted.
double SumArticleStockEx(QByteArrayView article, TTopFile& stock, TTopFile& partners)
{
    return SumAllWarehouses(article, stock, &partners, kStockOfOthers);
}

// The test is on the reservation-free bit, not on who owns the stock: warehouses exempt from
// reservations are left out.
double SumArticleStockOwn(QByteArrayView article, TTopFile& stock, TTopFile& partners)
{
    return SumAllWarehouses(article, stock, &partners, kNoReservations);
}

// A blank warehouse does not mean all of them here; it matches only rows whose warehouse code is
// blank.
double GetWarehouseStock(QByteArrayView article, QByteArrayView warehouse, TTopFile& stock)
{
    return SumStockRows(FixedCode(article, kArticleLength), FixedCode(warehouse, kWarehouseLength), false, stock, nullptr, 0);
}

double GetWarehouseGroupStock(QByteArrayView article, QByteArrayView warehouse, TTopFile& stock,
                              TTopFile& partners)
{
    const QByteArray code = FixedCode(warehouse, kWarehouseLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), kWarehouseLength);
    schema::UGYFEL_Record partner{};
    partners.DataLen = sizeof partner;
    // A group needs a valid partner record with both bits set: kapcs 0x22 is a group, 0x20 is not.
    // Anything else, an unknown code included, is summed as a single warehouse.
    const bool group = partners.btrv(op::kGetEqual, &partner, 0, key) && partner.ervenyes != 0
        && (partner.kapcs & (kPartnerGroup | kWarehouse)) == (kPartnerGroup | kWarehouse);
    if (!group)
        return GetWarehouseStock(article, code, stock);
    const QByteArray articleCode = FixedCode(article, kArticleLength);
    // Members are found by their links to the group, one level deep. The group's own rows are not
    // added as such.
    return SumGroupMembers(articleCode, code, 4, stock, partners) + SumGroupMembers(articleCode, code, 5, stock, partners);
}

double SumArticleReservations(QByteArrayView article, TTopFile& reservations, QByteArrayView warehouse)
{
    const QByteArray articleCode = FixedCode(article, kArticleLength);
    const QByteArray warehouseCode = FixedCode(warehouse, kWarehouseLength);
    // Unlike GetWarehouseStock, a blank warehouse here sums the reservations of all warehouses.
    const bool allWarehouses = StockQuantitiesIsBlank(warehouseCode);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, articleCode.constData(), kArticleLength);
    std::memcpy(key + kArticleLength, warehouseCode.constData(), kWarehouseLength);
    schema::FOGLAL_Record row{};
    double total = 0;
    reservations.DataLen = sizeof row;
    for (bool found = reservations.btrv(op::kGetGreaterOrEqual, &row, 5, key);
         found && std::memcmp(row.cikk, articleCode.constData(), kArticleLength) == 0
         && (allWarehouses || std::memcmp(row.raktar, warehouseCode.constData(), kWarehouseLength) == 0);
         found = reservations.btrv(op::kGetNext, &row, 5, key)) {
        total += row.menny;
        reservations.DataLen = sizeof row;
    }
    return total;
}

// With 100 in stock, 20 of it in reservation-free warehouses, and 30 reserved, the result is 70,
// or 50 with reservingOnly. It can fall below zero when more is reserved than is there.
double GetFreeStock(QByteArrayView article, TTopFile& stock, TTopFile& partners, bool reservingOnly,
                    TTopFile& reservations)
{
    const double inStock = reservingOnly ? SumArticleStockOwn(article, stock, partners) : SumArticleStock(article, stock);
    return inStock - SumArticleReservations(article, reservations, QByteArray(kWarehouseLength, ' '));
}

// Expects a filled-in warehouse, since a blank one means all warehouses to the reservations but a
// blank code to the stock.
double GetWarehouseAvailableStock(QByteArrayView article, TTopFile& stock, QByteArrayView warehouse,
                                  TTopFile& reservations)
{
    return GetWarehouseStock(article, warehouse, stock) - SumArticleReservations(article, reservations, warehouse);
}

double GetWarehouseCommittedQuantity(QByteArrayView article, TTopFile& rows, TTopFile& reservations,
                                     QByteArrayView warehouse, TTopFile& headers)
{
    // The limit 0 counts open delivery notes of any date.
    return SumArticleReservations(article, reservations, warehouse)
        + SumOpenDeliveryNoteQuantity(article, rows, headers, 0, warehouse);
}

// The visitor runs while the filter is set and the walk is under way, so it must not read from
// rows or move its position. The reference it gets is to a buffer that the next read overwrites,
// so a row needed later has to be copied.
void ForEachOpenDeliveryNoteRow(QByteArrayView article, TTopFile& rows,
                                const std::function<void(const schema::BIZTET_Record& row)>& visit)
{
    const QByteArray articleCode = FixedCode(article, kArticleLength);
    const QString quotedArticle = vouchers::ops::QuotedFilterCode(articleCode);
    // Valid outgoing delivery notes of qualification 1: not yet invoiced.
    const TScopedWhere where(rows, QStringLiteral("(btip=12) and (stat<>0) and (etip=1) and (ckod=") + quotedArticle
                                       + u')');
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, articleCode.constData(), kArticleLength);
    schema::BIZTET_Record row{};
    rows.DataLen = sizeof row;
    // No article comparison is needed in the loop, because the filter lets through only rows of
    // this article.
    for (bool found = rows.btrv(filtered_op::kGetGreaterOrEqual, &row, 7, key); found;
         found = rows.btrv(op::kGetNextExtended, &row, 7, key)) {
        rows.DataLen = sizeof row;
        visit(row);
    }
}

double SumOpenDeliveryNoteQuantity(QByteArrayView article, TTopFile& rows, TTopFile& headers,
                                   TDateTime limit, QByteArrayView warehouse)
{
    const QByteArray warehouseCode = FixedCode(warehouse, kWarehouseLength);
    // Whole days are compared, so rows dated on the day of the limit still count whatever its
    // time: a limit of 100.75 admits day 100 but not 101.
    const double lastDay = std::floor(limit);
    double total = 0;
    ForEachOpenDeliveryNoteRow(article, rows, [&](const schema::BIZTET_Record& row) {
        if (limit != 0 && std::floor(TPrfStdDates::DatumAtToDate(row.tdatum)) > lastDay)
            return;
        // The warehouse stands in the voucher header, so each row's header is read, but only when
        // a warehouse is asked for. A row whose header is missing or names another warehouse, or
        // none, is not counted.
        if (!StockQuantitiesIsBlank(warehouseCode)) {
            uint8_t headerKey[engine::kMaxKeyLength] = {};
            std::memcpy(headerKey, &row, 12);  // the voucher key leads the row
            schema::BIZFEJ_Record header{};
            headers.DataLen = sizeof header;
            if (!headers.btrv(op::kGetEqual, &header, 0, headerKey)
                || std::memcmp(header.kulso_rakt, warehouseCode.constData(), kWarehouseLength) != 0)
                return;
        }
        total += row.menny;
    });
    return total;
}
