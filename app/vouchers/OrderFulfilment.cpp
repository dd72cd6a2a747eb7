/*
 * Turns customer orders into delivery notes, advance invoices and reservations while vouchers are
 * being saved, and can hand out free stock to open orders in bulk. InstallFor chooses by mode and
 * voucher type which hook is chained onto a TTetelSave. The delivering paths gather rows in a
 * TDeliveryNote, which changes and links the order row at once but is stored itself only by Save,
 * so both belong in one transaction. After that the order's reservations are released and rebuilt
 * from what is left. DistributeFreeStock works outside the hooks and opens a transaction for each
 * partner.
 */
#include "app/vouchers/OrderFulfilment.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherMail.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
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

constexpr uint8_t kOrderFulfilmentCustomerOrder = 10;
constexpr uint8_t kDeliveryNote = 12;
constexpr uint8_t kTakesNoReservations = 0x02;  // partner kapcs2 bit 1
constexpr uint8_t kStockUpToFreeStock = 2;      // article kjel: reserves no more than is free
constexpr uint8_t kNoReservation = 0;           // article foglal "Nincs foglalás"
constexpr uint8_t kReservesUpToFreeStock = 2;   // article foglal "Készlet erejéig"
constexpr uint8_t kClosedRow = 4;
constexpr uint8_t kOrderRowLink = 2;            // BIZKAP kind
constexpr uint8_t kOrderFulfilmentIncomingNote = 13;
constexpr uint8_t kNotDelivered = 253;          // order row qualification kept out of deliveries
constexpr int kArticleKey = 7;                  // BIZTET: ckod, tdatum
constexpr int kTypeArticleDateKey = 15;         // BIZTET: btip, ckod, tdatum
constexpr uint8_t kArticleRecord = 5;           // CTORZS isz of an article
constexpr uint8_t kValidOrder = 2;              // an order row waiting for goods
constexpr uint8_t kAwaitsAdvance = 5;           // order stat: delivered after its advance invoice
constexpr uint8_t kInvoice = 1;
constexpr uint8_t kReservationKey = 1;          // FOGLAL: bszam, cikk
constexpr int kDistributeBatch = 250;           // articles collected before they are served

// Nobody types the number of a voucher generated here, so it is numbered
// whatever the program's numbering switch (which keeps the numbers of
// received vouchers), and in prefix mode a type without a prefix takes the
// number of its series: a second generated voucher never meets the blank
// number of the first.
void NumberGeneratedVoucher(TVoucherSettings settings, TTopFile* vouchers, THeader& header)
{
    // The settings come by value, so the switches changed here do not reach the caller's copy.
    settings.autoNumbering = true;
    AssignNextVoucherNumber(settings, vouchers, header);
    // Prefix mode can leave the number blank; the second call then runs with that mode off and
    // takes the number from the series of the type.
    if (settings.bizazonmod && IsBlank(header.bszam, sizeof header.bszam)) {
        settings.bizazonmod = false;
        AssignNextVoucherNumber(settings, vouchers, header);
    }
}

bool TakesNoReservations(TTopMan& man, const char (&partnerCode)[6])
{
    schema::UGYFEL_Record partner{};
    // A partner that cannot be read counts as one that takes reservations.
    return ops::ReadEqual(man.Ugyfel(), 0, partnerCode, 6, partner) && (partner.kapcs2 & kTakesNoReservations);
}

// The article card's "Foglalás tulajdonság"; old records hold out-of-range
// values there, which reserve nothing.
uint8_t ReservationProperty(const schema::CTORZS_Record& article)
{
    return article.foglal <= kReservesUpToFreeStock ? article.foglal : kNoReservation;
}

// The result points into one of the two records passed in, so it may be used only while both of
// them live. In the remaining modes the order's own warehouse wins and the article's is used when
// that is blank.
const char* WarehouseOf(const THeader& order, const schema::CTORZS_Record& article, char mode)
{
    if (mode == kDeliverFromOrderWarehouse)
        return order.kulso_rakt;
    if (mode == kDeliverFromArticleWarehouse)
        return article.rkod;
    return IsBlank(order.kulso_rakt, 6) ? article.rkod : order.kulso_rakt;
}

// Appends "," + number + "(" + line + ")" to the row text; a reference
// that does not fit whole is left out, since a cut one names another note.
void NoteDelivery(TRow& row, const THeader& note, int line)
{
    const QByteArray text = QByteArray(row.szoveg, sizeof row.szoveg).trimmed() + ","
                            + QByteArray(note.bszam, 8).trimmed() + "(" + QByteArray::number(line) + ")";
    if (text.size() <= qsizetype(sizeof row.szoveg))
        SetText(row.szoveg, text.constData());
}

void UpdateRow(TTopMan& man, TRow& row)
{
    TRow stored{};
    // The row is looked up by its key first, and a row that is gone stops the work through
    // AbortWithStatus. The record read is not used: what gets written is the caller's copy as a
    // whole, so the caller must start from a fresh row.
    if (!ops::ReadEqual(man.Biztet(), 0, &row, kRowKeyLength, stored))
        ops::AbortWithStatus(man.Biztet());
    ops::Update(man.Biztet(), row);
}

