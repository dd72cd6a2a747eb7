/*
 * Carries the live reservations of one number prefix into the new year as vouchers dated 1
 * January, and can take them out again. Carrying saves each reservation through the regular
 * voucher save bound to the new year's tables, then clears the tour number on the old voucher; one
 * transaction spans the run, so it succeeds or fails as a whole. The carried header keeps the old
 * number and date as its reference, and removal uses that reference to find the old voucher and
 * return its tour number. Removal commits voucher by voucher, so one failure does not undo the
 * others.
 */
#include "app/yearend/rules/ReservationOpening.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherLoad.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace yearend {

namespace op = engine::op;

namespace {

using vouchers::THeader;

// The voucher type that reservations are stored under; it is also the first byte of the header
// key.
constexpr uint8_t kDeliveryNoteOut = 12;
// Compared with etip, which tells reservations from the other vouchers of the same type.
constexpr uint8_t kReservation = 1;
constexpr int kReservationOpeningNumberLength = 8;

QString Number(const THeader& header)
{
    return QString::fromLatin1(header.bszam, kReservationOpeningNumberLength).trimmed();
}

QString WithNumber(const QString& resource, const QString& number)
{
    return Tr(resource).replace(QStringLiteral("%s"), number);
}

// The live reservations of the prefix in key-0 order, read before anything
// is written (a write ends every walk).
std::vector<THeader> Reservations(TTopFile& bizfej, const QByteArray& prefix)
{
    // The key is the type, the prefix and zeros, so the first read lands on the prefix's lowest
    // number. The walk ends at another type or at a number without the prefix, while vouchers that
    // merely are not live reservations are passed over.
    std::vector<THeader> found;
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = kDeliveryNoteOut;
    std::memcpy(key + 1, prefix.constData(), size_t(std::min<qsizetype>(prefix.size(), kReservationOpeningNumberLength)));
    THeader header;
    bizfej.DataLen = sizeof header;
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &header, 0, key);
         more && header.btip == kDeliveryNoteOut
         && QByteArray(header.bszam, kReservationOpeningNumberLength).trimmed().startsWith(prefix);
         more = bizfej.btrv(op::kGetNext, &header, 0, key)) {
        if (header.stat > 0 && header.etip == kReservation)
            found.push_back(header);
        bizfej.DataLen = sizeof header;
    }
    return found;
}

int Percent(int done, int total)
{
    // Multiplied in 64 bits because done * 100 could overflow an int in a large file. 30 of 200
    // gives 15; an empty file gives 0 instead of a division by zero.
    return total > 0 ? int(qint64(done) * 100 / total) : 0;
}

PackedDate FirstOfJanuary(int year)
{
    // The year is split into century and year: 2026 becomes 20, 26, month 1, day 1.
    return PackedDate{uint8_t(year / 100), uint8_t(year % 100), 1, 1};
}

bool Stopped(const TReservationProgress& progress)
{
    // Without a callback the run cannot be stopped.
    return progress.stopped && progress.stopped();
}

void Step(const TReservationProgress& progress, int done, int total, const THeader& header)
{
    if (progress.step)
        progress.step(Percent(done, total), Number(header));
}

// The batch and serial numbers of the voucher's own items (BIZMIN,
// component 0) hung on their items for the save.
void HangBatches(TTopFile& bizmin, const THeader& header, vouchers::TItems& items, int count,
                 vouchers::TSideLists& sideLists)
{
    // Expects item i of the array to be line i + 1 of the voucher, since the row key is built from
    // that position.
    for (int i = 0; i < count; ++i) {
        vouchers::TItemImage& item = items[size_t(i)];
        // Drops any handle that came with the loaded item; an item without batches keeps 0.
        item.sideList = 0;
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(i + 1), rowKey);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, rowKey, sizeof rowKey);
        schema::BIZMIN_Record batch{};
        bizmin.DataLen = sizeof batch;
        // The walk ends at the first row of another item or with a component other than 0, so
        // components' batches are not hung on the item.
        for (bool more = bizmin.btrv(op::kGetGreaterOrEqual, &batch, 0, key);
             more && std::memcmp(&batch, rowKey, sizeof rowKey) == 0 && batch.komp == 0;
             more = bizmin.btrv(op::kGetNext, &batch, 0, key)) {
            vouchers::TTetelRow row(sideLists, item.sideList);
            // The list is created on the item's first batch, and its handle is stored in the item
            // so that later batches join the same list.
            if (row.IsNone()) {
                row = vouchers::TTetelRow::Create(sideLists);
                item.sideList = row.Handle();
            }
            // Rows with sarzstip 1 count as one piece whatever quantity they store; the others
            // bring their own quantity.
            row.AddCharge(batch.charge, batch.sarzstip == 1 ? 1.0 : batch.menny);
            bizmin.DataLen = sizeof batch;
        }
    }
}

