// The stock effect of a voucher: the item quantities posted on the stock
// balances (AKESZL) with the minus-stock warning and stop, reserved
// quantities, unit conversion, components of sets, consignment warehouses
// and the laboratory samples of incoming goods. The save posts the stored
// version with sign -1 (minus-stock checks off) and the new version with +1.
// The save holds the stock records its passes move (HeldForSave.h) and
// writes each once.
#include "app/vouchers/HeldForSave.h"
#include "app/vouchers/HeldRecords.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockSwitch.h"
#include "app/vouchers/TTetelSave.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/LABFEJ.h"
#include "schema/records/METODFEJ.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace vouchers {
namespace {

// StockKind reads the kind as a raw byte at this offset, so the number has to follow any change in
// the layout of CTORZS_Record.
constexpr int kStockKindOffset = 73;  // article byte: 0, 1 plain; 2 set; 3 posted on receipt
constexpr uint8_t kStockEffectConsignmentBit = 0x20;
constexpr int kStockEffectReservationKey = 1;    // FOGLAL: order number, article
// The FOGLAL key of article, then warehouse. ProtectedQuantity fills its search key in that order.
constexpr int kArticleWarehouseKey = 5;
// The FOGLAL key over minta, which holds the first 8 bytes of the LABFEJ record a reservation
// belongs to.
constexpr int kSampleKey = 6;
constexpr int kSampleRowKey = 1;      // LABFEJ: the row key
// The LABFEJ state that tells PostLabSample a reservation is held for the sample and has to be
// removed first.
constexpr uint8_t kQuarantined = 1;

QString Code(const char* field, int length) { return FromCp1250(QByteArrayView(field, length)).trimmed(); }

uint8_t StockKind(const schema::CTORZS_Record& article)
{
    return reinterpret_cast<const uint8_t*>(&article)[kStockKindOffset];
}

// The job number a reservation is held for.
const uint8_t* ReservationJob(const schema::FOGLAL_Record& reservation) { return reservation.tetkulcs; }

// A zero in the method's list is an empty slot, so a row with movement code 0 is never covered.
bool MethodCovers(const schema::METODFEJ_Record& method, uint16_t kod)
{
    for (uint16_t code : method.mozgas)
        if (code != 0 && code == kod)
            return true;
    return false;
}

} // namespace

// The former setting is kept rather than assumed on, so nested guards and a saver with the check
// already off get back what they had. The destructor restores it on early returns and exceptions
// too.
TMinusStockOff::TMinusStockOff(TTetelSave& saver) : saver_(saver), saved_(saver.Settings.minKeszl)
{
    saver_.Settings.minKeszl = false;
}

TMinusStockOff::~TMinusStockOff() { saver_.Settings.minKeszl = saved_; }

// Adds up what is reserved of the article in the warehouse for jobs other than muszam; a job may
// use up its own reservations. With 5 reserved for this job and 3 for another, the result is 3.
// Without a FOGLAL file nothing is protected.
float TTetelSave::ProtectedQuantity(const char* warehouse, const char* article, const char* muszam)
{
    if (foglal_ == nullptr)
        return 0;
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    std::memcpy(key + 8, warehouse, 6);
    float quantity = 0;
    schema::FOGLAL_Record reservation;
    for (bool more = foglal_->btrv(ops::op::kGetGreaterOrEqual, &reservation, kArticleWarehouseKey, key);
         more && std::memcmp(reservation.cikk, article, 8) == 0
         && std::memcmp(reservation.raktar, warehouse, 6) == 0;
         more = foglal_->btrv(ops::op::kGetNext, &reservation, kArticleWarehouseKey, key)) {
        if (std::memcmp(ReservationJob(reservation), muszam, 12) != 0)
            quantity += reservation.menny;
    }
    return quantity;
}

// Vouchers of btip 14 and those with stat 0 move no stock and count as posted; stopped then keeps
// the caller's value. Otherwise the rows change the held balances in memory, and one write at the
// end stores them.
bool TTetelSave::ApplyStockEffect(const THeader& header, int sign, bool storno, bool& stopped)
{
    if (header.btip == 14 || header.stat == 0)
        return true;
    stopped = false;
    THeldScope held(*this);
    // A refused row leaves the rows before it posted, as the caller may go on.
    const bool posted = PostStockOfRows(header, sign, storno, stopped, Held().stock);
    // Runs after a refusal as well, because the rows posted before it exist only in the held
    // records until now.
    held.Write();
    return posted;
}

