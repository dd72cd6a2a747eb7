// TLocation: the box-stock table (what the boxes hold) and the pending
// items (voucher rows whose quantities are not yet on the boxes).
#include "app/stock/TLocation.h"

#include "app/stock/LocationSupport.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/LOKCIK.h"

#include <algorithm>
#include <cstring>

namespace stock {

namespace op = engine::op;

// Works out what the boxes hold per article, warehouse and box, first from the box contents and
// then from pending voucher rows. BuildBoxStock empties and refills boxStock_; AddPendingItems
// rebuilds pending_ and adds its sums on top, so it has to run after the build, and running it
// twice without a new build would count the same vouchers twice. The two Take methods hand out
// stock by raising a row's taken while its quantity stays, so a later taker sees just the rest.
// PendingQuantity reads pending_ alone.
void TLocation::BuildBoxStock()
{
    boxStock_.clear();
    uint8_t boxKey[255] = {};
    schema::LOKBOX_Record box{};
    for (bool more = Boxes()->btrv(op::kGetFirst, &box, 0, boxKey); more;
         more = Boxes()->btrv(op::kGetNext, &box, 0, boxKey)) {
        uint8_t key[255] = {};
        std::memcpy(key, &box.kod, 4);
        schema::LOKCIK_Record content{};
        // The key is the box id followed by zeros, so the seek lands on the box's first content
        // row, and the loop stops at the first row of another box.
        for (bool in = man_.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 0, key); in && content.box == box.kod;
             in = man_.Lokcik()->btrv(op::kGetNext, &content, 0, key)) {
            schema::CTORZS_Record article{};
            man_.FindCtorzs(Trimmed(content.ckod, 8), &article);
            if (article.charge != 0)
                continue;
            TBoxStockRow& row = boxStock_[{QByteArray(content.ckod, 8), QByteArray(box.raktar, 6), box.kod}];
            // The subscript above creates a missing row with an empty code. Once filled, the code
            // is 12 bytes long even if blank, so this runs once per row, and further contents of
            // the same article just add up: 3 and 5 give 8.
            if (row.boxCode.isEmpty()) {
                row.boxCode = QByteArray(box.azon, 12);
                row.boxName = QByteArray(box.nev, 40);
            }
            row.quantity += content.menny;
        }
    }
}

void TLocation::AddPendingItems()
{
    pending_.clear();
    TTopFile* items = man_.Biztet();
    struct TFilterGuard {
        TTopFile* file;
        // Resets the condition on every way out, exceptions included, because the file object
        // belongs to the table manager and would carry the filter to its next user.
        ~TFilterGuard() { file->SetWhere(QString()); }
    } guard{items};
    items->SetWhere(QStringLiteral("(stat>0) and (etip=1)"));
    uint8_t key[255] = {};
    schema::BIZTET_Record item{};
    for (bool more = items->btrv(filtered_op::kGetFirst, &item, 7, key); more;
         more = items->btrv(op::kGetNextExtended, &item, 7, key)) {
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, item.ckod, 8);
        if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey) || article.charge != 0)
            continue;
        schema::BIZFEJ_Record header{};
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, &item, 12);
        schema::MOZGAS_Record movement{};
        uint8_t movementKey[255] = {};
        std::memcpy(movementKey, &item.kod, 2);
        if (!man_.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey)
            || !man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, movementKey))
            continue;
        // The sum moves against the sign of q: with kjel 1, keszlet -1 and menny 5, q is -5 and
        // the pending sum rises by 5. A zero factor skips the row, so it creates no entry.
        const double q = double(article.kjel) * double(movement.keszlet) * double(item.menny);
        if (q == 0)
            continue;
        pending_[{QByteArray(item.ckod, 8), QByteArray(header.kulso_rakt, 6), item.lokazon}] -= q;
    }
    for (const auto& [rowKey, quantity] : pending_) {
        const auto& [article, warehouse, box] = rowKey;
        // Other warehouses stay in pending_, where PendingQuantity still finds them, but do not
        // reach the box stock.
        if (!IsLocationWarehouseCode(warehouse))
            continue;
        // With a box, the quantity is booked under the warehouse of the box record, not the one of
        // the voucher header. Without one, it goes to box 0 of the partner's raktar.
        if (box != 0) {
            schema::LOKBOX_Record record{};
            man_.FindLokbox(box, &record);
            AddToBoxStock(QByteArray(record.raktar, 6), article, box, quantity);
        } else {
            schema::UGYFEL_Record partner{};
            FindPartner(warehouse, partner);
            AddToBoxStock(QByteArray(partner.raktar, 6), article, 0, quantity);
        }
    }
}

void TLocation::AddToBoxStock(const QByteArray& warehouse, const QByteArray& article, int32_t box, double quantity)
{
    // The key must have the same widths as the keys made in BuildBoxStock, or the find would miss
    // the existing row and a second one would arise.
    const TBoxStockKey key{Padded(article, 8), Padded(warehouse, 6), box};
    auto row = boxStock_.find(key);
    if (row == boxStock_.end()) {
        TBoxStockRow fresh{QByteArray(12, ' '), QByteArray(40, ' '), 0, 0};
        schema::LOKBOX_Record record{};
        uint8_t boxKey[255] = {};
        std::memcpy(boxKey, &box, 4);
        if (Boxes()->btrv(op::kGetEqual, &record, 0, boxKey)) {
            fresh.boxCode = QByteArray(record.azon, 12);
            fresh.boxName = QByteArray(record.nev, 40);
        }
        row = boxStock_.emplace(key, fresh).first;
    }
    row->second.quantity += quantity;
}

// The row of (box, article), whatever its warehouse.
TBoxStockRow* TLocation::BoxStockRow(int32_t box, const QByteArray& article)
{
    const QByteArray code = Padded(article, 8);
    // An empty warehouse and the smallest box id sort before any real key of the article, so the
    // scan starts at its first row.
    for (auto row = boxStock_.lower_bound({code, QByteArray(), INT32_MIN});
         row != boxStock_.end() && std::get<0>(row->first) == code; ++row)
        if (std::get<2>(row->first) == box)
            return &row->second;
    return nullptr;
}

double TLocation::TakeFromBoxStock(int32_t box, const QByteArray& article, double wanted)
{
    TBoxStockRow* row = BoxStockRow(box, article);
    if (!row || row->quantity - row->taken <= 0)
        return 0;
    // With quantity 10, taken 4 and wanted 8 this gives 6, and the next call gets 0.
    const double taken = std::min(row->quantity - row->taken, wanted);
    row->taken += taken;
    return taken;
}

double TLocation::TakeRestFromBoxStock(int32_t box, const QByteArray& article)
{
    TBoxStockRow* row = BoxStockRow(box, article);
    if (!row || row->quantity - row->taken <= 0)
        return 0;
    const double rest = row->quantity - row->taken;
    // Assigned rather than added to, so that the rest becomes exactly zero with no rounding left
    // over.
    row->taken = row->quantity;
    return rest;
}

double TLocation::PendingQuantity(const QByteArray& article, const QByteArray& warehouse) const
{
    const QByteArray code = Padded(article, 8), store = Padded(warehouse, 6);
    double sum = 0;
    // Starts at the lowest box id of the article and warehouse and adds up all their boxes, box 0
    // included; without a match the sum is 0.
    for (auto row = pending_.lower_bound({code, store, INT32_MIN});
         row != pending_.end() && std::get<0>(row->first) == code && std::get<1>(row->first) == store; ++row)
        sum += row->second;
    return sum;
}

} // namespace stock
