// A table of fixed-length records in memory with a cursor, several byte-range
// keys, a sort by any key or by a caller's comparison, bisection searches in
// the manner of the record-file reads, an optional variable-length part per
// record, a position stack and a plain stream format. Listings use it as a
// sorted work table; the searches rely on the records being in the order of
// the comparison (after SortBy or sorted inserts).
//
// Stream format, without a header: the records in table order, RecordLength
// bytes each; with VarRec each is followed by a 4-byte little-endian length
// and that many bytes of its variable part (0 when it has none).
#pragma once

#include "base/memory/IndexedSequence.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

// Operation codes of TMemTable::Execute.
enum TMemTableOp : int {
    mtFirst = 0,
    mtLast = 1,
    mtEqual = 2,
    mtGreater = 3,
    mtGreaterOrEqual = 4,
    mtLess = 5,
    mtLessOrEqual = 6,
    mtNext = 7,
    mtPrevious = 8,
    mtInsert = 9,
    mtDelete = 10,
    mtUpdate = 11,
};

class TMemTable {
public:
    // A key: its first byte in the record counted from 1, and its length.
    struct TMemKey {
        int Position = 1;
        int Length = 0;
    };
    // Negative, zero or positive for two records of RecordLength bytes.
    using TCompare = std::function<int(const std::uint8_t* item1, const std::uint8_t* item2)>;

    TMemTable() = default;
    // A table of records of this length with key 0 (CreateKeyed).
    TMemTable(int recordLength, int keyPosition, int keyLength);

    TMemTable(const TMemTable&) = delete;
    TMemTable& operator=(const TMemTable&) = delete;

    int RecordLength = 0;
    // When set it replaces the key comparison everywhere.
    TCompare OnCompare;
    bool VarRec = false;
    // Inserts keep the order of the active key.
    bool Sorted = false;
    bool Ascending = true;
    int KeyIndex = 0;
    // The cursor: an index into the records, -1 when not positioned.
    int Position = -1;
    // The result of the last Execute.
    bool Found = false;

    // Keys lying outside the record raise EBorvikaException.
    void AddKey(int position, int length);
    TMemKey GetKey(int index) const;

    // Makes keyIndex active and sorts by the comparison; equal records may
    // change order. A key index without a key raises EBorvikaException.
    void SortBy(int keyIndex);

    // One operation on a buffer of RecordLength bytes (see TMemTableOp).
    // A table without a record length raises EBorvikaException on insert.
    // Reads (0-8) answer whether the cursor names a record afterwards and copy
    // it into the buffer; inserts, deletes and updates answer true. Deleting
    // or updating without a current record raises EBorvikaException. Another
    // code shows "Érvénytelen funkció-kód!!!" and answers like a read of the
    // current record.
    bool Execute(int op, void* buffer);

    // The variable part of the current record; nothing happens without one.
    void SetVarData(QByteArrayView data);
    void ClearVarData();
    // False, with an empty view, when the current record has no variable part.
    bool GetVarData(QByteArrayView& data) const;

    // Loading appends to the table; it ends at a record or variable part
    // that is cut short. File errors raise EBorvikaIOException.
    void SaveToStream(QIODevice& stream);
    void LoadFromStream(QIODevice& stream);
    void SaveToFile(const QString& fileName);
    void LoadFromFile(const QString& fileName);

    void Clear();
    int GetRecordCount() const { return records_.size(); }

    void PushPosition();
    // False, the cursor unchanged, when the stack is empty.
    bool PopPosition();

private:
    struct Row {
        QByteArray Bytes;
        int VarIndex = -1;
    };

    void CheckRecordLength() const;
    int Compare(const QByteArray& item1, const std::uint8_t* item2) const;
    const TMemKey& ActiveKey() const;
    int LowerBound(const std::uint8_t* buffer) const;
    int UpperBound(const std::uint8_t* buffer) const;
    bool HasCurrent() const { return Position >= 0 && Position < GetRecordCount(); }
    Row& Current();
    bool Read(int position, void* buffer);

    std::vector<TMemKey> keys_;
    // A sorted insert or a delete moves no other record.
    TIndexedSequence<Row> records_;
    std::vector<QByteArray> varParts_;
    std::vector<int> positionStack_;
};
