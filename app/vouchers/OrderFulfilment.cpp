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
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kDeliveryNote = 12;
constexpr uint8_t kTakesNoReservations = 0x02;  // partner kapcs2 bit 1
constexpr uint8_t kStockUpToFreeStock = 2;      // article kjel: reserves no more than is free
constexpr uint8_t kClosedRow = 4;
constexpr uint8_t kOrderRowLink = 2;            // BIZKAP kind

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

    TTetelSave noteSaver(settings_);
    noteSaver.BindTables(&man_);
    THeader note = order;
    InitVoucherHeader(noteSaver.Settings, note, true);
    std::memcpy(note.ugyf, order.ugyf, 6);
    std::memcpy(note.kulso_rakt, order.kulso_rakt, 6);
    std::memcpy(note.tdatum, order.tdatum, 4);
    std::memcpy(note.LBszam, order.LBszam, sizeof note.LBszam);
    note.fizmo = order.fizmo;
    note.btip = kDeliveryNote;
    note.etip = 1;
    note.stat = 1;
    AssignNextVoucherNumber(noteSaver.Settings, man_.Bizfej(), note);

    TItems items;
    ClearItems(items);
    int count = 0;
    bool allClosed = true;
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row{};
        if (!ops::ReadEqual(man_.Biztet(), 0, rowKey, kRowKeyLength, row))
            continue;
        schema::CTORZS_Record article{};
        const bool stockArticle = ops::ReadEqual(man_.Ctorzs(), 0, row.ckod, 8, article) && article.kjel != 0;
        if (!stockArticle || row.stat >= kClosedRow || (OnReserveCheck && !OnReserveCheck(row))) {
            allClosed = allClosed && row.stat >= kClosedRow;
            continue;
        }
        const QByteArrayView warehouse(WarehouseOf(order, article, mode_), 6);
        // The order's own reservation is free for it.
        const double free = GetWarehouseAvailableStock(QByteArrayView(row.ckod, 8), *man_.Akeszl(), warehouse,
                                                       *man_.Foglal())
            + SumReservedQuantity(row, *man_.Foglal());
        const double delivered = std::min<double>(free, row.menny);
        if (delivered <= 0 || row.menny <= 0 || count == kMaxItems) {
            allClosed = false;
            continue;
        }
        TItemImage& item = items[size_t(count++)];
        item.kod = Ert().kiszallito;
        FillRowFromMovementCode(man_.Mozgas(), item);
        std::memcpy(item.muszam, row.muszam, sizeof item.muszam);
        std::memcpy(item.ckod, row.ckod, 8);
        std::memcpy(item.me, row.me, 2);
        std::memcpy(item.szoveg, row.szoveg, sizeof item.szoveg);
        SetText(item.deviza, "");
        item.menny = float(delivered);
        item.ertek = row.ertek * delivered / row.menny;
        item.afa = row.afa;
        item.tettip = row.tettip;

        row.ertek -= item.ertek;
        row.menny = float(row.menny - delivered);
        NoteDelivery(row, note, count);
        if (row.menny <= 0)
            row.stat = kClosedRow;
        allClosed = allClosed && row.stat >= kClosedRow;
        UpdateRow(man_, row);
        LinkRows(man_, row, note, count);
    }
    if (count == 0)
        return true;
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    if (!noteSaver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, count, note))
        return false;
    // What is left stays reserved; the delivered part leaves the reservations.
    noteSaver.ReleaseOrderReservations(order);
    if (allClosed) {
        order.stat = kClosedRow;
        UpdateHeader(man_, order);
    } else if (!ReserveOrder(man_, order)) {
        return false;
    }
    pendingOrder_ = order;
    pendingNote_ = note;
    noticePending_ = true;
    return true;
}

void TOrderFulfilment::MailReservationNotice(const THeader&, const THeader&) {}

} // namespace vouchers
