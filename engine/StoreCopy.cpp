/*
 * Copies every row of a file into an open table, keeping positions and stamps but encoding the key
 * images afresh from each record, and then checks the row counts.
 */
#include "engine/StoreCopy.h"

#include "engine/KeyImage.h"
#include "engine/btrcall.h"

namespace engine {

int16_t CopyRowsBetween(Store& from, const std::string& fromName, const FileSpec& spec, Table& to) {
    std::unique_ptr<Table> source;
    int16_t result = from.Open(fromName, spec, source);
    if (result != status::kOk)
        return result;
    // Each key needs its own buffer, because Place takes all images of a row at once.
    static thread_local uint8_t images[kMaxKeys][kMaxKeyLength + 1];
    Cursor& walk = source->Walk();
    walk.Start(-1, Direction::Forward, nullptr, 0, 0, false);
    RowView row;
    uint32_t copied = 0;
    while ((result = walk.Next(row)) == status::kOk) {
        KeyImages keys;
        for (size_t k = 0; k < spec.keys.size(); ++k) {
            uint16_t length = 0;
            const bool indexed = EncodeRecordKey(spec.keys[k], row.record, images[k], length);
            keys.data[k] = indexed ? images[k] : nullptr;
            keys.length[k] = length;
        }
        result = to.Place(row.position, row.stamp, row.record, row.recordLength, keys);
        if (result != status::kOk)
            return result;
        ++copied;
    }
    // Rows placed before a failure stay in the target; nothing here removes them.
    if (result != status::kEndOfFile)
        return result;
    uint32_t original = 0, copy = 0;
    result = source->Count(-1, original);
    if (result == status::kOk)
        result = to.Count(-1, copy);
    // The target must start empty: three rows copied beside one already there count 4, which gives
    // kIoError.
    if (result == status::kOk && (original != copied || copy != copied))
        result = status::kIoError;
    return result;
}

} // namespace engine