// Takes the rows in line order and, for each, settles article, movement code, partner, warehouse
// and quantity before posting. A missing master record reports an error and ends the run with
// false; a missing row is passed over.
bool TTetelSave::PostStockOfRows(const THeader& header, int sign, bool storno, bool& stopped, THeldStock& stock)
{
    const int stornoDirection = header.btip == 9 ? -1 : 1;
    const THeldScope held(*this);
    auto& articles = Held().articles;
    auto& movements = Held().movements;
    auto& partners = Held().partners;
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadRow(header, line, row))
            continue;
        const schema::CTORZS_Record* heldArticle = articles.Find(row.ckod);
        if (heldArticle == nullptr) {
            ReportItemError(Tr(QStringLiteral("rsNotetel=A tétel hiányzik a törzsből")), Code(row.ckod, 8), header);
            return false;
        }
        // A copy, because the warehouse filled in below applies to this voucher only and must not
        // reach the held article that later rows share.
        schema::CTORZS_Record article = *heldArticle;
        if (Settings.defrakt && IsBlank(article.rkod, 6) && !IsBlank(&header.TelepKod, 1))
            std::memcpy(article.rkod, Settings.WarehouseOfLetter(header.TelepKod).constData(), 6);
        // The row takes the movement code of the same line in the referenced voucher, so that the
        // reversal meets the balance the original was posted on. The date goes into the row key
        // without the first byte of hdatum. If that line cannot be read, the row keeps its own
        // code.
        if (storno) {
            uint8_t referenced[kRowKeyLength];
            referenced[0] = header.htip;
            std::memcpy(referenced + 1, header.hszam, 8);
            std::memcpy(referenced + 9, header.hdatum + 1, 3);
            referenced[12] = uint8_t(line);
            TRow original;
            if (ops::ReadEqual(biztet_, 0, referenced, kRowKeyLength, original))
                row.kod = original.kod;
        }
        const schema::MOZGAS_Record* heldMovement = movements.Find(&row.kod);
        if (heldMovement == nullptr) {
            ReportItemError(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")),
                            QString::number(row.kod), header);
            return false;
        }
        const schema::MOZGAS_Record& movement = *heldMovement;
        const schema::UGYFEL_Record* heldPartner = partners.Find(row.ugyf);
        if (heldPartner == nullptr) {
            ReportItemError(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), Code(row.ugyf, 6), header);
            return false;
        }
        const schema::UGYFEL_Record& partner = *heldPartner;
        // Tested after the three lookups, so an unknown partner stops even a row that moves no
        // stock. Such a row also gets no laboratory sample and no component posting.
        if (movement.keszlet == 0 || article.kjel == 0)
            continue;
        const char* warehouse = IsBlank(header.kulso_rakt, 6) ? article.rkod : header.kulso_rakt;
        float quantity = row.menny;
        // Balances are kept in the article's own unit mee, so a quantity entered in another unit
        // is converted. Without a Converter it is posted as entered.
        if (Converter && std::memcmp(row.me, article.mee, 2) != 0)
            quantity = Converter->Convert(row.ckod, row.me, article.mee, quantity);
        // The direction of the posting: with keszlet -1 (an issue), the new version gives p = -1
        // and undoing it with sign -1 gives +1. For btip 9 both are turned round.
        const int p = movement.keszlet * sign * stornoDirection;
        const uint8_t kind = StockKind(article);
        const bool plain = kind == 0 || kind == 1;
        const bool consignment = partner.kapcs & kStockEffectConsignmentBit;
        // Plain articles post on themselves in both directions. Kind 3 does so only when stock
        // rises; when it falls, PostComponents takes the components instead. A set of kind 2 has
        // no balance posted here.
        if ((plain || (kind == 3 && p > 0))
            && !PostStockQuantity(row, row.ckod, warehouse, quantity, p, stopped, header, stock))
            return false;
        // Gets sign and not p, since the sample depends on whether the row is being undone or
        // posted, not on the direction of the stock.
        PostLabSample(row, header, warehouse, quantity, sign);
        // Goods handed to a consignment partner stay in stock, in the warehouse that bears the
        // partner's code. The negated quantity mirrors the first posting: an issue of 10 with p =
        // -1 books -10 at the warehouse and +10 at the partner. For kind 3 the finished article
        // appears at the partner while its components leave the home warehouse.
        if (consignment && (plain || (kind == 3 && p < 0))
            && !PostStockQuantity(row, row.ckod, partner.kod, -quantity, p, stopped, header, stock))
            return false;
        if (row.vjel && !PostComponents(row, header, kind, quantity, p, consignment ? partner.kod : nullptr,
                                        stopped, stock))
            return false;
    }
    return true;
}