// The old reservation as the new year's: the new prefix, 1 January,
// referring to the old one.
THeader CarriedHeader(const THeader& old, const QByteArray& currentPrefix, const QByteArray& nextPrefix,
                      const PackedDate& day)
{
    // Starts from a full copy, so fields not touched below, the tour number among them, go over
    // unchanged.
    THeader carried = old;
    std::memcpy(carried.hszam, old.bszam, kReservationOpeningNumberLength);
    // The reference date has four bytes with the century, while bdatum has three without it, so
    // the century is worked out from the year byte.
    carried.hdatum[0] = vouchers::CenturyOf(old.bdatum[0]);
    std::memcpy(carried.hdatum + 1, old.bdatum, 3);
    // Only the prefix is exchanged. With prefixes "F25" and "F26" the number "F2500012" becomes
    // "F2600012". The result is padded with blanks or cut to 8 characters.
    const QByteArray number =
        (nextPrefix + QByteArray(old.bszam, kReservationOpeningNumberLength).mid(currentPrefix.size())).leftJustified(kReservationOpeningNumberLength, ' ', true);
    std::memcpy(carried.bszam, number.constData(), kReservationOpeningNumberLength);
    const uint8_t date4[4] = {day.Century, day.Year, day.Month, day.Day};
    std::memcpy(carried.bdatum, date4 + 1, 3);
    // These dates have four bytes. IsCarriedOn later recognises a carried voucher by kdatum and
    // tdatum, so a change here must be matched there.
    for (uint8_t* field : {carried.kdatum, carried.edatum, carried.tdatum})
        std::memcpy(field, date4, 4);
    // The notes record number is one of the current year's notes file.
    carried.extazon = 0;
    return carried;
}

// One run of the carrying. The saver holds a pointer to sideLists_ and a callback that captures
// this, so the object must stay where it was built.
class TCarryOver {
public:
    TCarryOver(TTopMan& current, TTopMan& next, vouchers::TVoucherSettings settings)
        : current_(current), saver_(settings)
    {
        saver_.BindTables(&next);
        saver_.SideLists = &sideLists_;
        saver_.OnMessage = [this](const QString& text, const QString& detail) {
            // A stock shortage is recognised by the message text, so this resource string must
            // equal the one the saver reports with. The message is also kept in the run's list,
            // like any other.
            if (text == Tr(QStringLiteral("rsMinuszkeszlet=Mínusz készlet")))
                minusStock_ = true;
            run_.messages << text + detail;
        };
    }

