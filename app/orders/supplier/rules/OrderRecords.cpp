/*
 * Numbers orders and order groups, moves a group between its variable-length record and
 * TOrderGroup, and handles an order's note and a line's remaining quantity. The group calls meet
 * in ReadGroupBytes: ReadGroup, ReadGroupHead and WriteGroup go through it for the lookup by
 * number and kind. ErrorMsg is switched off around lookups where a miss is an ordinary answer,
 * then put back as the caller had it. No state is kept here between calls; the file objects carry
 * the record position and DataLen, so a read and the write that builds on it must stay adjacent.
 */
#include "app/orders/supplier/rules/OrderRecords.h"

#include "app/records/notes/NotePage.h"
#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace supplierorders {

namespace op = engine::op;

// Looks downwards from "99999999" on key 0, so the first hit is the greatest number: "00000041"
// stored gives "00000042". Nothing is reserved by this call; until the caller inserts an order
// with the number, a second call returns the same one.
QByteArray NewOrderNumber(TTopFile& renfuj)
{
    schema::RENFUJ_Record last{};
    char key[255] = {};
    std::memcpy(key, "99999999", 8);
    const bool errors = renfuj.ErrorMsg;
    renfuj.ErrorMsg = false;
    const bool found = renfuj.btrv(op::kGetLessOrEqual, &last, 0, key);
    renfuj.ErrorMsg = errors;
    const qlonglong previous = found ? QByteArray(last.rszam, 8).trimmed().toLongLong() : 0;
    return QByteArray::number(previous + 1).rightJustified(8, '0');
}

int32_t NewGroupNumber(TTopFile& rendef)
{
    QByteArray record(kGroupMaxLength, '\0');
    uint8_t key[255] = {};
    // The search starts above the range of group numbers and steps down to the nearest stored one.
    // With groups 1 to 17 stored the read lands on 17 and the result is 18.
    const int32_t beyond = 10'000'000;
    std::memcpy(key, &beyond, 4);
    key[4] = kGroupKind;
    rendef.DataLen = uint16_t(kGroupMaxLength);
    const bool errors = rendef.ErrorMsg;
    rendef.ErrorMsg = false;
    const bool found = rendef.btrv(op::kGetLessOrEqual, record.data(), 0, key);
    rendef.ErrorMsg = errors;
    int32_t previous = 0;
    if (found)
        std::memcpy(&previous, record.constData(), 4);
    return previous + 1;
}

QByteArray GroupOwner(int32_t group) { return QByteArray::number(group).rightJustified(8, '0'); }

// User 12 gives "#####12 ". The leading "#####" keeps these owners apart from GroupOwner's, which
// are digits only, so both kinds can share one key of the reservations.
QByteArray UserReservationOwner(int user)
{
    return (QByteArray("#####") + QByteArray::number(user)).leftJustified(8, ' ', true);
}

namespace {

// Fetches up to length bytes of the group into a zeroed buffer of full size, so a short read
// leaves zeros behind it. After the call rendef.DataLen holds the length delivered, which
// ReadGroup needs.
bool ReadGroupBytes(TTopFile& rendef, int32_t number, int length, QByteArray& record)
{
    record = QByteArray(kGroupMaxLength, '\0');
    uint8_t key[255] = {};
    std::memcpy(key, &number, 4);
    key[4] = kGroupKind;
    rendef.DataLen = uint16_t(length);
    const bool errors = rendef.ErrorMsg;
    rendef.ErrorMsg = false;
    const bool found = rendef.btrv(op::kGetEqual, record.data(), 0, key);
    rendef.ErrorMsg = errors;
    return found;
}

} // namespace

bool ReadGroup(TTopFile& rendef, int32_t number, TOrderGroup& group)
{
    QByteArray record;
    if (!ReadGroupBytes(rendef, number, kGroupMaxLength, record))
        return false;
    std::memcpy(&group.head, record.constData(), kGroupFixedLength);
    // Trusts neither count alone: with darab 3 but DataLen 242 only (242 - 226) / 8 = 2 orders are
    // taken, so no number is built from bytes that were not read.
    const int stored = std::min<int>(group.head.darab, (rendef.DataLen - kGroupFixedLength) / 8);
    group.orders.clear();
    for (int i = 0; i < stored; ++i)
        group.orders.append(record.mid(kGroupFixedLength + 8 * i, 8));
    return true;
}

