/*
 * Keeps fixed-length records in one contiguous block, sorted by a key that lies inside each
 * record, and works on them through numbered operations that answer with a status. Loaded checks
 * the dimensions and opens the table; until then imem refuses every operation. imem hands each
 * code on with a single buffer, which brings the record or search key in and takes the result out.
 * The operations share position_, the index of the current record: reads and inserts set it, while
 * update, delete and the next and previous steps start from it.
 */
#include "base/memory/TImemFile.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TPrfStd.h"
#include "base/memory/KeyOrder.h"

#include <algorithm>
#include <cstring>

TImemFile::TImemFile(int recordLength, int keyPos, int keyLength, std::int32_t records)
{
    // Checked before the casts to eight bits below: a record length of 300 would become 44 and
    // could then pass the check in Loaded.
    if (recordLength < 1 || recordLength > 255 || keyPos < 1 || keyLength < 0
        || keyPos + keyLength - 1 > recordLength) {
        throw EBorvikaException(
            Tr("rsImemMeretek=Hibás memóriatábla méretek: rekordhossz %1, kulcs pozíció %2, kulcshossz %3")
                .arg(recordLength)
                .arg(keyPos)
                .arg(keyLength));
    }
    RecordLength = std::uint8_t(recordLength);
    KeyPos = std::uint8_t(keyPos);
    KeyLength = std::uint8_t(keyLength);
    Records = records;
    Loaded();
}

TImemFile::~TImemFile()
{
    if (OnIClose)
        OnIClose();
}

void TImemFile::Loaded()
{
    if (RecordLength < 1 || KeyPos < 1 || KeyPos + KeyLength - 1 > RecordLength || Records < 0) {
        throw EBorvikaException(
            Tr("rsImemMeretek=Hibás memóriatábla méretek: rekordhossz %1, kulcs pozíció %2, kulcshossz %3")
                .arg(RecordLength)
                .arg(KeyPos)
                .arg(KeyLength));
    }
    capacity_ = Records > 0 ? Records : std::int32_t(UnsizedBlockBytes / RecordLength);
    block_.clear();
    created_ = true;
    ClearFile();
    // Comes last, so that the handler finds an empty table that already accepts operations.
    if (OnICreate)
        OnICreate();
}

void TImemFile::ClearFile()
{
    count_ = 0;
    position_ = 0;
}

int TImemFile::CompareKey(std::int32_t index, const std::uint8_t* buffer)
{
    // KeyPos counts from 1: position 3 with length 4 means bytes 2 to 5. A search buffer is laid
    // out like a record, with the key at the same place.
    return KeyOrder(Record(index) + KeyPos - 1, buffer + KeyPos - 1, KeyLength);
}