// Reads the BIZVAR rows that begin with the row's key, then posts each component in the same
// direction p as the item.
bool TTetelSave::PostComponents(const TRow& row, const THeader& header, uint8_t itemKind, float quantity,
                                int p, const char* consignmentWarehouse, bool& stopped, THeldStock& stock)
{
    // When false, the loop below still looks up each component's article, and a missing one ends
    // the posting with false.
    const bool posts = itemKind == 2 || (itemKind == 3 && p < 0);
    uint8_t prefix[kRowKeyLength];
    std::memcpy(prefix, &row, kRowKeyLength);
    uint8_t key[255] = {};
    std::memcpy(key, prefix, kRowKeyLength);
    std::vector<schema::BIZVAR_Record> components;
    schema::BIZVAR_Record entry;
    for (bool more = bizvar_->btrv(ops::op::kGetGreaterOrEqual, &entry, 0, key);
         more && std::memcmp(&entry, prefix, kRowKeyLength) == 0;
         more = bizvar_->btrv(ops::op::kGetNext, &entry, 0, key))
        components.push_back(entry);
    const THeldScope held(*this);
    for (const schema::BIZVAR_Record& component : components) {
        const schema::CTORZS_Record* heldArticle = Held().articles.Find(component.kckod);
        if (heldArticle == nullptr)
            return false;
        schema::CTORZS_Record article = *heldArticle;
        // Here the warehouse of the voucher's letter replaces the component's own even when that
        // is filled in, whereas an item row takes it only when its own is blank. A blank mapping
        // changes nothing.
        if (Settings.defrakt && !IsBlank(&header.TelepKod, 1)) {
            const QByteArray mapped = Settings.WarehouseOfLetter(header.TelepKod);
            if (!IsBlank(mapped.constData(), 6))
                std::memcpy(article.rkod, mapped.constData(), 6);
        }
        if (article.kjel == 0 || !posts)
            continue;
        // component.menny is the quantity for one unit of the item: 3 sets with 2 pieces each move
        // 6.
        const float componentQuantity = quantity * component.menny;
        if (!PostStockQuantity(row, component.kckod, article.rkod, componentQuantity, p, stopped, header, stock))
            return false;
        // Only sets are mirrored part by part. For kind 3 the caller has already booked the
        // finished article at the partner.
        if (consignmentWarehouse && itemKind == 2
            && !PostStockQuantity(row, component.kckod, consignmentWarehouse, -componentQuantity, p, stopped, header,
                                  stock))
            return false;
    }
    return true;
}

