#include "app/vouchers/OrderFulfilment.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace vouchers {
namespace {

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kDeliveryNote = 12;
constexpr uint8_t kTakesNoReservations = 0x02;  // partner kapcs2 bit 1
constexpr uint8_t kStockUpToFreeStock = 2;      // article kjel: reserves no more than is free
constexpr uint8_t kClosedRow = 4;
constexpr uint8_t kOrderRowLink = 2;            // BIZKAP kind
constexpr uint8_t kIncomingNote = 13;
constexpr uint8_t kNotDelivered = 253;          // order row qualification kept out of deliveries
constexpr int kArticleKey = 7;                  // BIZTET: ckod, tdatum

bool TakesNoReservations(TTopMan& man, const char (&partnerCode)[6])
{
    schema::UGYFEL_Record partner{};
    return ops::ReadEqual(man.Ugyfel(), 0, partnerCode, 6, partner) && (partner.kapcs2 & kTakesNoReservations);
}

const char* WarehouseOf(const THeader& order, const schema::CTORZS_Record& article, char mode)
{
    if (mode == kDeliverFromOrderWarehouse)
        return order.kulso_rakt;
    if (mode == kDeliverFromArticleWarehouse)
        return article.rkod;
    return IsBlank(order.kulso_rakt, 6) ? article.rkod : order.kulso_rakt;
}

// Appends "," + number + "(" + line + ")" to the row text while it fits.
void NoteDelivery(TRow& row, const THeader& note, int line)
{
    QByteArray text = QByteArray(row.szoveg, sizeof row.szoveg).trimmed();
    text += "," + QByteArray(note.bszam, 8).trimmed() + "(" + QByteArray::number(line) + ")";
    SetText(row.szoveg, text.left(sizeof row.szoveg).constData());
}

void UpdateRow(TTopMan& man, TRow& row)
{
    TRow stored{};
    if (!ops::ReadEqual(man.Biztet(), 0, &row, kRowKeyLength, stored))
        ops::AbortWithStatus(man.Biztet());
    ops::Update(man.Biztet(), row);
}

void UpdateHeader(TTopMan& man, THeader& header)
{
    THeader stored{};
    if (!ops::ReadEqual(man.Bizfej(), 0, &header, kVoucherKeyLength, stored))
        ops::AbortWithStatus(man.Bizfej());
    ops::Update(man.Bizfej(), header);
}

void LinkRows(TTopMan& man, const TRow& orderRow, const THeader& note, int line)
{
    schema::BIZKAP_Record link{};
    link.tipus = kOrderRowLink;
    std::memcpy(link.tetel, &orderRow, kRowKeyLength);
    VoucherKeyOf(note, link.cel);
    link.celsor = uint8_t(line);
    ops::Insert(man.Bizkap(), link);
}

// A delivery note made from orders: each delivered order row becomes one of
// its items, and the row is reduced, noted, linked and closed when nothing
// is left.
class TDeliveryNote {
public:
    TDeliveryNote(TTopMan& man, const TVoucherSettings& settings, const THeader& order)
        : man_(man), saver_(settings)
    {
        saver_.BindTables(&man);
        header_ = order;
        InitVoucherHeader(settings, header_, true);
        std::memcpy(header_.ugyf, order.ugyf, 6);
        std::memcpy(header_.kulso_rakt, order.kulso_rakt, 6);
        std::memcpy(header_.tdatum, order.tdatum, 4);
        std::memcpy(header_.LBszam, order.LBszam, sizeof header_.LBszam);
        header_.fizmo = order.fizmo;
        header_.btip = kDeliveryNote;
        header_.etip = 1;
        header_.stat = 1;
        AssignNextVoucherNumber(settings, man.Bizfej(), header_);
        ClearItems(items_);
    }

    void Deliver(TRow& row, double quantity)
    {
        if (quantity <= 0 || row.menny <= 0 || count_ == kMaxItems)
            return;
        TItemImage& item = items_[size_t(count_++)];
        item.kod = Ert().kiszallito;
        FillRowFromMovementCode(man_.Mozgas(), item);
        std::memcpy(item.muszam, row.muszam, sizeof item.muszam);
        std::memcpy(item.ckod, row.ckod, 8);
        std::memcpy(item.me, row.me, 2);
        std::memcpy(item.szoveg, row.szoveg, sizeof item.szoveg);
        SetText(item.deviza, "");
        item.menny = float(quantity);
        item.ertek = row.ertek * quantity / row.menny;
        item.afa = row.afa;
        item.tettip = row.tettip;

        row.ertek -= item.ertek;
        row.menny = float(row.menny - quantity);
        NoteDelivery(row, header_, count_);
        if (row.menny <= 0)
            row.stat = kClosedRow;
        UpdateRow(man_, row);
        LinkRows(man_, row, header_, count_);
    }

