/*
 * Keeps rows in the order of one comparison and moves an integer cursor over them; searches,
 * sorted inserts and SortBy share that comparison. Execute turns an operation code into a row
 * index, using LowerBound or UpperBound for key searches, and Read then sets the cursor and copies
 * the row out. Variable parts sit in a vector of their own, and a row holds an index into it, so a
 * part follows its row through sorting. Saving walks the rows into a stream; loading replays them
 * through Execute as inserts, so a table with Sorted set orders what it loads.
 */
#include "base/memory/TMemTable.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TPrfStd.h"
#include "base/memory/KeyOrder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

EBorvikaException RecordIndexError(int position)
{
    return EBorvikaException(Tr("rsListIndex=Lista index hiba (%1)").arg(position));
}

// Lowest byte first whatever the machine's own byte order: 300 (0x12C) gives 2C 01 00 00.
QByteArray LittleEndian32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

std::uint32_t FromLittleEndian32(const QByteArray& bytes)
{
    std::uint32_t value = 0;
    // Needs 4 bytes, which LoadFromStream checks first. The step through uint8_t stops a byte of
    // 0x80 or more from being sign-extended into the higher bits where char is signed.
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[i])) << (8 * i);
    return value;
}

// File error codes of the standard error texts.
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int DiskReadError = 100;
constexpr int DiskWriteError = 101;

// For use after a failed open: the code is worked out from what exists on disk, so a failure on an
// existing file counts as access denied.
int OpenErrorCode(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        return PathNotFound;
    return info.exists() ? AccessDenied : FileNotFound;
}

void WriteAll(QIODevice& stream, QByteArrayView bytes)
{
    if (stream.write(bytes.data(), bytes.size()) != bytes.size())
        throw EBorvikaIOException(PrfStd().IOErrorText(DiskWriteError));
}

} // namespace

TMemTable::TMemTable(int recordLength, int keyPosition, int keyLength)
    : RecordLength(recordLength)
{
    AddKey(keyPosition, keyLength);
}

void TMemTable::CheckRecordLength() const
{
    if (RecordLength < 1)
        throw EBorvikaException(Tr("rsMemTableRekordhossz=Hibás rekordhossz: %1").arg(RecordLength));
}

void TMemTable::AddKey(int position, int length)
{
    // With RecordLength 10, position 8 and length 3 end at byte 10 and pass; length 4 would end at
    // 11 and raises. While RecordLength is still 0 the end can't be checked, and Compare shortens
    // the key instead.
    if (position < 1 || length < 0 || (RecordLength > 0 && position + length - 1 > RecordLength))
        throw EBorvikaException(Tr("rsMemTableKulcs=Hibás kulcs: pozíció %1, hossz %2").arg(position).arg(length));
    keys_.push_back({position, length});
}

TMemTable::TMemKey TMemTable::GetKey(int index) const
{
    if (index < 0 || index >= int(keys_.size()))
        throw RecordIndexError(index);
    return keys_[std::size_t(index)];
}

const TMemTable::TMemKey& TMemTable::ActiveKey() const
{
    // KeyIndex is a public field that may hold any number, so it is checked at each use.
    if (KeyIndex < 0 || KeyIndex >= int(keys_.size()))
        throw RecordIndexError(KeyIndex);
    return keys_[std::size_t(KeyIndex)];
}

int TMemTable::Compare(const QByteArray& item1, const std::uint8_t* item2) const
{
    const auto* first = reinterpret_cast<const std::uint8_t*>(item1.constData());
    // The caller's result is returned as it is: Ascending and the keys have no effect on it.
    if (OnCompare)
        return OnCompare(first, item2);
    // For a 10-byte record, a key at position 8 with length 5 compares 10 - 8 + 1 = 3 bytes.
    const TMemKey& key = ActiveKey();
    // A key reaching past the record compares only the bytes the record has.
    const int length = std::clamp(int(item1.size()) - key.Position + 1, 0, key.Length);
    const int result = KeyOrder(first + key.Position - 1, item2 + key.Position - 1, length);
    return Ascending ? result : -result;
}