// Keeps one sample for each row whose article has a method covering the movement code. Undoing a
// row removes the quarantine reservation but leaves the sample, so posting the row again finds it
// by its key and keeps its laboratory number.
void TTetelSave::PostLabSample(const TRow& row, const THeader& header, const char* warehouse, float quantity,
                               int sign)
{
    if (labfej_ == nullptr || metodfej_ == nullptr)
        return;
    schema::METODFEJ_Record method;
    if (!ops::ReadEqual(metodfej_, 0, row.ckod, 8, method) || !MethodCovers(method, row.kod))
        return;
    schema::LABFEJ_Record sample;
    const bool exists = ops::ReadEqual(labfej_, kSampleRowKey, &row, kRowKeyLength, sample);
    // Removed in both passes, so a row posted again with a changed quantity does not reserve
    // twice.
    if (exists && sample.allapot == kQuarantined)
        ops::DeleteByPrefixOnKey<schema::FOGLAL_Record>(foglal_, kSampleKey, &sample, 8,
                                                         offsetof(schema::FOGLAL_Record, minta));
    if (sign < 0)
        return;
    if (exists) {
        ops::ReadEqual(labfej_, kSampleRowKey, &row, kRowKeyLength, sample);
        std::memcpy(sample.ckod, row.ckod, 8);
    } else {
        const QByteArray next = NextLabNumber(labfej_);
        std::memset(&sample, 0, sizeof sample);
        std::memcpy(sample.azon, next.constData(), sizeof sample.azon);
        // The row key is stored from btip onwards as one block, which is what the lookup by
        // kSampleRowKey above finds again.
        std::memcpy(&sample.btip, &row, kRowKeyLength);
        std::memcpy(sample.ckod, row.ckod, 8);
    }
    // Reserves the whole incoming quantity. The row's job number goes into tetkulcs, which
    // ProtectedQuantity compares, so other jobs cannot draw on these goods without the minus-stock
    // check counting them.
    if (method.foglal == 1) {
        schema::FOGLAL_Record reservation;
        std::memset(&reservation, 0, sizeof reservation);
        std::memcpy(reservation.raktar, warehouse, 6);
        std::memcpy(reservation.cikk, row.ckod, 8);
        std::memset(reservation.bszam, ' ', sizeof reservation.bszam);
        reservation.menny = quantity;
        std::memcpy(reservation.ugyf, header.ugyf, 6);
        std::memset(reservation.rszam, ' ', sizeof reservation.rszam);
        std::memcpy(reservation.tetkulcs, row.muszam, 12);
        std::memset(reservation.vdatum, 0xFF, sizeof reservation.vdatum);
        // Ties the reservation to the sample, so the deletion by kSampleKey can find it.
        std::memcpy(reservation.minta, &sample, 8);
        ops::Insert(foglal_, reservation);
        // The state says the reservation exists, so that the next posting
        // of the row replaces it instead of adding a second one.
        sample.allapot = kQuarantined;
    }
    if (exists)
        ops::Update(labfej_, sample);
    else
        ops::Insert(labfej_, sample);
    if (method.profej != 0)
        FileLabSample(sample, method.profej, FirstCharge(row));
}

// Books the quantity on two balances of the warehouse and article: the one of the row's movement
// code, and the total under code 0, on which the minus-stock check works. Missing balances are
// added. False means that the check stopped the posting or AcceptAll refused it.
bool TTetelSave::PostStockQuantity(const TRow& row, const char* article, const char* warehouse,
                                   float quantity, int direction, bool& stopped, const THeader& header,
                                   THeldStock& stock)
{
    // Two negatives make a receipt: -10 with direction -1 adds 10, as in the consignment postings.
    const float delta = quantity * float(direction);
    uint8_t key[16];
    std::memcpy(key, warehouse, 6);
    std::memcpy(key + 6, article, 8);
    std::memcpy(key + 14, &row.kod, 2);
    if (schema::AKESZL_Record* balance = stock.Find(key)) {
        balance->menny += delta;
    } else {
        schema::AKESZL_Record added;
        std::memset(&added, 0, sizeof added);
        std::memcpy(&added, key, 16);
        const THeldScope held(*this);
        const schema::UGYFEL_Record* owner = Held().partners.Find(warehouse);
        // A new balance is marked as foreign stock when the warehouse's partner record has bit 0
        // of kapcs2; a warehouse without a record is not.
        added.idegen = owner != nullptr && (owner->kapcs2 & 1) ? 1 : 0;
        added.menny = delta;
        stock.Add(key, added);
    }
    const uint16_t totalCode = 0;
    std::memcpy(key + 14, &totalCode, 2);
    schema::AKESZL_Record* total = stock.Find(key);
    const float quantityAfter = total ? total->menny + delta : delta;
    // Allows for rounding in float quantities: with kpmenytiz 3 the tolerance is 0.001, so -0.0004
    // raises no warning. With 0 decimals there is no tolerance.
    const double tolerance = Settings.kpmenytiz > 0 ? std::pow(10.0, -Settings.kpmenytiz) : 0;
    // What other jobs have reserved counts as gone: 10 in stock less an issue of 4 leaves 6, and
    // with 7 reserved elsewhere that is -1 and gives the warning. Without minStop the posting then
    // goes on.
    if (Settings.minKeszl
        && quantityAfter - ProtectedQuantity(warehouse, article, row.muszam) < -tolerance) {
        ReportItemError(Tr(QStringLiteral("rsMinuszkeszlet=Mínusz készlet")),
                        Code(article, 8) + u'-' + Code(warehouse, 6), header);
        if (Settings.minStop) {
            stopped = true;
            return false;
        }
    }
    if (total) {
        // Clears the tiny remainders of float arithmetic, so that a used-up article shows exactly
        // zero.
        total->menny = std::fabs(quantityAfter) < Settings.keszmin ? 0.0f : quantityAfter;
    } else {
        schema::AKESZL_Record added;
        std::memset(&added, 0, sizeof added);
        std::memcpy(&added, key, 16);
        added.menny = quantityAfter;
        stock.Add(key, added);
    }
    // The key still carries code 0, and its balance was found or has just been added, so Find has
    // a record to return.
    return delta > 0 ? AcceptAll(row, *stock.Find(key)) : true;
}