void UpdateHeader(TTopMan& man, THeader& header)
{
    THeader stored{};
    // Same pattern as UpdateRow: the lookup proves that the header exists, then the caller's whole
    // copy replaces it.
    if (!ops::ReadEqual(man.Bizfej(), 0, &header, kVoucherKeyLength, stored))
        ops::AbortWithStatus(man.Bizfej());
    ops::Update(man.Bizfej(), header);
}

// Ties one order row to one line of the note, the order row's key on one side and the note's key
// and line number on the other. DeliveredByNote follows these links back, so a delivery without
// one would not be seen there.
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
        // InitVoucherHeader runs on a copy of the order, and the fields after it are set again so
        // that they hold the order's values whatever the initialisation left in them.
        std::memcpy(header_.ugyf, order.ugyf, 6);
        std::memcpy(header_.kulso_rakt, order.kulso_rakt, 6);
        std::memcpy(header_.tdatum, order.tdatum, 4);
        std::memcpy(header_.LBszam, order.LBszam, sizeof header_.LBszam);
        header_.fizmo = order.fizmo;
        header_.btip = kDeliveryNote;
        header_.etip = 1;
        header_.stat = 1;
        // Comes after btip is set, because numbering goes by the type in the header.
        NumberGeneratedVoucher(settings, man.Bizfej(), header_);
        ClearItems(items_);
    }

    // Puts a quantity of the order row on the note and reduces the row in the file right away. It
    // does nothing, without telling the caller, for a quantity or row of 0 or less and when the
    // note is full; the check on the row also keeps the division below away from 0.
    void Deliver(TRow& row, double quantity)
    {
        if (quantity <= 0 || row.menny <= 0 || count_ == kMaxItems)
            return;
        // count_ goes up here, so from now on it is the line number, counted from 1, of the item
        // just taken, and it is passed as such to ServeOrderRow.
        TItemImage& item = items_[size_t(count_++)];
        item.kod = Ert().kiszallito;
        FillRowFromMovementCode(man_.Mozgas(), item);
        std::memcpy(item.muszam, row.muszam, sizeof item.muszam);
        std::memcpy(item.ckod, row.ckod, 8);
        std::memcpy(item.me, row.me, 2);
        std::memcpy(item.szoveg, row.szoveg, sizeof item.szoveg);
        SetText(item.deviza, "");
        item.menny = float(quantity);
        // Must be worked out before ServeOrderRow reduces the row. Delivering 4 of a row of 10
        // worth 1000 gives an item worth 400 and leaves 6 worth 600 in the order.
        item.ertek = row.ertek * quantity / row.menny;
        item.afa = row.afa;
        item.tettip = row.tettip;

        ServeOrderRow(man_, row, quantity, header_, count_);
    }

    int Count() const { return count_; }
    bool Full() const { return count_ == kMaxItems; }
    const THeader& Header() const { return header_; }

    // A reserving note takes its stock from the run's warehouse (blank: the
    // default warehouse) and is fulfilled when its latest order row is due.
    void ReserveFrom(const QByteArray& warehouse, const TRow& firstRow)
    {
        // Replaces the warehouse and fulfilment date taken over from the order. The code must be 6
        // bytes long, as DistributeFreeStock makes it with FixedCode.
        std::memcpy(header_.kulso_rakt, warehouse.constData(), 6);
        std::memcpy(header_.tdatum, firstRow.tdatum, 4);
    }
    void TakeLaterFulfilment(const TRow& row)
    {
        // The four date bytes start with the century and year, so comparing them as bytes orders
        // them by date.
        if (std::memcmp(row.tdatum, header_.tdatum, 4) > 0)
            std::memcpy(header_.tdatum, row.tdatum, 4);
    }

    // Inside the caller's transaction.
    bool Save()
    {
        int32_t pos = 0;
        THeader copy;
        bool stopped = false;
        // Stores the collected items under header_. The order rows were already changed in
        // Deliver, so a false result must lead to the whole transaction being given up.
        return saver_.SaveNew(pos, copy, 1, false, false, 0, stopped, items_, count_, header_);
    }

private:
    // Held by reference, so the table manager has to outlive the note.
    TTopMan& man_;
    TTetelSave saver_;
    THeader header_{};
    TItems items_;
    // Number of items in use, which is also the line number of the last one.
    int count_ = 0;
};

} // namespace

void ServeOrderRow(TTopMan& man, TRow& orderRow, double quantity, const THeader& note, int line)
{
    // The value is reduced first because the share is measured against the quantity before
    // delivery; with the two lines swapped, the division would use the remainder. The row's
    // quantity must not be 0 on entry.
    orderRow.ertek -= orderRow.ertek * quantity / orderRow.menny;
    orderRow.menny = float(orderRow.menny - quantity);
    NoteDelivery(orderRow, note, line);
    // The row is closed once nothing remains, and the status is written together with the new
    // quantity and text in the one update below.
    if (orderRow.menny <= 0)
        orderRow.stat = kClosedRow;
    UpdateRow(man, orderRow);
    LinkRows(man, orderRow, note, line);
}