// The first index whose key is not below the buffer's, or count_ when there is none. With keys 10,
// 20, 20, 30 a search for 20 gives 1 here and 3 from UpperBound; for 25 both give 3.
std::int32_t TImemFile::LowerBound(const std::uint8_t* buffer)
{
    std::int32_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (CompareKey(mid, buffer) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::int32_t TImemFile::UpperBound(const std::uint8_t* buffer)
{
    std::int32_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (CompareKey(mid, buffer) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The block grows up to the capacity instead of being taken whole at the
// start, so that a large capacity costs nothing until it is used.
bool TImemFile::MakeRoomForOne()
{
    if (count_ >= capacity_)
        return false;
    const std::size_t needed = std::size_t(count_ + 1) * RecordLength;
    if (needed > block_.size()) {
        // Doubles from a first 64 records up to the capacity: with a capacity of 100 the block
        // holds 64 records, then 100. The resize may move the block, so pointers from Record taken
        // earlier no longer hold.
        const std::int64_t grown = std::max<std::int64_t>(std::int64_t(count_) * 2, 64);
        block_.resize(std::size_t(std::min<std::int64_t>(grown, capacity_)) * RecordLength);
    }
    return true;
}

std::uint8_t TImemFile::ReadAt(std::int32_t index, std::uint8_t* buffer)
{
    position_ = index;
    // Copies a whole record, so the buffer must have room for RecordLength bytes even when only a
    // key was put in.
    std::memcpy(buffer, Record(index), RecordLength);
    return imemOk;
}

std::uint8_t TImemFile::Insert(const std::uint8_t* buffer)
{
    if (!MakeRoomForOne())
        return imemFull;
    // A record with an existing key is accepted and goes after its equals, so duplicates keep the
    // order of their insertion.
    const std::int32_t at = UpperBound(buffer);
    std::memmove(Record(at + 1), Record(at), std::size_t(count_ - at) * RecordLength);
    std::memcpy(Record(at), buffer, RecordLength);
    ++count_;
    position_ = at;
    return imemOk;
}

// A changed key moves the record to its place among the others, so that the
// table stays sorted; the moved record stays current.
std::uint8_t TImemFile::Update(const std::uint8_t* buffer)
{
    if (count_ == 0)
        return imemEmpty;
    if (position_ < 0 || position_ >= count_)
        return imemBadPosition;
    if (CompareKey(position_, buffer) == 0) {
        std::memcpy(Record(position_), buffer, RecordLength);
        return imemOk;
    }
    // The old record is taken out before the search, so that UpperBound sees a sorted table. With
    // keys 10, 20, 30 and the first changed to 25, the rest is 20, 30, the place found is 1, and
    // the result is 20, 25, 30.
    const std::int32_t from = position_;
    std::memmove(Record(from), Record(from + 1), std::size_t(count_ - from - 1) * RecordLength);
    --count_;
    const std::int32_t at = UpperBound(buffer);
    std::memmove(Record(at + 1), Record(at), std::size_t(count_ - at) * RecordLength);
    std::memcpy(Record(at), buffer, RecordLength);
    ++count_;
    position_ = at;
    return imemOk;
}

std::uint8_t TImemFile::Delete()
{
    if (count_ == 0)
        return imemEmpty;
    if (position_ < 0 || position_ >= count_)
        return imemBadPosition;
    std::memmove(Record(position_), Record(position_ + 1),
                 std::size_t(count_ - position_ - 1) * RecordLength);
    // position_ stays, so the record that followed is now current. After the last record is
    // deleted it equals count_, and update and delete answer imemBadPosition, or imemEmpty if
    // nothing is left.
    --count_;
    return imemOk;
}

// Writes the index low byte first on any machine: 258 gives the bytes 2, 1, 0, 0. A record shorter
// than four bytes receives only the low bytes. The value is an index, so an insert or delete
// before it makes it name another record.
void TImemFile::GetPosition(std::uint8_t* buffer) const
{
    const std::uint32_t value = std::uint32_t(position_);
    const int bytes = std::min<int>(4, RecordLength);
    for (int i = 0; i < bytes; ++i)
        buffer[i] = std::uint8_t(value >> (8 * i));
}

std::uint8_t TImemFile::GetDirect(std::uint8_t* buffer)
{
    if (count_ == 0)
        return imemEmpty;
    std::uint32_t value = 0;
    const int bytes = std::min<int>(4, RecordLength);
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(buffer[i]) << (8 * i);
    // The number has been read out completely by now, since ReadAt overwrites the same buffer with
    // the record.
    if (value >= std::uint32_t(count_))
        return imemBadPosition;
    return ReadAt(std::int32_t(value), buffer);
}

std::uint8_t TImemFile::imem(int operation, void* data)
{
    if (!created_)
        return imemNotCreated;
    auto* buffer = static_cast<std::uint8_t*>(data);
    switch (operation) {
    case imemInsert:
        return Insert(buffer);
    case imemUpdate:
        return Update(buffer);
    case imemDelete:
        return Delete();
    case imemGetPosition:
        GetPosition(buffer);
        return imemOk;
    case imemGetDirect:
        return GetDirect(buffer);
    default:
        break;
    }
    // A code that neither switch knows does nothing and reports imemOk.
    if (operation < imemGetEqual || operation > imemGetLast)
        return imemOk;
    // From here on the table holds at least one record, which get first and get last rely on.
    if (count_ == 0)
        return operation == imemGetEqual ? imemKeyNotFound : imemEndOfFile;

    switch (operation) {
    case imemGetEqual: {
        // Finds the first of several equal keys. A miss still moves position_ to where the key
        // would stand: with 10, 20, 30 a search for 15 leaves it on 20, and get previous then
        // reads 10.
        position_ = LowerBound(buffer);
        if (position_ == count_ || CompareKey(position_, buffer) != 0)
            return imemKeyNotFound;
        return ReadAt(position_, buffer);
    }
    case imemGetNext:
        if (position_ + 1 >= count_)
            return imemEndOfFile;
        return ReadAt(position_ + 1, buffer);
    case imemGetPrevious:
        if (position_ <= 0)
            return imemEndOfFile;
        return ReadAt(position_ - 1, buffer);
    case imemGetGreater:
    case imemGetGreaterOrEqual: {
        const std::int32_t at = operation == imemGetGreater ? UpperBound(buffer) : LowerBound(buffer);
        if (at == count_) {
            // One past the end, so a following get previous reads the last record.
            position_ = count_;
            return imemEndOfFile;
        }
        return ReadAt(at, buffer);
    }
    case imemGetLess:
    case imemGetLessOrEqual: {
        // The index just after the wanted record. With keys 10, 20, 20, 30 and 20 in the buffer,
        // get less has 1 and reads 10; get less or equal has 3 and reads the second 20.
        const std::int32_t after = operation == imemGetLess ? LowerBound(buffer) : UpperBound(buffer);
        if (after == 0) {
            position_ = 0;
            return imemEndOfFile;
        }
        return ReadAt(after - 1, buffer);
    }
    case imemGetFirst:
        return ReadAt(0, buffer);
    case imemGetLast:
        return ReadAt(count_ - 1, buffer);
    }
    return imemOk;
}

QString ImemStatusText(int status)
{
    switch (status) {
    case imemOk:
        return {};
    case imemNotCreated:
        return QStringLiteral("A file nincs létrehozva");
    case imemKeyNotFound:
        return QStringLiteral("Ismeretlen kulcs");
    case imemEmpty:
        return QStringLiteral("Üres file");
    case imemEndOfFile:
        return QStringLiteral("File vég");
    case imemFull:
        return QStringLiteral("Nincs elég heap terület");
    case imemTooLarge:
        return QStringLiteral("Túl nagy méretű file");
    case imemBadPosition:
        return QStringLiteral("Hibás file pozició");
    case imemFileNumber:
        return QStringLiteral("Nagy file szám");
    case imemHeap:
        return QStringLiteral("Illegális heap használat");
    default:
        return QStringLiteral("Ismeretlen hiba kód");
    }
}

void ShowImemError(int status)
{
    // imemOk shows nothing, so callers can pass on a result without testing it.
    if (status != imemOk)
        PrfStd().ShowMsg(QStringLiteral("file= ") + ImemStatusText(status));
}