// First row not before the buffer's key in table order. For keys 10, 20, 20, 30 and a search for
// 20 this gives 1 and UpperBound gives 3; when no such row exists, both give the row count.
int TMemTable::LowerBound(const std::uint8_t* buffer) const
{
    return records_.PartitionPoint([&](const Row& row) { return Compare(row.Bytes, buffer) < 0; });
}

int TMemTable::UpperBound(const std::uint8_t* buffer) const
{
    return records_.PartitionPoint([&](const Row& row) { return Compare(row.Bytes, buffer) <= 0; });
}

void TMemTable::SortBy(int keyIndex)
{
    KeyIndex = keyIndex;
    // Checked here because a table with fewer than two rows never calls Compare, and a bad index
    // would go unnoticed.
    if (!OnCompare)
        ActiveKey();
    // Stable, so that a comparison that is not a strict order cannot break it.
    // Sorted aside (the records' bytes are shared, not copied), so that a
    // caller's comparison that throws leaves the table as it was.
    std::vector<Row> rows;
    rows.reserve(std::size_t(records_.size()));
    records_.ForEach([&](const Row& row) { rows.push_back(row); });
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return Compare(a.Bytes, reinterpret_cast<const std::uint8_t*>(b.Bytes.constData())) < 0;
    });
    // Position is not adjusted, so after a sort the cursor may name a different record.
    records_.clear();
    for (Row& row : rows)
        records_.push_back(std::move(row));
}

TMemTable::Row& TMemTable::Current()
{
    if (!HasCurrent())
        throw RecordIndexError(Position);
    return records_[Position];
}