// Closes the order when none of its readable rows has a status below 4, and returns whether it is
// closed. Rows that cannot be found do not hold it open. The header is written only if its status
// really changes, and the caller's copy is changed with it.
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

namespace {

// A reservation of the order row in the order's external warehouse, else
// the article's.
bool InsertReservation(TTopMan& man, const THeader& order, const TRow& row, const char* warehouse, double quantity)
{
    schema::FOGLAL_Record reservation{};
    std::memcpy(reservation.raktar, warehouse, 6);
    std::memcpy(reservation.cikk, row.ckod, 8);
    std::memcpy(reservation.bszam, order.bszam, 8);
    reservation.menny = float(quantity);
    std::memcpy(reservation.ugyf, order.ugyf, 6);
    // The row's muszam is kept with the reservation as its tetkulcs.
    std::memcpy(reservation.tetkulcs, row.muszam, 12);
    uint8_t key[255] = {};
    // A failed insert is handed back as false, so that the callers can stop the save they are part
    // of.
    return man.Foglal()->btrv(engine::op::kInsert, &reservation, 0, key);
}

// Unlike WarehouseOf this does not look at the mode: the order's warehouse wins whenever it is
// filled in.
const char* ReservationWarehouse(const THeader& order, const schema::CTORZS_Record& article)
{
    return IsBlank(order.kulso_rakt, 6) ? article.rkod : order.kulso_rakt;
}

// What the note delivered of the order row (its BIZKAP links to the note).
double DeliveredByNote(TTopMan& man, const TRow& orderRow, const THeader& note)
{
    // The key is the link kind followed by the order row's key, and the scan ends at the first
    // link of another kind or row. An order row may have links to several notes; only those
    // pointing to this note are summed.
    uint8_t key[255] = {kOrderRowLink};
    std::memcpy(key + 1, &orderRow, kRowKeyLength);
    double delivered = 0;
    schema::BIZKAP_Record link{};
    for (bool found = man.Bizkap()->btrv(engine::op::kGetGreaterOrEqual, &link, 0, key);
         found && link.tipus == kOrderRowLink && std::memcmp(link.tetel, &orderRow, kRowKeyLength) == 0;
         found = man.Bizkap()->btrv(engine::op::kGetNext, &link, 0, key)) {
        TRow noteRow{};
        uint8_t rowKey[kRowKeyLength];
        // The target voucher key with the line number added at its end is the full key of the
        // note's row.
        std::memcpy(rowKey, link.cel, kVoucherKeyLength);
        rowKey[kVoucherKeyLength] = link.celsor;
        if (std::memcmp(link.cel, &note, kVoucherKeyLength) == 0
            && ops::ReadEqual(man.Biztet(), 0, rowKey, kRowKeyLength, noteRow))
            delivered += std::fabs(noteRow.menny);
    }
    return delivered;
}

// The open rows of customer orders holding the article, by the type-article
// key: stat 1 to 3, not kept out of deliveries, a quantity above 0, of
// partners that take reservations (answers kept per partner).
std::vector<TRow> OpenOrderRowsOfArticle(TTopMan& man, const QByteArray& code,
                                         std::map<QByteArray, bool>& takesNoReservations)
{
    uint8_t key[255] = {kOrderFulfilmentCustomerOrder};
    std::memcpy(key + 1, code.constData(), 8);
    std::vector<TRow> rows;
    TRow row{};
    // Within one type and article the key runs by fulfilment date, so the rows due first come
    // first.
    for (bool found = man.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &row, kTypeArticleDateKey, key);
         found && row.btip == kOrderFulfilmentCustomerOrder && std::memcmp(row.ckod, code.constData(), 8) == 0;
         found = man.Biztet()->btrv(engine::op::kGetNext, &row, kTypeArticleDateKey, key)) {
        if (row.stat == 0 || row.stat >= kClosedRow || row.etip == kNotDelivered || row.menny <= 0)
            continue;
        const QByteArray partner(row.ugyf, 6);
        auto known = takesNoReservations.find(partner);
        // Each partner is read only once for the whole run; the caller keeps the map between
        // articles.
        if (known == takesNoReservations.end())
            known = takesNoReservations.emplace(partner, TakesNoReservations(man, row.ugyf)).first;
        if (!known->second)
            rows.push_back(row);
    }
    return rows;
}

// Partner, article, order (number, date) and line.
bool ReservationOrder(const TRow& a, const TRow& b)
{
    // The partner comes first because ReserveForPartners cuts the sorted rows into runs of one
    // partner. Without that, a partner could be met again later and get notes in a second
    // transaction.
    if (int c = std::memcmp(a.ugyf, b.ugyf, 6))
        return c < 0;
    if (int c = std::memcmp(a.ckod, b.ckod, 8))
        return c < 0;
    if (int c = std::memcmp(a.bszam, b.bszam, 8))
        return c < 0;
    if (int c = std::memcmp(a.bdatum, b.bdatum, 3))
        return c < 0;
    return a.sor < b.sor;
}