    TReservationRun Run(const QByteArray& currentPrefix, const QByteArray& nextPrefix, int newYear,
                        const TReservationProgress& progress)
    {
        TTopFile& bizfej = *current_.Bizfej();
        const int total = bizfej.RecordCount();
        const PackedDate day = FirstOfJanuary(newYear);
        try {
            TRecordTransaction transaction(true);
            // The whole list is read before the first save, so the writes inside the loop cannot
            // disturb the walk.
            for (const THeader& reservation : Reservations(bizfej, currentPrefix)) {
                if (Stopped(progress)) {
                    // The transaction's end rolls back what was carried.
                    run_.stopped = true;
                    // Nothing of the run remains after the rollback, so the count goes back to
                    // zero, as it does after a failure.
                    run_.done = 0;
                    return run_;
                }
                Step(progress, run_.done, total, reservation);
                Carry(reservation, CarriedHeader(reservation, currentPrefix, nextPrefix, day));
                ++run_.done;
            }
            if (!transaction.Commit())
                throw EBorvikaException(Tr(QStringLiteral("rsErrorUpdating=Hiba az adatok frissítése közben")));
        } catch (const Exception& error) {
            // The transaction has already ended, uncommitted, when this handler runs. The error is
            // returned in the result and not passed on to the caller.
            run_.failure = error.Message();
            run_.done = 0;
        }
        return run_;
    }

private:
    void Carry(const THeader& reservation, THeader header)
    {
        // The loader takes a header it may change, so it gets a copy; ReleaseOld still needs the
        // reservation as it was read.
        THeader old = reservation;
        vouchers::TItems items{};
        int count = 0;
        bool splitRows = false;
        bool currency = false;
        QByteArray firstJob;
        if (!vouchers::LoadVoucherImage(current_.Bizfej(), current_.Biztet(), current_.Bizdev(), splitRows, firstJob,
                                        items, currency, count, old, current_.Ctorzs(), current_.Mozgas()))
            throw EBorvikaException(Tr(QStringLiteral("rsErrorUpdating=Hiba az adatok frissítése közben")));
        // Handles in the items refer to this container, so it is emptied before the batches of the
        // next voucher are hung and again after the save.
        sideLists_.clear();
        HangBatches(*current_.Bizmin(), reservation, items, count, sideLists_);
        minusStock_ = false;
        // Taken before the save, which receives the header and might change it, so that the error
        // names the voucher as it was meant.
        const QString identity = BizIdText(&header, u'b');
        THeader copy{};
        int32_t position = 0;
        bool stopped = false;
        const bool saved = saver_.SaveNew(position, copy, 1, false, false, 0, stopped, items, count, header);
        sideLists_.clear();
        if (!saved)
            run_.messages << WithNumber(QStringLiteral("rsFoglalasNemTeljesult=A foglalás nem teljesült (%s)"),
                                        Number(copy));
        // Checked before the plain failure so that a shortage gets its own message. It ends the
        // run even if the save itself reported success.
        if (stopped || minusStock_)
            throw EBorvikaException(Tr(QStringLiteral(
                "rsMinuszkeszletError=Mínuszkészlet jelenléte miatt a foglalások nyitása nem folytatható")));
        if (!saved)
            throw EBorvikaException(WithNumber(
                QStringLiteral("rsFoglalasokNemTeljesultek=Nem teljesültek a foglalások (Bizonylat: %s)"), identity));
        // Reached only when the new voucher is saved, so the old one does not lose its tour number
        // without a successor.
        ReleaseOld(reservation);
    }

    // The tour number went over with the voucher.
    void ReleaseOld(const THeader& reservation)
    {
        TTopFile& bizfej = *current_.Bizfej();
        uint8_t key[engine::kMaxKeyLength] = {};
        // The header record begins with its own key, so its first bytes are used as the search
        // key.
        std::memcpy(key, &reservation, vouchers::kVoucherKeyLength);
        THeader stored;
        bizfej.DataLen = sizeof stored;
        // Reads the voucher again: the update needs it as the current record, and writing the
        // stored state avoids putting back the older copy from the list.
        if (!bizfej.btrv(op::kGetEqual, &stored, 0, key))
            throw EBorvikaException(Tr(QStringLiteral("rsErrorUpdating=Hiba az adatok frissítése közben")));
        stored.tura = 0;
        bizfej.DataLen = sizeof stored;
        if (!bizfej.btrv(op::kUpdate, &stored, 0, key))
            throw EBorvikaException(Tr(QStringLiteral("rsErrorUpdating=Hiba az adatok frissítése közben")));
    }

    TTopMan& current_;
    vouchers::TTetelSave saver_;
    vouchers::TSideLists sideLists_;
    // Set by the message callback during a save and cleared before each one, so it speaks of the
    // current voucher only.
    bool minusStock_ = false;
    TReservationRun run_;
};

// Deletes the rows of the file whose first bytes are the key; false when
// one could not be deleted.
template <typename Record>
bool DeleteRowsOf(TTopFile& file, const uint8_t* prefix, int length)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, prefix, size_t(length));
    Record row{};
    file.DataLen = sizeof row;
    // Searches afresh after each deletion until the next row has another prefix. A file without
    // such rows gives true.
    while (file.btrv(op::kGetGreaterOrEqual, &row, 0, key) && std::memcmp(&row, prefix, size_t(length)) == 0) {
        if (!file.btrv(op::kDelete, &row, 0, key))
            return false;
        // The read replaced the key with that of the row found; the bare prefix with zeros must be
        // restored or the search would start further on.
        std::memset(key, 0, sizeof key);
        std::memcpy(key, prefix, size_t(length));
        file.DataLen = sizeof row;
    }
    return true;
}

