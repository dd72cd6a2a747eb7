/*
 * Keeps containers in a Btrieve file, one record for each id: the id byte, a space-padded name,
 * the kind byte, reserved bytes and then the icon. Insert picks a free id and writes within one
 * transaction. Rename and Update first read the record, which both supplies the bytes to keep and
 * positions the file for the rewrite.
 */
#include "app/crm/icons/ContainerStore.h"

#include "base/core/CodePage.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace crm {

namespace {

namespace op = engine::op;

constexpr int kNameLength = 50;
// The id takes byte 0 and the name bytes 1 to 50, so the kind follows at 51.
constexpr int kKindOffset = 51;
constexpr std::uint16_t kContainerBuffer = kContainerIconOffset + kContainerIconLimit;
constexpr int kHighestId = 255;

} // namespace

QString ContainerStoreFullText() { return QStringLiteral("Legfeljebb 255 konténer lehet"); }

// Goes one past the highest id while it can, and looks for gaps only once 255 is taken: {1, 2, 5}
// gives 6, {1, 2, 255} gives 3. It never hands out 0, which Insert returns when nothing was
// stored.
std::optional<std::uint8_t> NextContainerId(const std::set<std::uint8_t>& used)
{
    if (used.empty())
        return std::uint8_t(1);
    if (*used.rbegin() < kHighestId)
        return std::uint8_t(*used.rbegin() + 1);
    for (int id = 1; id < kHighestId; ++id)
        if (!used.count(std::uint8_t(id)))
            return std::uint8_t(id);
    return std::nullopt;
}

QByteArray ContainerRecord(std::uint8_t id, const QString& name, std::uint8_t kind, const QByteArray& icon)
{
    QByteArray record(kContainerIconOffset, '\0');
    record[0] = char(id);
    // Cut and padded after the conversion, so the limit counts stored bytes and the copy below
    // always has its 50.
    const QByteArray stored = ToCp1250(name).left(kNameLength).leftJustified(kNameLength, ' ');
    std::memcpy(record.data() + 1, stored.constData(), kNameLength);
    record[kKindOffset] = char(kind);
    return record + icon;
}

bool TContainerStore::UsedIds(std::set<std::uint8_t>& used)
{
    // The key alone is enough to know the ids.
    std::uint8_t key[255] = {};
    QByteArray record(kContainerBuffer, '\0');
    for (bool on = QuietOp(file_, op::kGetFirst + op::kKeyOnlyBias, record.data(), kContainerBuffer, 0, key); on;
         on = QuietOp(file_, op::kGetNext + op::kKeyOnlyBias, record.data(), kContainerBuffer, 0, key))
        used.insert(key[0]);
    // Status 9 is the end of the file, the normal end of the loop. Any other error fails the call,
    // since a partial set could lead to an id already in use.
    return file_.Status == 9 || file_.Status == 0;
}

TInsertResult TContainerStore::Insert(const QString& name, std::uint8_t kind, const QByteArray& icon)
{
    // Started before the ids are read, so that the choice of the id and the insert belong to the
    // same transaction.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return {};
    std::set<std::uint8_t> used;
    if (!UsedIds(used))
        return {};
    const std::optional<std::uint8_t> id = NextContainerId(used);
    // The true flag tells a full store from a failed operation, which returns the default result.
    if (!id)
        return {0, true};
    QByteArray record = ContainerRecord(*id, name, kind, icon);
    std::uint8_t key[255] = {*id};
    if (!QuietOp(file_, op::kInsert, record.data(), std::uint16_t(record.size()), 0, key) || !transaction.Commit())
        return {};
    return {*id, false};
}

bool TContainerStore::ReadRecord(std::uint8_t id, QByteArray& record)
{
    record = QByteArray(kContainerBuffer, '\0');
    std::uint8_t key[255] = {id};
    if (!QuietOp(file_, op::kGetEqual, record.data(), kContainerBuffer, 0, key))
        return false;
    record.truncate(file_.DataLen);
    // A record must reach the kind byte, at least 52 bytes, so callers may read the name and kind
    // without checking.
    return record.size() > kKindOffset;
}

std::optional<TContainer> TContainerStore::Read(std::uint8_t id)
{
    QByteArray record;
    if (!ReadRecord(id, record))
        return std::nullopt;
    return TContainer{id, FromCp1250(QByteArrayView(record.constData() + 1, kNameLength)).trimmed(),
                      std::uint8_t(record.at(kKindOffset)), record.mid(kContainerIconOffset)};
}

bool TContainerStore::Delete(std::uint8_t id)
{
    // The fixed part positions the record; the icon is not needed to delete it.
    QByteArray record(kContainerIconOffset, '\0');
    std::uint8_t key[255] = {id};
    file_.DataLen = kContainerIconOffset;
    const bool saved = file_.ErrorMsg;
    file_.ErrorMsg = false;
    // Status 22 reports a buffer too short for the whole record, expected here when there is an
    // icon; the record is still positioned for the delete.
    const bool read = file_.btrv(op::kGetEqual, record.data(), 0, key) && (file_.Status == 0 || file_.Status == 22);
    file_.ErrorMsg = saved;
    return read && QuietOp(file_, op::kDelete, record.data(), kContainerIconOffset, 0, key);
}

// Updates the record the file is positioned on, so a successful ReadRecord of the same id must
// come directly before.
bool TContainerStore::Rewrite(std::uint8_t id, const QByteArray& record)
{
    QByteArray bytes = record;
    std::uint8_t key[255] = {id};
    return QuietOp(file_, op::kUpdate, bytes.data(), std::uint16_t(bytes.size()), 0, key);
}

bool TContainerStore::Rename(std::uint8_t id, const QString& name)
{
    QByteArray record;
    if (!ReadRecord(id, record))
        return false;
    const QByteArray fixed = ContainerRecord(id, name, std::uint8_t(record.at(kKindOffset)), QByteArray());
    // Replaces the id and name with the same number of bytes, so the kind, the reserved bytes and
    // the icon stay in place.
    record.replace(0, kKindOffset, fixed.left(kKindOffset));
    return Rewrite(id, record);
}

bool TContainerStore::Update(std::uint8_t id, const QString& name, std::uint8_t kind, const QByteArray& icon)
{
    QByteArray record;
    if (!ReadRecord(id, record))
        return false;
    // The reserved bytes stay as they were read.
    QByteArray changed = ContainerRecord(id, name, kind, icon);
    // Padding a short record's reserved part to full length keeps the new icon at its offset.
    changed.replace(kKindOffset + 1, kContainerIconOffset - kKindOffset - 1,
                    record.mid(kKindOffset + 1, kContainerIconOffset - kKindOffset - 1)
                        .leftJustified(kContainerIconOffset - kKindOffset - 1, '\0'));
    return Rewrite(id, changed);
}

} // namespace crm