// The row keys of the open rows of customer orders holding the article.
std::vector<TRow> OrderRowsOfArticle(TTopMan& man, const QByteArray& code)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    // Rows are returned whatever their status, and both callers test it themselves. They are
    // copied out first because the callers read the same file by other keys while going through
    // them.
    std::vector<TRow> rows;
    TRow row{};
    for (bool found = man.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &row, kArticleKey, key);
         found && std::memcmp(row.ckod, code.constData(), 8) == 0;
         found = man.Biztet()->btrv(engine::op::kGetNext, &row, kArticleKey, key))
        if (row.btip == kOrderFulfilmentCustomerOrder)
            rows.push_back(row);
    return rows;
}

} // namespace

// Goes through the lines of a note and reserves each quantity for the customer orders waiting for
// that article, the earliest fulfilment date first, until the quantity is used up. Returns false
// as soon as a reservation cannot be stored. Lines whose row or article cannot be read are passed
// over.
bool ReserveOpenOrders(TTopMan& man, const THeader& note)
{
    for (int line = 1; line <= note.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(note, uint8_t(line), rowKey);
        TRow noteRow{};
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man.Biztet(), 0, rowKey, kRowKeyLength, noteRow)
            || !ops::ReadEqual(man.Ctorzs(), 0, noteRow.ckod, 8, article))
            continue;
        // What is still to be given out from this note line.
        double left = std::fabs(noteRow.menny);
        for (const TRow& orderRow : OrderRowsOfArticle(man, QByteArray(noteRow.ckod, 8))) {
            THeader order{};
            if (left <= 0 || orderRow.stat != kValidOrder
                || !ops::ReadEqual(man.Bizfej(), 0, &orderRow, kVoucherKeyLength, order)
                || TakesNoReservations(man, order.ugyf))
                continue;
            // What was invoiced or came with this very note is no longer waited for. With 10
            // ordered, 3 invoiced and 2 delivered by the note, 5 are open; if 4 are left on the
            // line, 4 are reserved.
            const double open = orderRow.menny - SumInvoicedQuantity(orderRow, *man.Bizfej(), *man.Biztet())
                - DeliveredByNote(man, orderRow, note);
            const double quantity = std::min(open, left);
            if (quantity <= 0)
                continue;
            if (!InsertReservation(man, order, orderRow, ReservationWarehouse(order, article), quantity))
                return false;
            left -= quantity;
        }
    }
    return true;
}

// Reserves the rows of one order. A partner that takes no reservations is a success with nothing
// done, and so is a row of an article that keeps no stock or has no reservation property. Existing
// reservations are not looked for here, so they have to be released beforehand, as
// RenewOrderReservations does.
bool ReserveOrder(TTopMan& man, const THeader& order)
{
    if (TakesNoReservations(man, order.ugyf))
        return true;
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row;
        schema::CTORZS_Record article;
        if (!ops::ReadEqual(man.Biztet(), 0, rowKey, kRowKeyLength, row)
            || !ops::ReadEqual(man.Ctorzs(), 0, row.ckod, 8, article) || article.kjel == 0
            || ReservationProperty(article) == kNoReservation)
            continue;
        const char* warehouse = ReservationWarehouse(order, article);
        double quantity = row.menny;
        // Either setting on the article limits the reservation to what is free: with 10 ordered, 8
        // in stock and 3 committed, 5 are reserved. Otherwise the full quantity is reserved, even
        // beyond the stock.
        if (ReservationProperty(article) == kReservesUpToFreeStock || article.kjel == kStockUpToFreeStock) {
            const QByteArrayView code(row.ckod, 8);
            const QByteArrayView where(warehouse, 6);
            quantity = std::min(quantity, GetWarehouseStock(code, where, *man.Akeszl())
                                              - GetWarehouseCommittedQuantity(code, *man.Biztet(), *man.Foglal(),
                                                                              where, *man.Bizfej()));
        }
        // Nothing free is not a failure: the row stays without a reservation and the loop goes on.
        if (quantity > 0 && !InsertReservation(man, order, row, warehouse, quantity))
            return false;
    }
    return true;
}

TOrderFulfilment::TOrderFulfilment(TTopMan& man, char mode) : man_(man), mode_(mode) {}

// In the two delivery modes a customer order gets the delivering hook and an incoming note the
// arrival hook. In split mode delivery and incoming notes get the closing hook. The result tells
// whether a hook was installed; false leaves the saver untouched.
bool TOrderFulfilment::InstallFor(TTetelSave& saver, int btip)
{
    if (mode_ == kDeliverFromArticleWarehouse || mode_ == kDeliverFromOrderWarehouse) {
        if (btip == kOrderFulfilmentCustomerOrder)
            Install(saver);
        else if (btip == kOrderFulfilmentIncomingNote)
            InstallForGoodsArrival(saver);
        else
            return false;
        return true;
    }
    if (mode_ == kSplitFulfilledOrders && (btip == kDeliveryNote || btip == kOrderFulfilmentIncomingNote)) {
        InstallOrderClose(saver);
        return true;
    }
    return false;
}

void TOrderFulfilment::Chain(TTetelSave& saver, bool (TOrderFulfilment::*hook)(THeader&, bool))
{
    // The settings are copied at this moment and used for the vouchers generated later, so changes
    // made to the saver afterwards are not seen.
    settings_ = saver.Settings;
    // A handler already installed (another after-save hook) keeps running first.
    saver.OnSave = [this, hook, saved = std::move(saver.OnSave)](THeader& header, bool before) {
        return (!saved || saved(header, before)) && (this->*hook)(header, before);
    };
}

