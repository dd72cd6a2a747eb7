// The filtered stepping of a record file: while Where is set, the extended
// operations and the positioning pseudo-operations return only the records
// the compiled filter accepts.
#include "base/records/TTopFile.h"

#include "base/records/FilterCompiler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Two bytes of count, two of length and four of position stand before the record that an extended
// step returns, so its data starts at byte 8.
constexpr int kReturnPrefix = 8;  // record count, record length, position

enum : int16_t { kRejectCountReached = 60, kFileLimitReached = 64, kEndOfFile = 9 };

} // namespace

void TTopFile::SetWhere(const QString& text)
{
    if (text.isEmpty()) {
        // Only the text is cleared; compiledFilter_ keeps its old contents, which count for
        // nothing while Where is empty.
        where_.clear();
        return;
    }
    if (text == where_)
        return;
    where_ = text.trimmed();
    try {
        // The filter is compiled against Fields and the record length as they stand now, so the
        // field list has to be loaded before a filter is set.
        compiledFilter_ = CompileFilter(where_, Fields, static_cast<uint16_t>(RecordLength()));
    } catch (const Exception&) {
        throw TopFileException(QStringLiteral("Error in ") + FileName
                               + QStringLiteral(" \"Where\" property: ") + text);
    }
}

// Steps 36 to 39 go straight to RunExtended. A pseudo-operation first positions with the plain
// operation, then searches on in the same direction: 1012 runs 12 and then 36 forwards, 1013 runs
// 13 and then 37 backwards.
bool TTopFile::RunFiltered(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    uint16_t positioning = 0;
    uint16_t extended = 0;
    switch (op) {
    case 36: case 37: case 38: case 39:
        return RunExtended(op, "EG", dataBuf, keyNum, keyBuf);
    case filtered_op::kGetGreaterOrEqual: positioning = 9; extended = 36; break;
    case filtered_op::kGetLessOrEqual: positioning = 11; extended = 37; break;
    case filtered_op::kGetFirst: positioning = 12; extended = 36; break;
    case filtered_op::kGetLast: positioning = 13; extended = 37; break;
    case filtered_op::kStepFirst: positioning = 33; extended = 38; break;
    default: break;
    }
    Status = BtrvCall(positioning, PosBlock.data(), dataBuf, DataLen, keyBuf,
                      static_cast<int8_t>(keyNum & 0x7F));
    // Status 22 only says that the buffer was shorter than the record; the position is set, so the
    // search can go on from it.
    if (Status != 0 && Status != 22) {
        CheckStatus();
        return false;
    }
    // "UC" examines the record the positioning landed on first.
    return RunExtended(extended, "UC", dataBuf, keyNum, keyBuf);
}

bool TTopFile::RunExtended(uint16_t op, const char* signature, void* dataBuf, uint8_t keyNum,
                           void* keyBuf)
{
    const uint16_t savedLength = DataLen;
    std::vector<uint8_t> buffer(filter::kExtendedBufferLength);
    compiledFilter_[filter::kSignatureOffset] = static_cast<uint8_t>(signature[0]);
    compiledFilter_[filter::kSignatureOffset + 1] = static_cast<uint8_t>(signature[1]);
    do {
        // The engine writes its result over the request, so each round needs a fresh copy of the
        // filter and the full buffer length again.
        std::memcpy(buffer.data(), compiledFilter_.data(), compiledFilter_.size());
        DataLen = filter::kExtendedBufferLength;
        Status = BtrvCall(op, PosBlock.data(), buffer.data(), DataLen, keyBuf,
                          static_cast<int8_t>(keyNum & 0x7F));
        // After a reject-count stop the engine stands on the last record it
        // examined, which it rejected: go on after it.
        compiledFilter_[filter::kSignatureOffset] = 'E';
        compiledFilter_[filter::kSignatureOffset + 1] = 'G';
        if (Status == kRejectCountReached && OnRejectCount && !OnRejectCount()) {
            DataLen = savedLength;
            return false;
        }
    } while (Status == kRejectCountReached);
    if (Status == kFileLimitReached)
        Status = kEndOfFile;
    // With 108 bytes returned, 100 are record data; a caller's buffer of 80 gets the first 80, and
    // DataLen then says 80.
    if (Status == 0 && DataLen >= kReturnPrefix) {
        // Never more than the caller's buffer holds.
        DataLen = static_cast<uint16_t>(std::min<int>(DataLen - kReturnPrefix, savedLength));
        std::memcpy(dataBuf, buffer.data() + kReturnPrefix, DataLen);
    } else {
        DataLen = savedLength;
    }
    const bool ok = Status == 0 || Status == 22;
    CheckStatus();
    return ok;
}

int TTopFile::GetNextRecords(uint8_t keyNum, void* keyBuf, void* records, uint16_t recordLength, uint16_t count)
{
    constexpr int kRecordPrefix = 6;  // length and position before each record
    const int perRecord = kRecordPrefix + recordLength;
    // Two bytes for the count, then a prefix and a record for each: 10 records of 100 bytes take 2
    // + 10 * 106 = 1062 bytes.
    std::vector<uint8_t> buffer(static_cast<size_t>(2 + count * perRecord));
    // A descriptor without terms: every record, whole.
    const uint16_t descriptor[] = {16, 'E' | ('G' << 8), 0, 0, count, 1, recordLength, 0};
    // The descriptor is 16 bytes long, as its first word says: signature "EG" to start after the
    // current record, no terms, then count records of one field that begins at offset 0.
    std::memcpy(buffer.data(), descriptor, sizeof descriptor);
    uint16_t length = static_cast<uint16_t>(std::min<size_t>(buffer.size(), UINT16_MAX));
    Status = BtrvCall(36, PosBlock.data(), buffer.data(), length, keyBuf, static_cast<int8_t>(keyNum & 0x7F));
    // End of file is no failure here: the records read before it are in the buffer and are still
    // copied out.
    if (Status != 0 && Status != kEndOfFile) {
        CheckStatus();
        return -1;
    }
    uint16_t read = 0;
    std::memcpy(&read, buffer.data(), sizeof read);
    // The prefixes are dropped, so the records lie back to back for the caller. At 100 bytes each,
    // the second is taken from byte 2 + 106 + 6 = 114 and put at byte 100.
    for (uint16_t i = 0; i < read; ++i)
        std::memcpy(static_cast<uint8_t*>(records) + static_cast<size_t>(i) * recordLength,
                    buffer.data() + 2 + i * perRecord + kRecordPrefix, recordLength);
    return read;
}