    int Count() const { return count_; }
    const THeader& Header() const { return header_; }

    // Inside the caller's transaction.
    bool Save()
    {
        int32_t pos = 0;
        THeader copy;
        bool stopped = false;
        return saver_.SaveNew(pos, copy, 1, false, false, 0, stopped, items_, count_, header_);
    }

private:
    TTopMan& man_;
    TTetelSave saver_;
    THeader header_{};
    TItems items_;
    int count_ = 0;
};

// An order whose rows are all closed gets stat 4; true when it was closed.
bool CloseIfDelivered(TTopMan& man, THeader& order)
{
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row{};
        if (ops::ReadEqual(man.Biztet(), 0, rowKey, kRowKeyLength, row) && row.stat < kClosedRow)
            return false;
    }
    if (order.stat != kClosedRow) {
        order.stat = kClosedRow;
        UpdateHeader(man, order);
    }
    return true;
}

} // namespace

bool ReserveOrder(TTopMan& man, const THeader& order)
{
    if (TakesNoReservations(man, order.ugyf))
        return true;
    TTopFile* foglal = man.Foglal();
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row;
        schema::CTORZS_Record article;
        if (!ops::ReadEqual(man.Biztet(), 0, rowKey, kRowKeyLength, row)
            || !ops::ReadEqual(man.Ctorzs(), 0, row.ckod, 8, article) || article.kjel == 0)
            continue;
        const char* warehouse = IsBlank(order.kulso_rakt, 6) ? article.rkod : order.kulso_rakt;
        double quantity = row.menny;
        if (article.kjel == kStockUpToFreeStock)
            quantity = std::min(quantity, GetWarehouseAvailableStock(QByteArrayView(row.ckod, 8), *man.Akeszl(),
                                                                     QByteArrayView(warehouse, 6), *foglal));
        if (quantity <= 0)
            continue;
        schema::FOGLAL_Record reservation{};
        std::memcpy(reservation.raktar, warehouse, 6);
        std::memcpy(reservation.cikk, row.ckod, 8);
        std::memcpy(reservation.bszam, order.bszam, 8);
        reservation.menny = float(quantity);
        std::memcpy(reservation.ugyf, order.ugyf, 6);
        std::memcpy(reservation.tetkulcs, row.muszam, 12);
        uint8_t key[255] = {};
        if (!foglal->btrv(engine::op::kInsert, &reservation, 0, key))
            return false;
    }
    return true;
}

TOrderFulfilment::TOrderFulfilment(TTopMan& man, char mode) : man_(man), mode_(mode) {}

void TOrderFulfilment::InstallForGoodsArrival(TTetelSave& saver)
{
    settings_ = saver.Settings;
    saver.OnSave = [this](THeader& header, bool before) { return HookGoodsArrived(header, before); };
}

void TOrderFulfilment::Install(TTetelSave& saver)
{
    settings_ = saver.Settings;
    saver.OnSave = [this](THeader& header, bool before) { return HookOrderSaved(header, before); };
    saver.OnAfterSave = [this](const THeader&, bool saved) {
        if (saved && noticePending_)
            MailReservationNotice(pendingOrder_, pendingNote_);
        noticePending_ = false;
    };
}

bool TOrderFulfilment::HookOrderSaved(THeader& order, bool before)
{
    if (order.btip != kCustomerOrder)
        return true;
    const bool noReservations = TakesNoReservations(man_, order.ugyf);
    if (before) {
        noticePending_ = false;
        if (noReservations)
            order.stat = 1;
        return true;
    }
    if (noReservations)
        return true;
    return DeliverFreeStock(order);
}

