// A sorted table of fixed-length records in one memory block with one key,
// answering the operation numbers and status values of a record file, so that
// code written for record files can keep its work tables in memory (the
// parameter table, totals of listings, price tables of forms).
//
// Records are kept at indexes 0 .. count-1 in ascending key order (unsigned
// bytes); records with equal keys keep the order in which they arrived, as on
// a record file. Every failure is a status; no operation raises.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Operation numbers of TImemFile::imem (those of the record engine).
enum TImemOp : int {
    imemInsert = 2,
    imemUpdate = 3,
    imemDelete = 4,
    imemGetEqual = 5,
    imemGetNext = 6,
    imemGetPrevious = 7,
    imemGetGreater = 8,
    imemGetGreaterOrEqual = 9,
    imemGetLess = 10,
    imemGetLessOrEqual = 11,
    imemGetFirst = 12,
    imemGetLast = 13,
    imemGetPosition = 22,
    imemGetDirect = 23,
};

// Status values of TImemFile::imem (those of the record engine).
enum TImemStatus : std::uint8_t {
    imemOk = 0,
    imemNotCreated = 3,
    imemKeyNotFound = 4,
    imemEmpty = 8,
    imemEndOfFile = 9,
    imemFull = 18,
    imemTooLarge = 19,
    imemBadPosition = 27,
    imemFileNumber = 87,
    imemHeap = 200,
};

class TImemFile {
public:
    // Bytes of records a table without a set capacity may hold.
    static constexpr std::int64_t UnsizedBlockBytes = 65521;

    // For configuration by properties: set them, then call Loaded().
    TImemFile() = default;
    // Ready to use: stores the sizes and allocates the block (CreateSized).
    // Sizes that do not describe a key inside a record of 1-255 bytes, or a
    // negative capacity, raise EBorvikaException.
    TImemFile(int recordLength, int keyPos, int keyLength, std::int32_t records);
    // Fires OnIClose.
    ~TImemFile();

    TImemFile(const TImemFile&) = delete;
    TImemFile& operator=(const TImemFile&) = delete;

    // Properties; changes take effect at the next Loaded().
    std::int32_t Records = 0;   // capacity in records; 0: up to UnsizedBlockBytes of records
    std::uint8_t RecordLength = 0;
    std::uint8_t KeyLength = 0;
    std::uint8_t KeyPos = 1;    // counted from 1
    std::function<void()> OnICreate;
    std::function<void()> OnIClose;

    // Checks the properties and allocates the block, emptying the table; then
    // fires OnICreate.
    void Loaded();

    // One operation on a buffer of RecordLength bytes; returns the status.
    // Searches take the key from the buffer's key bytes, reads copy the record
    // into the buffer. Positions are 32-bit little-endian in the buffer's
    // first 4 bytes (fewer when the record is shorter). Before Loaded() every
    // operation answers imemNotCreated.
    std::uint8_t imem(int operation, void* buffer);

    int RecLen() const { return RecordLength; }
    std::int32_t RecNum() const { return count_; }
    std::int32_t Position() const { return position_; }

    // Empties the table; the block is kept.
    void ClearFile();

private:
    std::uint8_t* Record(std::int32_t index) { return block_.data() + std::size_t(index) * RecordLength; }
    int CompareKey(std::int32_t index, const std::uint8_t* buffer);
    std::int32_t LowerBound(const std::uint8_t* buffer);
    std::int32_t UpperBound(const std::uint8_t* buffer);
    bool MakeRoomForOne();
    std::uint8_t Insert(const std::uint8_t* buffer);
    std::uint8_t Update(const std::uint8_t* buffer);
    std::uint8_t Delete();
    std::uint8_t ReadAt(std::int32_t index, std::uint8_t* buffer);
    std::uint8_t GetDirect(std::uint8_t* buffer);
    void GetPosition(std::uint8_t* buffer) const;

    std::vector<std::uint8_t> block_;
    bool created_ = false;
    std::int32_t capacity_ = 0;
    std::int32_t count_ = 0;
    // Index of the current record; count_ after a read past the end or the
    // delete of the last record.
    std::int32_t position_ = 0;
};

// The text of a status: "Ismeretlen kulcs" for 4 and so on.
QString ImemStatusText(int status);

// Shows "file=" and the status text, for every status but 0.
void ShowImemError(int status);