void TOrderFulfilment::InstallForGoodsArrival(TTetelSave& saver) { Chain(saver, &TOrderFulfilment::HookGoodsArrived); }

void TOrderFulfilment::InstallOrderClose(TTetelSave& saver) { Chain(saver, &TOrderFulfilment::HookOrderClose); }

void TOrderFulfilment::Install(TTetelSave& saver)
{
    Chain(saver, &TOrderFulfilment::HookOrderSaved);
    saver.OnAfterSave = [this, saved = std::move(saver.OnAfterSave)](const THeader& header, bool committed) {
        if (saved)
            saved(header, committed);
        // The notice is sent only after a commit, since a save that was rolled back has reserved
        // nothing. The flag is cleared either way, so that a later save does not send it again.
        if (committed && noticePending_)
            MailReservationNotice(pendingOrder_, pendingNote_);
        noticePending_ = false;
    };
}

bool TOrderFulfilment::HookOrderSaved(THeader& order, bool before)
{
    if (order.btip != kOrderFulfilmentCustomerOrder)
        return true;
    const bool noReservations = TakesNoReservations(man_, order.ugyf);
    // The hook runs twice per save. Before the order is written it can still change the order's
    // status; the generated vouchers have to wait for the second call, when the order is in the
    // file.
    if (before) {
        noticePending_ = false;
        if (noReservations)
            order.stat = 1;
        return true;
    }
    if (noReservations)
        return true;
    if (order.stat == kAwaitsAdvance)
        return SaveAdvanceInvoice(order);
    return DeliverFreeStock(order);
}

bool TOrderFulfilment::SaveAdvanceInvoice(const THeader& order)
{
    // A copy, so that the advance invoice's own prefix does not stay in the settings used for
    // other vouchers.
    TVoucherSettings settings = settings_;
    if (!Ert().elolegazon.trimmed().isEmpty()) {
        settings.bizazonmod = true;
        settings.bizazon[kInvoice] = Ert().elolegazon;
    }
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    THeader invoice = order;
    // The invoice starts as a copy of the order and is then initialised, so partner, reference and
    // payment mode are put back from the order afterwards.
    InitVoucherHeader(settings, invoice, true);
    std::memcpy(invoice.ugyf, order.ugyf, 6);
    std::memcpy(invoice.LBszam, order.LBszam, sizeof invoice.LBszam);
    // Type, number and date of the order become the invoice's reference, through which the invoice
    // can be found from the order. The reference date needs a century byte in front, which bdatum
    // does not have.
    invoice.htip = order.btip;
    std::memcpy(invoice.hszam, order.bszam, 8);
    invoice.hdatum[0] = CenturyOf(order.bdatum[0]);
    std::memcpy(invoice.hdatum + 1, order.bdatum, 3);
    invoice.fizmo = order.fizmo;
    // Dated, fulfilled and posted today.
    for (uint8_t* date : {invoice.tdatum, invoice.kdatum}) {
        date[0] = CenturyOf(invoice.bdatum[0]);
        std::memcpy(date + 1, invoice.bdatum, 3);
    }
    invoice.btip = kInvoice;
    invoice.stat = 1;
    TItems items;
    ClearItems(items);
    TItemImage& item = items[0];
    item.kod = Ert().elolegkont;
    // The movement code comes from the settings; without its record the invoice cannot be booked,
    // so the work is aborted.
    if (!FillRowFromMovementCode(man_.Mozgas(), item))
        ops::AbortWithStatus(man_.Mozgas());
    const QByteArray article = ops::FixedCode(Ert().elolegckod, 8);
    std::memcpy(item.ckod, article.constData(), 8);
    schema::CTORZS_Record record{};
    // If the article cannot be read, the item goes on without the article's name and VAT data.
    if (ops::ReadEqual(man_.Ctorzs(), 0, item.ckod, 8, record)) {
        std::memcpy(item.cikkNev, record.cnev, sizeof item.cikkNev);
        item.afa = record.afa;
        item.tettip = record.afakapcs;
    }
    SetText(item.muszam, "");
    SetText(item.deviza, "");
    item.menny = 1;
    // Both callbacks are optional: without them the advance is the full value of the order and the
    // text stays empty.
    item.ertek = AdvanceAmount ? AdvanceAmount(order) : order.ertek;
    item.egysegar = float(item.ertek);
    SetText(item.szoveg, ToCp1250(AdvanceText ? AdvanceText(order) : QString()).left(sizeof item.szoveg).constData());
    int count = 1;
    // Adds the VAT rows to items and raises count, so it must come before SaveNew, which stores
    // that many rows.
    if (!GenerateVatRows(items, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), invoice, count,
                         Sysr().HomeVatRounding, false, settings))
        return false;
    NumberGeneratedVoucher(settings, man_.Bizfej(), invoice);
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    // The result goes back through the hook to the save of the order, so a failed invoice is
    // reported as a failure of that save.
    return saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, count, invoice);
}

