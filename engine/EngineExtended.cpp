// The extended Get/Step operations: the engine walks on from the current
// record and returns the ones the caller's descriptor accepts, behind a
// count and per record its length and position.
#include "engine/Engine.h"

#include "engine/KeyImage.h"
#include "engine/btrcall.h"

#include <cstring>

namespace engine {

// Checks the position, parses the filter out of the caller's buffer, then walks the table one way,
// by key for the Get operations and by position for the Step ones. The examine lambda settles the
// file on each record it is given and packs the accepted ones into the buffer that held the
// descriptor. After the loop the key image is rebuilt for the record the call ended on, then the
// count and the used length are written.
int16_t Engine::Extended(OpenFile& file, uint16_t op, const Call& call) {
    const bool byKey = op == op::kGetNextExtended || op == op::kGetPreviousExtended;
    const Direction direction =
        op == op::kGetNextExtended || op == op::kStepNextExtended ? Direction::Forward : Direction::Backward;
    if (call.data == nullptr)
        return status::kIncorrectDescriptor;
    if (byKey) {
        const int16_t checked = CheckKey(file, call);
        if (checked != status::kOk)
            return checked;
        // The path is negative after a Step, so such a position passes here and fails the next
        // test instead.
        if (file.hasPosition && file.path >= 0 && file.path != call.keyNum)
            return status::kDifferentKeyNumber;
    }
    if (!file.hasPosition || (byKey && file.path < 0))
        return status::kInvalidPositioning;

    // The answer overwrites the descriptor, so the filter reads a copy.
    const auto* raw = static_cast<const uint8_t*>(call.data);
    const uint32_t room = *call.dataLen;
    // The descriptor's first two bytes give its length, low byte first: 2C 01 is 300. From a
    // buffer of 200 bytes only 200 are copied, so a length that is too large never reads past the
    // end.
    const uint32_t total = room >= 2 ? uint32_t(raw[0] | (raw[1] << 8)) : 0;
    file.descriptor.assign(raw, raw + (total <= room ? total : room));
    int16_t result = ParseFilter(file.descriptor.data(), uint32_t(file.descriptor.size()), file.spec.recordLength,
                                 file.filter);
    if (result != status::kOk)
        return result;
    const Filter& filter = file.filter;
    // Two bytes of length and four of position precede the extracted fields: with 20 bytes of
    // fields a record takes 26, and a buffer under 28 cannot hold the count and one record.
    const uint32_t perRecord = 6 + filter.extractLength;
    if (room < 2 + perRecord)
        return status::kDataMessageTooSmall;

    const int path = byKey ? file.path : -1;
    auto* out = static_cast<uint8_t*>(call.data);
    uint32_t used = 2;
    uint16_t returned = 0;
    uint32_t rejected = 0;
    // Only the record the call ends on needs its key image (invariant 3).
    bool imagePending = false;
    auto examine = [&](const RowView& row, bool fromCursor) {
        // Settling comes before the filter, so a rejected record still becomes the position and
        // the next call goes on after it.
        Settle(file, row, path, fromCursor, false);
        imagePending = path >= 0;
        file.current = true;
        if (!FilterAccepts(filter, row.record)) {
            ++rejected;
            return;
        }
        const auto length = uint16_t(filter.extractLength);
        const auto position = int32_t(row.position);
        std::memcpy(out + used, &length, 2);
        std::memcpy(out + used + 2, &position, 4);
        ExtractFields(filter, row.record, out + used + 6);
        used += perRecord;
        ++returned;
    };

    Cursor& walk = file.table->Walk();
    if (filter.examineCurrent && file.current) {
        RowView row = file.row;
        if (!file.onCursor || !walk.Live(path, direction)) {
            result = file.table->Fetch(file.position, row);
            if (result != status::kOk)
                return result;
            walk.Start(path, direction, file.image, file.imageLength, file.position, path >= 0);
            examine(row, false);
        } else {
            examine(row, true);
        }
    } else if (!file.onCursor || !walk.Live(path, direction)) {
        walk.Start(path, direction, file.image, file.imageLength, file.position, path >= 0);
    }
    result = status::kOk;
    while (returned < filter.maxRecords && used + perRecord <= room) {
        // A limit of 0 means none. The test precedes the read: with a limit of 3, the third
        // rejection ends the call on that record.
        if (filter.maxReject != 0 && rejected >= filter.maxReject) {
            result = status::kRejectCountReached;
            break;
        }
        RowView row;
        result = walk.Next(row);
        if (result != status::kOk) {
            file.onCursor = false;
            break;
        }
        examine(row, true);
    }
    if (imagePending) {
        // Off the walk (its end reached) the row it gave is gone: read it again.
        RowView last = file.row;
        const int16_t fetched = file.onCursor ? status::kOk : file.table->Fetch(file.position, last);
        if (fetched != status::kOk) {
            file.hasPosition = file.current = file.onCursor = false;
            return fetched;
        }
        EncodeRecordKey(file.spec.keys[size_t(path)], last.record, file.image, file.imageLength);
        file.row = last;
    }
    // The end of the file and the reject limit still hand over the records gathered; other
    // failures write no count and leave dataLen unchanged.
    if (result != status::kOk && result != status::kEndOfFile && result != status::kRejectCountReached)
        return result;
    std::memcpy(out, &returned, 2);
    *call.dataLen = used;
    if (path >= 0 && call.key != nullptr && file.onCursor)
        ExtractKeyValue(file.spec.keys[size_t(path)], file.row.record, static_cast<uint8_t*>(call.key));
    if (result == status::kOk && returned < filter.maxRecords)
        result = status::kEndOfFile;
    return result;
}

} // namespace engine