bool TMemTable::Read(int position, void* buffer)
{
    // Set even when the index is out of range: -1 or the row count is how the cursor remembers a
    // failed search or a run off either end.
    Position = position;
    if (!HasCurrent())
        return false;
    const QByteArray& bytes = records_[Position].Bytes;
    std::memcpy(buffer, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

bool TMemTable::Execute(int op, void* buffer)
{
    const auto* key = static_cast<const std::uint8_t*>(buffer);
    const int count = GetRecordCount();
    bool result = true;
    // On an empty table reads fail here, leaving cursor and buffer as they were.
    if (op >= mtFirst && op <= mtPrevious && count == 0) {
        result = false;
    } else {
        switch (op) {
        case mtFirst:
            result = Read(0, buffer);
            break;
        case mtLast:
            result = Read(count - 1, buffer);
            break;
        case mtEqual: {
            const int at = LowerBound(key);
            // LowerBound gives only the place where the key would stand, so the row there must
            // also compare equal. A miss passes -1, which leaves the table without a current
            // record.
            result = Read(at < count && Compare(records_[at].Bytes, key) == 0 ? at : -1, buffer);
            break;
        }
        case mtGreater:
        case mtGreaterOrEqual: {
            const int at = op == mtGreater ? UpperBound(key) : LowerBound(key);
            result = Read(at < count ? at : -1, buffer);
            break;
        }
        case mtLess:
            // The row before the first one not less than the key; if that is row 0, the index
            // becomes -1 and the read fails.
            result = Read(LowerBound(key) - 1, buffer);
            break;
        case mtLessOrEqual:
            result = Read(UpperBound(key) - 1, buffer);
            break;
        case mtNext:
            // Stops one past the last row, so that mtPrevious then reads the last row; likewise
            // mtNext after running off the front reads row 0.
            result = Read(std::min(Position + 1, count), buffer);
            break;
        case mtPrevious:
            result = Read(std::max(Position - 1, -1), buffer);
            break;
        case mtInsert: {
            CheckRecordLength();
            // LowerBound puts a new record before the ones equal to it; without Sorted it goes to
            // the end.
            const int at = Sorted && count > 0 ? LowerBound(key) : count;
            Row row{QByteArray(static_cast<const char*>(buffer), RecordLength), -1};
            records_.insert(at, std::move(row));
            Position = at;
            break;
        }
        case mtDelete:
            // Called for its check alone. The cursor keeps its index, so it then names the record
            // that followed the deleted one, or none if that was the last.
            Current();
            records_.erase(Position);
            break;
        case mtUpdate: {
            // The row stays where it is even if its key bytes change; the table must then be
            // sorted again before the next search.
            QByteArray& bytes = Current().Bytes;
            std::memcpy(bytes.data(), buffer, std::size_t(bytes.size()));
            break;
        }
        default:
            PrfStd().ShowMsg(QStringLiteral("Érvénytelen funkció-kód!!!"));
            result = Read(Position, buffer);
            break;
        }
    }
    Found = result;
    return result;
}

void TMemTable::SetVarData(QByteArrayView data)
{
    if (!HasCurrent())
        return;
    Row& row = Current();
    // A row's first part gets a new slot, later ones overwrite it. Slots are given up only in
    // Clear, as removing one would shift the indexes held by other rows.
    if (row.VarIndex < 0) {
        varParts_.emplace_back(data.toByteArray());
        row.VarIndex = int(varParts_.size()) - 1;
    } else {
        varParts_[std::size_t(row.VarIndex)] = data.toByteArray();
    }
}

void TMemTable::ClearVarData()
{
    if (HasCurrent())
        Current().VarIndex = -1;
}

bool TMemTable::GetVarData(QByteArrayView& data) const
{
    data = {};
    if (!HasCurrent())
        return false;
    const int index = records_[Position].VarIndex;
    if (index < 0)
        return false;
    // The view points into the stored part and is valid only until that part is replaced or the
    // table is cleared.
    data = varParts_[std::size_t(index)];
    return true;
}

void TMemTable::SaveToStream(QIODevice& stream)
{
    records_.ForEach([&](const Row& row) {
        WriteAll(stream, row.Bytes);
        if (!VarRec)
            return;
        const QByteArray part = row.VarIndex < 0 ? QByteArray() : varParts_[std::size_t(row.VarIndex)];
        WriteAll(stream, LittleEndian32(std::uint32_t(part.size())));
        WriteAll(stream, part);
    });
    // Saving leaves the cursor past the last row, so mtPrevious reads the last record next.
    if (!records_.empty())
        Position = GetRecordCount();
}

void TMemTable::LoadFromStream(QIODevice& stream)
{
    CheckRecordLength();
    stream.seek(0);
    for (;;) {
        QByteArray record = stream.read(RecordLength);
        if (record.size() < RecordLength)
            return;
        // The insert leaves the cursor on the new row, wherever sorting put it, so SetVarData
        // below reaches the right record.
        Execute(mtInsert, record.data());
        if (!VarRec)
            continue;
        const QByteArray length = stream.read(4);
        if (length.size() < 4)
            return;
        const std::uint32_t size = FromLittleEndian32(length);
        // Missing and empty parts are both saved as length 0, so an empty part comes back as none.
        if (size == 0)
            continue;
        // A length beyond the stream's end marks a cut-off part.
        if (size > std::uint32_t(std::max<qint64>(stream.bytesAvailable(), 0)))
            return;
        const QByteArray part = stream.read(qint64(size));
        if (part.size() < qsizetype(size))
            return;
        SetVarData(part);
    }
}

void TMemTable::SaveToFile(const QString& fileName)
{
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    // The whole image is built in memory before the file is opened and truncated, so an error
    // while building it leaves an existing file untouched.
    SaveToStream(memory);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        PrfStd().ReportIOError(OpenErrorCode(fileName), fileName);
    if (file.write(memory.data()) != memory.data().size() || !file.flush())
        PrfStd().ReportIOError(DiskWriteError, fileName);
}

void TMemTable::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        PrfStd().ReportIOError(OpenErrorCode(fileName), fileName);
    // Read in full before the first insert, so a read error is noticed while the table is still
    // unchanged.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        PrfStd().ReportIOError(DiskReadError, fileName);
    QBuffer memory(&bytes);
    memory.open(QIODevice::ReadOnly);
    LoadFromStream(memory);
}

void TMemTable::Clear()
{
    // Rows and parts must go together, since rows index into varParts_. Keys and saved positions
    // stay.
    records_.clear();
    varParts_.clear();
    Position = -1;
}

void TMemTable::PushPosition()
{
    // Saves a bare index: inserts, deletes or a sort before PopPosition can make it name another
    // record.
    positionStack_.push_back(Position);
}

bool TMemTable::PopPosition()
{
    if (positionStack_.empty())
        return false;
    Position = positionStack_.back();
    positionStack_.pop_back();
    return true;
}