// Changes the AKESZL file directly, not the held balances that PostStockQuantity works on. The
// same delta goes to both warehouses, each on the balance of kod and on the total under code 0; a
// balance that does not exist is skipped, not created.
void TTetelSave::AdjustItemStock(const char* article, uint16_t kod, float quantity, const char* warehouse1,
                                 const char* warehouse2)
{
    schema::CTORZS_Record item;
    schema::MOZGAS_Record movement;
    if (!ops::ReadEqual(ctorzs_, 0, article, 8, item) || item.kjel == 0
        || !ops::ReadEqual(mozgas_, 0, &kod, 2, movement) || movement.keszlet == 0)
        return;
    const float delta = float(item.kjel) * float(movement.keszlet) * quantity;
    for (const char* warehouse : {warehouse1, warehouse2}) {
        for (const uint16_t code : {kod, uint16_t(0)}) {
            uint8_t key[16];
            std::memcpy(key, warehouse, 6);
            std::memcpy(key + 6, article, 8);
            std::memcpy(key + 14, &code, 2);
            schema::AKESZL_Record balance;
            if (!ops::ReadEqual(akeszl_, 0, key, 16, balance))
                continue;
            balance.menny += delta;
            ops::Update(akeszl_, balance);
        }
    }
}

// Books the rows that name a box. Unlike PostStockOfRows, it skips a row whose article or movement
// code is missing. False means either that box handling is off or that a box refused a row; rows
// booked before the refusal are not taken back here.
bool TTetelSave::PostBoxStock(const THeader& header, int sign)
{
    if (!Settings.rakthely)
        return false;
    const int direction = BoxDirectionOf(header);
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), key);
        TRow row;
        if (!ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row) || row.lokazon == 0)
            continue;
        schema::CTORZS_Record article;
        schema::MOZGAS_Record movement;
        if (!ops::ReadEqual(ctorzs_, 0, row.ckod, 8, article) || !ops::ReadEqual(mozgas_, 0, &row.kod, 2, movement))
            continue;
        const int factor = article.kjel * movement.keszlet;
        if (factor == 0)
            continue;
        try {
            AddArticleToBox(row.lokazon, row.ckod, false, row.tdatum, double(factor * direction * sign) * row.menny);
        } catch (const EBorvikaException& e) {
            PrfStd().Alert(e.Message());
            return false;
        }
    }
    return true;
}

// Deletes what is reserved under the voucher's bszam for each article on its rows. A second row
// with the same article simply finds nothing left.
void TTetelSave::ReleaseOrderReservations(const THeader& header)
{
    if (foglal_ == nullptr)
        return;
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), rowKey);
        TRow row;
        if (!ops::ReadEqual(biztet_, 0, rowKey, kRowKeyLength, row))
            continue;
        // Each round searches afresh from the order and article, because the record just read is
        // deleted. The loop ends when the next reservation belongs to another order or article.
        for (;;) {
            uint8_t key[255] = {};
            std::memcpy(key, header.bszam, 8);
            std::memcpy(key + 8, row.ckod, 8);
            schema::FOGLAL_Record reservation;
            if (!foglal_->btrv(ops::op::kGetGreaterOrEqual, &reservation, kStockEffectReservationKey, key)
                || std::memcmp(reservation.bszam, header.bszam, 8) != 0
                || std::memcmp(reservation.cikk, row.ckod, 8) != 0)
                break;
            ops::DeleteCurrent(foglal_);
        }
    }
}

} // namespace vouchers