bool TOrderFulfilment::DeliverFreeStock(const THeader& saved)
{
    THeader order{};
    if (!ops::ReadEqual(man_.Bizfej(), 0, &saved, kVoucherKeyLength, order) || order.stat != 1)
        return true;
    TDeliveryNote note(man_, settings_, order);
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row{};
        if (!ops::ReadEqual(man_.Biztet(), 0, rowKey, kRowKeyLength, row))
            continue;
        schema::CTORZS_Record article{};
        const bool stockArticle = ops::ReadEqual(man_.Ctorzs(), 0, row.ckod, 8, article) && article.kjel != 0;
        if (!stockArticle || row.stat >= kClosedRow || (OnReserveCheck && !OnReserveCheck(row)))
            continue;
        const QByteArrayView warehouse(WarehouseOf(order, article, mode_), 6);
        // The order's own reservation is free for it.
        const double free = GetWarehouseAvailableStock(QByteArrayView(row.ckod, 8), *man_.Akeszl(), warehouse,
                                                       *man_.Foglal())
            + SumReservedQuantity(row, *man_.Foglal());
        note.Deliver(row, std::min<double>(free, row.menny));
    }
    if (note.Count() == 0)
        return true;
    if (!note.Save())
        return false;
    // What is left stays reserved; the delivered part leaves the reservations.
    TTetelSave releaser(settings_);
    releaser.BindTables(&man_);
    releaser.ReleaseOrderReservations(order);
    if (!CloseIfDelivered(man_, order) && !ReserveOrder(man_, order))
        return false;
    pendingOrder_ = order;
    pendingNote_ = note.Header();
    noticePending_ = true;
    return true;
}

bool TOrderFulfilment::HookGoodsArrived(THeader& arrival, bool before)
{
    if (before || arrival.btip != kIncomingNote)
        return true;
    // What arrived, per article: the rows whose movement moves stock.
    std::map<QByteArray, double> arrived;
    for (int line = 1; line <= arrival.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(arrival, uint8_t(line), rowKey);
        TRow row{};
        schema::MOZGAS_Record movement{};
        if (ops::ReadEqual(man_.Biztet(), 0, rowKey, kRowKeyLength, row)
            && ops::ReadEqual(man_.Mozgas(), 0, &row.kod, 2, movement) && movement.keszlet != 0)
            arrived[QByteArray(row.ckod, 8)] += std::fabs(row.menny);
    }
    // The open order rows of those articles in the arrival's warehouse, by partner.
    std::map<QByteArray, std::vector<TRow>> byPartner;
    for (const auto& [code, quantity] : arrived) {
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man_.Ctorzs(), 0, code.constData(), 8, article))
            continue;
        uint8_t key[255] = {};
        std::memcpy(key, code.constData(), 8);
        std::vector<TRow> open;
        TRow row{};
        for (bool found = man_.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &row, kArticleKey, key);
             found && std::memcmp(row.ckod, code.constData(), 8) == 0;
             found = man_.Biztet()->btrv(engine::op::kGetNext, &row, kArticleKey, key))
            if (row.btip == kCustomerOrder && row.stat > 0 && row.stat < kClosedRow && row.etip != kNotDelivered
                && row.menny > 0)
                open.push_back(row);
        double remaining = quantity;
        for (TRow& candidate : open) {
            THeader order{};
            if (remaining <= 0 || !ops::ReadEqual(man_.Bizfej(), 0, &candidate, kVoucherKeyLength, order)
                || TakesNoReservations(man_, order.ugyf)
                || std::memcmp(WarehouseOf(order, article, mode_), arrival.kulso_rakt, 6) != 0
                || (OnOrderRowCheck && !OnOrderRowCheck(candidate)))
                continue;
            const double share = std::min<double>(remaining, candidate.menny);
            remaining -= share;
            candidate.menny = float(share);  // what this row is served now
            byPartner[QByteArray(order.ugyf, 6)].push_back(candidate);
        }
    }
    // One delivery note per partner.
    for (const auto& [partner, rows] : byPartner) {
        THeader first{};
        if (!ops::ReadEqual(man_.Bizfej(), 0, &rows.front(), kVoucherKeyLength, first))
            continue;
        TDeliveryNote note(man_, settings_, first);
        for (const TRow& served : rows) {
            TRow row{};
            if (ops::ReadEqual(man_.Biztet(), 0, &served, kRowKeyLength, row))
                note.Deliver(row, served.menny);
        }
        if (note.Count() > 0 && !note.Save())
            return false;
        for (const TRow& served : rows) {
            THeader order{};
            if (ops::ReadEqual(man_.Bizfej(), 0, &served, kVoucherKeyLength, order))
                CloseIfDelivered(man_, order);
        }
    }
    return true;
}

void TOrderFulfilment::MailReservationNotice(const THeader&, const THeader&) {}

} // namespace vouchers