bool TOrderFulfilment::DeliverFreeStock(const THeader& saved)
{
    THeader order{};
    // Works from the stored header, not from the saver's copy. When it is not found there is
    // nothing to deliver, and the save goes on.
    if (!ops::ReadEqual(man_.Bizfej(), 0, &saved, kVoucherKeyLength, order))
        return true;
    // With rendteljes set an order is served whole or not at all: one row short of stock puts it
    // on status 5, and no note is made.
    if (Ert().rendteljes && order.stat == 1 && ShortOfStock(order)) {
        order.stat = kAwaitsAdvance;
        UpdateHeader(man_, order);
        return true;
    }
    if (order.stat != 1)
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
        // Passes over rows already closed, articles that keep no stock and rows the optional check
        // refuses.
        if (!stockArticle || row.stat >= kClosedRow || (OnReserveCheck && !OnReserveCheck(row)))
            continue;
        // Never more than the row still asks for. With nothing free the quantity is 0 or less, and
        // Deliver ignores it.
        note.Deliver(row, std::min<double>(FreeForOrder(row, article, order), row.menny));
    }
    if (note.Count() == 0)
        return true;
    // The note is stored first, then the reservations are rebuilt from the reduced rows. Either
    // failure fails the save of the order.
    if (!note.Save() || !RenewReservations(order))
        return false;
    // Kept for OnAfterSave, as the notice has to wait for the commit. The copy is taken after the
    // renewal and so holds the status the renewal may have set.
    pendingOrder_ = order;
    pendingNote_ = note.Header();
    noticePending_ = true;
    return true;
}

// The free stock of the row's article in the warehouse of the mode; the
// order's own reservation is free for it.
double TOrderFulfilment::FreeForOrder(const TRow& row, const schema::CTORZS_Record& article, const THeader& order)
{
    const QByteArrayView warehouse(WarehouseOf(order, article, mode_), 6);
    // The available stock is already without all reservations, so the row's own is added back: 2
    // available and 5 reserved for this row make 7.
    return GetWarehouseAvailableStock(QByteArrayView(row.ckod, 8), *man_.Akeszl(), warehouse, *man_.Foglal())
        + SumReservedQuantity(row, *man_.Foglal());
}

bool TOrderFulfilment::ShortOfStock(const THeader& order)
{
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row{};
        schema::CTORZS_Record article{};
        if (ops::ReadEqual(man_.Biztet(), 0, rowKey, kRowKeyLength, row) && row.stat < kClosedRow
            && ops::ReadEqual(man_.Ctorzs(), 0, row.ckod, 8, article) && article.kjel != 0
            && FreeForOrder(row, article, order) < row.menny)
            return true;
    }
    return false;
}

// What is left of a served order stays reserved; the delivered part leaves
// the reservations. A closed order keeps none.
bool TOrderFulfilment::RenewReservations(THeader& order)
{
    return RenewOrderReservations(man_, settings_, order);
}

bool RenewOrderReservations(TTopMan& man, const TVoucherSettings& settings, THeader& order)
{
    TTetelSave releaser(settings);
    releaser.BindTables(&man);
    // Releasing comes before reserving; otherwise the old reservations would stand beside the new
    // ones. If the order turns out to be closed, the second half of the return is not evaluated
    // and nothing is reserved again.
    releaser.ReleaseOrderReservations(order);
    return CloseIfDelivered(man, order) || ReserveOrder(man, order);
}

bool TOrderFulfilment::HookGoodsArrived(THeader& arrival, bool before)
{
    if (before || arrival.btip != kOrderFulfilmentIncomingNote)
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
    return ServeOpenOrders(arrived, arrival.kulso_rakt);
}

bool TOrderFulfilment::ServeOpenOrders(const std::map<QByteArray, double>& quantities, const char* warehouse)
{
    // The open order rows of the articles in the warehouse, by partner.
    std::map<QByteArray, std::vector<TRow>> byPartner;
    for (const auto& [code, quantity] : quantities) {
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man_.Ctorzs(), 0, code.constData(), 8, article))
            continue;
        // Counted per article: 10 arrived against rows of 6 and 8 gives 6 to the first and 4 to
        // the second. The rows come by fulfilment date, so the earliest is served first.
        double remaining = quantity;
        for (TRow& candidate : OrderRowsOfArticle(man_, code)) {
            THeader order{};
            if (remaining <= 0 || candidate.stat == 0 || candidate.stat >= kClosedRow || candidate.etip == kNotDelivered
                || candidate.menny <= 0 || !ops::ReadEqual(man_.Bizfej(), 0, &candidate, kVoucherKeyLength, order)
                || TakesNoReservations(man_, order.ugyf)
                || std::memcmp(WarehouseOf(order, article, mode_), warehouse, 6) != 0
                || (OnOrderRowCheck && !OnOrderRowCheck(candidate)))
                continue;
            const double share = std::min<double>(remaining, candidate.menny);
            remaining -= share;
            // From here on the copy holds the share instead of the ordered quantity and must not
            // be written back to the file.
            candidate.menny = float(share);  // what this row is served now
            byPartner[QByteArray(order.ugyf, 6)].push_back(candidate);
        }
    }
    // One delivery note per partner, inside the arrival's transaction.
    for (const auto& [partner, rows] : byPartner) {
        // The order of the partner's first row supplies the header data of the note.
        THeader first{};
        if (!ops::ReadEqual(man_.Bizfej(), 0, &rows.front(), kVoucherKeyLength, first))
            continue;
        TDeliveryNote note(man_, settings_, first);
        for (const TRow& served : rows) {
            TRow row{};
            // Deliver needs the true quantity and value of the row, which the copy no longer has,
            // so the row is read again and only the share is taken from the copy.
            if (ops::ReadEqual(man_.Biztet(), 0, &served, kRowKeyLength, row))
                note.Deliver(row, served.menny);
        }
        if (note.Count() > 0 && !note.Save())
            return false;
        for (const TRow& served : rows) {
            THeader order{};
            // Runs after the note is saved and all rows are reduced, so that what is reserved
            // again is the real remainder.
            if (ops::ReadEqual(man_.Bizfej(), 0, &served, kVoucherKeyLength, order) && !RenewReservations(order))
                ops::AbortWithStatus(man_.Foglal());
        }
    }
    return true;
}