void RemoveCarried(TTopFile& currentBizfej, TTopMan& next, const THeader& carried)
{
    const QString updateError = Tr(QStringLiteral("rsErrorUpdating=Hiba az adatok frissítése közben"));
    const QString deleteError = Tr(QStringLiteral("rsErrorDeleting=Hiba a rekord törlése közben"));
    uint8_t key[engine::kMaxKeyLength] = {};
    // Rebuilds the old voucher's key from the carried one's reference: type, number and the date
    // without its century byte.
    key[0] = kDeliveryNoteOut;
    std::memcpy(key + 1, carried.hszam, kReservationOpeningNumberLength);
    std::memcpy(key + 1 + kReservationOpeningNumberLength, carried.hdatum + 1, 3);
    THeader old;
    currentBizfej.DataLen = sizeof old;
    if (!currentBizfej.btrv(op::kGetEqual, &old, 0, key))
        throw EBorvikaException(updateError);
    // Hands the tour number back from the carried voucher, so a change made to it in the new year
    // is kept.
    old.tura = carried.tura;
    currentBizfej.DataLen = sizeof old;
    if (!currentBizfej.btrv(op::kUpdate, &old, 0, key))
        throw EBorvikaException(updateError);
    uint8_t voucherKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(carried, voucherKey);
    // Items and batches go before the header. If a step fails, the exception leaves the caller's
    // transaction uncommitted and the voucher stays whole.
    if (!DeleteRowsOf<schema::BIZTET_Record>(*next.Biztet(), voucherKey, sizeof voucherKey)
        || !DeleteRowsOf<schema::BIZMIN_Record>(*next.Bizmin(), voucherKey, sizeof voucherKey))
        throw EBorvikaException(deleteError);
    TTopFile& bizfej = *next.Bizfej();
    uint8_t headerKey[engine::kMaxKeyLength] = {};
    std::memcpy(headerKey, voucherKey, sizeof voucherKey);
    THeader stored;
    bizfej.DataLen = sizeof stored;
    // The read makes the header the current record, which the delete then removes.
    if (!bizfej.btrv(op::kGetEqual, &stored, 0, headerKey) || !bizfej.btrv(op::kDelete, &stored, 0, headerKey))
        throw EBorvikaException(deleteError);
}

bool IsCarriedOn(const THeader& header, const PackedDate& day)
{
    // Both dates must be 1 January of the new year, as CarriedHeader sets them; a reservation of
    // the same prefix entered with other dates is left in place.
    const uint8_t date4[4] = {day.Century, day.Year, day.Month, day.Day};
    return std::memcmp(header.kdatum, date4, 4) == 0 && std::memcmp(header.tdatum, header.kdatum, 4) == 0;
}

} // namespace

TReservationRun CarryReservations(TTopMan& current, TTopMan& next, vouchers::TVoucherSettings settings,
                                  const QByteArray& currentPrefix, const QByteArray& nextPrefix, int newYear,
                                  const TReservationProgress& progress)
{
    // The settings were passed by value, so this change affects the run's saver and not the
    // caller's settings.
    settings.bizazon[kDeliveryNoteOut] = QByteArray(kReservationOpeningNumberLength, ' ');
    return TCarryOver(current, next, std::move(settings)).Run(currentPrefix, nextPrefix, newYear, progress);
}

TReservationRun RemoveCarriedReservations(TTopMan& current, TTopMan& next, const QByteArray& nextPrefix,
                                          int newYear, const TReservationProgress& progress)
{
    TReservationRun run;
    TTopFile& bizfej = *next.Bizfej();
    TTopFile& currentBizfej = *current.Bizfej();
    for (TTopFile* file : std::initializer_list<TTopFile*>{&bizfej, next.Biztet(), next.Bizmin(), &currentBizfej})
        file->ErrorMsg = false;
    const int total = bizfej.RecordCount();
    const PackedDate day = FirstOfJanuary(newYear);
    int seen = 0;
    // The list is complete before the first deletion, so removing vouchers does not upset the
    // walk.
    for (const THeader& carried : Reservations(bizfej, nextPrefix)) {
        if (Stopped(progress)) {
            // Unlike in the carrying, vouchers removed before the stop stay removed and remain
            // counted in done.
            run.stopped = true;
            break;
        }
        // Advances for skipped vouchers too, so seen can run ahead of run.done.
        Step(progress, seen++, total, carried);
        if (!IsCarriedOn(carried, day))
            continue;
        try {
            // A transaction for each voucher: a failure rolls back this one, adds a message and
            // lets the loop go on.
            TRecordTransaction transaction(true);
            RemoveCarried(currentBizfej, next, carried);
            // The exception only leads into the handler below, which writes its own text, so it
            // needs no message.
            if (!transaction.Commit())
                throw EBorvikaException(QString());
            ++run.done;
        } catch (const Exception&) {
            run.messages << Tr(QStringLiteral("rsErrorDeleting=Hiba a rekord törlése közben")) + QStringLiteral(" (")
                                + Number(carried) + u')';
        }
    }
    return run;
}

} // namespace yearend