bool ReadGroupHead(TTopFile& rendef, int32_t number, schema::RENDEF_Record& head)
{
    QByteArray record;
    if (!ReadGroupBytes(rendef, number, kGroupFixedLength, record))
        return false;
    std::memcpy(&head, record.constData(), kGroupFixedLength);
    return true;
}

// Works on a copy of the head, so the caller's darab and tipus stay as they were. Three orders
// give 226 + 24 = 250 bytes.
QByteArray GroupRecord(const TOrderGroup& group)
{
    schema::RENDEF_Record head = group.head;
    head.tipus = kGroupKind;
    head.darab = uint16_t(group.orders.size());
    QByteArray record(reinterpret_cast<const char*>(&head), kGroupFixedLength);
    for (const QByteArray& order : group.orders)
        record += order.left(8).leftJustified(8, ' ');
    return record;
}

QString GroupSizeRefusal(int orders)
{
    if (orders <= kMaxGroupOrders)
        return {};
    return Tr(QStringLiteral("rsCsoportTele=Egy rendelés csoportban legfeljebb %1 vevői rendelés lehet")).arg(kMaxGroupOrders);
}

void WriteGroup(TTopFile& rendef, const TOrderGroup& group)
{
    if (const QString refusal = GroupSizeRefusal(int(group.orders.size())); !refusal.isEmpty())
        throw ETranException(refusal);
    QByteArray record = GroupRecord(group);
    QByteArray stored;
    // This read decides between update and insert, and it also makes the stored group the current
    // record, which the update then overwrites. No other operation on rendef may come between the
    // two.
    const bool exists = ReadGroupBytes(rendef, group.head.csoport, kGroupMaxLength, stored);
    // DataLen must be set again after the read, since it now gives the length to write; a group
    // that lost orders becomes a shorter record.
    rendef.DataLen = uint16_t(record.size());
    uint8_t key[255] = {};
    if (!rendef.btrv(exists ? op::kUpdate : op::kInsert, record.data(), 0, key))
        throw ETranException(rendef.StatusText());
}

QStringList ReadOrderNote(TTopMan& man, const schema::RENFUJ_Record& order)
{
    notes::TNotePage page(man, notes::kOrderNotes);
    page.Owner = QByteArray(reinterpret_cast<const char*>(&order), sizeof order);
    int keysFound = 0;
    QStringList lines;
    for (const notes::TNoteLine& line : page.Load(keysFound))
        lines.append(line.text);
    return lines;
}

bool SaveOrderNote(TTopMan& man, const QByteArray& order, const QStringList& lines, QString& message)
{
    message.clear();
    schema::RENFUJ_Record header{};
    char key[255] = {};
    std::memcpy(key, order.left(8).leftJustified(8, ' ').constData(), 8);
    if (!man.Renfuj()->btrv(op::kGetEqual, &header, 0, key)) {
        message = Tr(QStringLiteral("rsNotesz=NOTESZ írás/olvasás hiba"));
        PrfStd().Alert(message, QString::fromLatin1(order));
        return false;
    }
    notes::TNotePage page(man, notes::kOrderNotes);
    page.Owner = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
    // The key words marked on the notes page stay wherever the text still holds them.
    int keysFound = 0;
    // The key words have to be collected before Save replaces the stored text they are read from.
    const QStringList keys = notes::KeyWords(page.Load(keysFound));
    notes::TNoteText text;
    for (const QString& line : lines)
        text.append({line, {}});
    if (!page.Save(notes::NoteTextOf(notes::NoteTextBytes(text), keys))) {
        message = page.Message;
        return false;
    }
    return true;
}

double OutstandingQuantity(TTopMan& man, const schema::RENFUJ_Record& order, const schema::RENTUJ_Record& line)
{
    if (line.stat >= vouchers::kFulfilledOrder)
        return 0;
    vouchers::TRow orderRow{};
    std::memcpy(orderRow.bszam, line.rszam, sizeof line.rszam);
    orderRow.sor = line.sorsz;
    // Ten disposed and four linked leave 6; four disposed and six linked would give -2, which the
    // max turns into 0.
    const double disposed = vouchers::SumDiszpoQuantity(*man.Diszpo(), orderRow);
    return std::max(0.0, disposed - vouchers::LinkedQuantity(man, order, line.sorsz));
}

} // namespace supplierorders