// Offers the free stock of one warehouse to the open customer orders, article by article, and has
// the collected batch served partner by partner. On failure it returns false, but partners already
// committed keep their notes. The rows passed over are reported on both ways out.
bool TOrderFulfilment::DistributeFreeStock(const QByteArray& warehouseCode,
                                           const std::function<void(int done, int total)>& progress)
{
    const QByteArray warehouse = ops::FixedCode(warehouseCode, 6);
    // The articles that can be reserved: valid, of record type 5, moving
    // stock and with a reservation property, in code order.
    std::vector<QByteArray> articles;
    uint8_t key[255] = {};
    schema::CTORZS_Record article{};
    // The whole list is read in advance, which also gives progress its total.
    for (bool found = man_.Ctorzs()->btrv(engine::op::kGetFirst, &article, 0, key); found;
         found = man_.Ctorzs()->btrv(engine::op::kGetNext, &article, 0, key))
        if (article.stat != 0 && article.isz == kArticleRecord && article.kjel != 0
            && ReservationProperty(article) != kNoReservation)
            articles.push_back(QByteArray(article.ckod, 8));
    std::map<QByteArray, bool> takesNoReservations;
    std::map<QByteArray, double> free;
    std::vector<TRow> rows;
    for (size_t n = 0; n < articles.size(); ++n) {
        std::vector<TRow> open = OpenOrderRowsOfArticle(man_, articles[n], takesNoReservations);
        if (!open.empty()) {
            const double left = GetWarehouseAvailableStock(articles[n], *man_.Akeszl(), warehouse, *man_.Foglal());
            // An article enters the batch only with both open rows and free stock, so free has an
            // entry for each article in rows.
            if (left > 0) {
                free[articles[n]] = left;
                rows.insert(rows.end(), open.begin(), open.end());
            }
        }
        // The batch is served when it holds more than 250 articles, that is at the 251st, and at
        // the last article whatever its size, or the remainder would be lost.
        if (int(free.size()) > kDistributeBatch || n + 1 == articles.size()) {
            if (!ReserveForPartners(rows, free, warehouse)) {
                TellPassedOver();
                return false;
            }
            free.clear();
            rows.clear();
        }
        if (progress)
            progress(int(n + 1), int(articles.size()));
    }
    TellPassedOver();
    return true;
}

void TOrderFulfilment::TellPassedOver()
{
    if (!passedOver_.IsEmpty())
        PrfStd().Alert(passedOver_.Text());
    // Emptied after it is shown, so that the next run starts with a new list.
    passedOver_ = TPassedOver();
}

