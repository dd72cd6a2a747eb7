#include "app/orders/supplier/rules/OrderRecords.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/CodePage.h"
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

QByteArray UserReservationOwner(int user)
{
    return (QByteArray("#####") + QByteArray::number(user)).leftJustified(8, ' ', true);
}

namespace {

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
    const bool exists = ReadGroupBytes(rendef, group.head.csoport, kGroupMaxLength, stored);
    rendef.DataLen = uint16_t(record.size());
    uint8_t key[255] = {};
    if (!rendef.btrv(exists ? op::kUpdate : op::kInsert, record.data(), 0, key))
        throw ETranException(rendef.StatusText());
}

namespace {

QString NoteTooLong()
{
    return Tr(QStringLiteral("rsNoteTooLong=A feljegyzés túl hosszú, legfeljebb %1 bájt lehet")).arg(kNoteTextLimit);
}

} // namespace

QByteArray OrderNoteRecord(int32_t number, const QByteArray& order, const QStringList& lines)
{
    QByteArray record(kNoteFixedLength, '\0');
    std::memcpy(record.data(), &number, 4);
    std::memcpy(record.data() + 4, order.left(8).leftJustified(8, ' ').constData(), 8);
    for (const QString& line : lines) {
        const QByteArray dos = Cp1250ToDos(ToCp1250(line)).left(255);
        record += char(uint8_t(dos.size()));
        record += dos;
    }
    if (record.size() - kNoteFixedLength > kNoteTextLimit)
        throw ETranException(NoteTooLong());
    return record;
}

QStringList OrderNoteLines(QByteArrayView record)
{
    QStringList lines;
    qsizetype at = kNoteFixedLength;
    while (at < record.size()) {
        const int length = uint8_t(record[at]);
        lines.append(FromCp1250(DosToCp1250(record.sliced(at + 1, std::min<qsizetype>(length, record.size() - at - 1)))));
        at += 1 + length;
    }
    return lines;
}

QStringList ReadOrderNote(TTopFile& rendex, int32_t number)
{
    if (number == 0)
        return {};
    QByteArray record(kNoteFixedLength + kNoteTextLimit, '\0');
    uint8_t key[255] = {};
    std::memcpy(key, &number, 4);
    rendex.DataLen = uint16_t(record.size());
    const bool errors = rendex.ErrorMsg;
    rendex.ErrorMsg = false;
    const bool found = rendex.btrv(op::kGetEqual, record.data(), 0, key);
    rendex.ErrorMsg = errors;
    if (!found)
        return {};
    record.truncate(rendex.DataLen);
    return OrderNoteLines(record);
}

bool SaveOrderNote(TTopFile& renfuj, TTopFile& rendex, const QByteArray& order, const QStringList& lines,
                   QString& message)
{
    message.clear();
    try {
        OrderNoteRecord(0, order, lines);  // refuses a text that does not fit before anything is written
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsNotesz=NOTESZ írás/olvasás hiba")));
        schema::RENFUJ_Record header{};
        char key[255] = {};
        std::memcpy(key, order.left(8).leftJustified(8, ' ').constData(), 8);
        if (!renfuj.btrv(op::kGetEqual, &header, 0, key))
            throw ETranException(renfuj.StatusText());
        int32_t number = header.notesz;
        if (number == 0) {
            QByteArray fresh = OrderNoteRecord(0, order, {});
            rendex.DataLen = uint16_t(fresh.size());
            uint8_t none[255] = {};
            if (!rendex.btrv(op::kInsert, fresh.data(), 0, none))
                throw ETranException(rendex.StatusText());
            std::memcpy(&number, fresh.constData(), 4);
            header.notesz = number;
            if (!renfuj.btrv(op::kUpdate, &header, 0, key))
                throw ETranException(renfuj.StatusText());
        }
        QByteArray stored(kNoteFixedLength + kNoteTextLimit, '\0');
        uint8_t noteKey[255] = {};
        std::memcpy(noteKey, &number, 4);
        rendex.DataLen = uint16_t(stored.size());
        if (!rendex.btrv(op::kGetEqual, stored.data(), 0, noteKey))
            throw ETranException(rendex.StatusText());
        QByteArray record = OrderNoteRecord(number, order, lines);
        rendex.DataLen = uint16_t(record.size());
        if (!rendex.btrv(op::kUpdate, record.data(), 0, noteKey))
            throw ETranException(rendex.StatusText());
        if (!transaction.Commit())
            throw ETranException(Tr(QStringLiteral("rsNotesz=NOTESZ írás/olvasás hiba")));
    } catch (const Exception& error) {
        message = error.Message();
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
    const double disposed = vouchers::SumDiszpoQuantity(*man.Diszpo(), orderRow);
    return std::max(0.0, disposed - vouchers::LinkedQuantity(man, order, line.sorsz));
}

} // namespace supplierorders