bool TOrderFulfilment::ReserveForPartners(std::vector<TRow>& rows, std::map<QByteArray, double>& free,
                                          const QByteArray& warehouse)
{
    // Sorting puts the rows of one partner side by side, and the loop below takes one such run at
    // a time.
    std::sort(rows.begin(), rows.end(), ReservationOrder);
    for (auto first = rows.begin(); first != rows.end();) {
        const auto last = std::find_if(first, rows.end(),
                                       [&](const TRow& row) { return std::memcmp(row.ugyf, first->ugyf, 6) != 0; });
        // One transaction per partner: a failure ends the run but leaves the notes of earlier
        // partners in place.
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return false;
        try {
            // A note holds 255 lines; the partner's further rows go on a
            // further note.
            std::unique_ptr<TDeliveryNote> note;
            // Each order once, however many of its rows were served, since its reservations are
            // renewed as a whole at the end.
            std::vector<THeader> served;
            // The free stock as it is now, read in this transaction at an
            // article's first row: another workstation may have reserved
            // since the run's list was read.
            std::map<QByteArray, double> freeNow;
            for (auto open = first; open != last; ++open) {
                const QByteArray article(open->ckod, 8);
                // A reference into the shared map, so what this partner takes is no longer offered
                // to the partners after it.
                double& listed = free[article];
                auto now = freeNow.find(article);
                if (now == freeNow.end())
                    now = freeNow
                              .emplace(article, GetWarehouseAvailableStock(article, *man_.Akeszl(), warehouse,
                                                                           *man_.Foglal()))
                              .first;
                double& left = now->second;
                THeader order{};
                TRow row{};
                // The row is read again because its quantity may have changed since the list was
                // made; the order is then found through the key at the start of the row.
                if (listed <= 0 || !ops::ReadEqual(man_.Biztet(), 0, &*open, kRowKeyLength, row)
                    || !ops::ReadEqual(man_.Bizfej(), 0, &row, kVoucherKeyLength, order))
                    continue;
                // What the list offered, and no more than is free now.
                if (left <= 0) {
                    passedOver_.Add(FromCp1250(QByteArrayView(row.bszam, 8)).trimmed() + u' '
                                    + FromCp1250(article).trimmed());
                    continue;
                }
                // A note is created only when a row can really be served, so a partner with
                // nothing to get has none. A full note is saved before the new one takes its
                // place.
                if (!note || note->Full()) {
                    if (note && !note->Save())
                        return false;
                    note = std::make_unique<TDeliveryNote>(man_, settings_, order);
                    note->ReserveFrom(warehouse, row);
                }
                // With 10 offered by the list, 7 free now and 9 on the row, 7 are delivered, and
                // both running quantities go down by 7.
                const double quantity = std::min({listed, left, double(row.menny)});
                note->TakeLaterFulfilment(row);
                note->Deliver(row, quantity);
                left -= quantity;
                listed -= quantity;
                if (std::none_of(served.begin(), served.end(), [&](const THeader& known) {
                        return std::memcmp(&known, &order, kVoucherKeyLength) == 0;
                    }))
                    served.push_back(order);
            }
            // The last note, or the only one, is still unsaved when the loop ends.
            if (note && note->Count() > 0 && !note->Save())
                return false;
            for (THeader& order : served)
                if (ops::ReadEqual(man_.Bizfej(), 0, &order, kVoucherKeyLength, order) && !RenewReservations(order))
                    ops::AbortWithStatus(man_.Foglal());
            if (!transaction.Commit())
                return false;
        } catch (const ETranException& e) {
            // The exception ends the run with false; its message is shown only when it has one.
            if (!e.Message().isEmpty())
                PrfStd().Alert(e.Message());
            return false;
        }
        first = last;
    }
    return true;
}

bool TOrderFulfilment::HookOrderClose(THeader& note, bool before)
{
    // Acts only after the note is written, and only when its reference names a voucher of type 10
    // or 11.
    if (before || (note.htip != kOrderFulfilmentCustomerOrder && note.htip != kOrderFulfilmentCustomerOrder + 1))
        return true;
    uint8_t orderKey[kVoucherKeyLength];
    // Builds the order's key from the note's reference: type, eight characters of number and three
    // date bytes. The century byte at the front of hdatum is not part of the key and is skipped.
    orderKey[0] = note.htip;
    std::memcpy(orderKey + 1, note.hszam, 8);
    std::memcpy(orderKey + 9, note.hdatum + 1, 3);
    THeader order{};
    if (!ops::ReadEqual(man_.Bizfej(), 0, orderKey, kVoucherKeyLength, order))
        return true;
    for (int line = 1; line <= note.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(note, uint8_t(line), rowKey);
        TRow row{};
        if (!ops::ReadEqual(man_.Biztet(), 0, rowKey, kRowKeyLength, row))
            continue;
        // Searches from the start of the order and article again after each deletion, until the
        // first record found belongs to another order or article. This removes all reservations of
        // the pair without relying on a position next to a deleted record.
        for (;;) {
            uint8_t key[255] = {};
            std::memcpy(key, order.bszam, 8);
            std::memcpy(key + 8, row.ckod, 8);
            schema::FOGLAL_Record reservation{};
            if (!man_.Foglal()->btrv(engine::op::kGetGreaterOrEqual, &reservation, kReservationKey, key)
                || std::memcmp(reservation.bszam, order.bszam, 8) != 0
                || std::memcmp(reservation.cikk, row.ckod, 8) != 0)
                break;
            ops::DeleteCurrent(man_.Foglal());
        }
    }
    schema::FOGLAL_Record left{};
    uint8_t key[255] = {};
    std::memcpy(key, order.bszam, 8);
    // The article part of the key is zero, so the search finds the first reservation of the order
    // for whatever article. One that remains means goods are still waited for, and the order stays
    // open.
    if (man_.Foglal()->btrv(engine::op::kGetGreaterOrEqual, &left, kReservationKey, key)
        && std::memcmp(left.bszam, order.bszam, 8) == 0)
        return true;
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(order, uint8_t(line), rowKey);
        TRow row{};
        // With no reservation left the rest of the order is closed, whatever quantity its rows
        // still show. Rows already closed are not written again.
        if (ops::ReadEqual(man_.Biztet(), 0, rowKey, kRowKeyLength, row) && row.stat != kClosedRow) {
            row.stat = kClosedRow;
            UpdateRow(man_, row);
        }
    }
    order.stat = kClosedRow;
    UpdateHeader(man_, order);
    return true;
}

void TOrderFulfilment::MailReservationNotice(const THeader& order, const THeader&)
{
    TVoucherMail(man_).MailReservationNotice(order);
}

} // namespace vouchers
