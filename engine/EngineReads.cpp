// Reads by key and by position: the position kept per open file and the
// walk left open between calls.
#include "engine/Engine.h"

#include "engine/KeyImage.h"
#include "engine/btrcall.h"

#include <cstring>
#include <limits>

namespace engine {
namespace {

// Start position for backward walks that must take in everything: kGetLessOrEqual uses it behind
// equal keys, kStepLast behind the whole file.
constexpr int64_t kAfterAll = std::numeric_limits<int64_t>::max();

int32_t ReadInt32(const void* data) {
    int32_t value;
    std::memcpy(&value, data, 4);
    return value;
}

} // namespace

// The number is tested before it indexes keys and keyLength, and a key without segments counts as
// invalid. The length test also covers output, since ExtractKeyValue later writes the key value
// into this same buffer.
int16_t Engine::CheckKey(const OpenFile& file, const Call& call) const {
    if (call.keyNum < 0 || size_t(call.keyNum) >= file.spec.keys.size() ||
        file.spec.keys[size_t(call.keyNum)].segments.empty())
        return status::kInvalidKeyNumber;
    if (call.key == nullptr || call.keyLen < file.keyLength[size_t(call.keyNum)])
        return status::kKeyBufferTooShort;
    return status::kOk;
}

// A later walk restarts from file.image and file.position, so a caller that passes withImage as
// false must encode the image itself before it returns, as Extended does. file.row holds the view,
// not a copy of the record bytes.
void Engine::Settle(OpenFile& file, const RowView& row, int path, bool fromCursor, bool withImage) {
    file.hasPosition = true;
    file.position = row.position;
    file.stamp = row.stamp;
    file.path = path;
    file.onCursor = fromCursor;
    file.row = row;
    if (path >= 0 && withImage)
        EncodeRecordKey(file.spec.keys[size_t(path)], row.record, file.image, file.imageLength);
}

// Settles first and checks the caller's buffer afterwards, so a call that answers
// kDataBufferTooShort has still moved the position. After a keyOnly read current is false, and
// GetPosition, Update and Delete refuse until a record is current again.
int16_t Engine::Deliver(OpenFile& file, const RowView& row, int path, bool fromCursor, const Call& call,
                        bool keyOnly) {
    Settle(file, row, path, fromCursor);
    file.current = !keyOnly;
    // Update compares keys against this copy while position and stamp still match, which saves it
    // a fetch.
    file.kept.assign(row.record, row.record + row.recordLength);
    file.keptPosition = row.position;
    file.keptStamp = row.stamp;
    if (path >= 0 && call.key != nullptr)
        ExtractKeyValue(file.spec.keys[size_t(path)], row.record, static_cast<uint8_t*>(call.key));
    if (keyOnly)
        return status::kOk;
    if (call.data == nullptr)
        return status::kDataBufferTooShort;
    // A short buffer gets as much as fits: of a 100-byte record, 40 bytes go into a buffer of 40,
    // and dataLen stays 40.
    if (*call.dataLen < row.recordLength) {
        std::memcpy(call.data, row.record, *call.dataLen);
        return status::kDataBufferTooShort;
    }
    std::memcpy(call.data, row.record, row.recordLength);
    *call.dataLen = row.recordLength;
    return status::kOk;
}

int16_t Engine::GetByKey(OpenFile& file, uint16_t op, const Call& call, bool keyOnly) {
    int16_t result = CheckKey(file, call);
    if (result != status::kOk)
        return result;
    const int key = call.keyNum;
    const KeySpec& spec = file.spec.keys[size_t(key)];
    const auto* value = static_cast<const uint8_t*>(call.key);
    uint16_t length = 0;
    if (op != op::kGetFirst && op != op::kGetLast)
        length = EncodeKeyValue(spec, value, file.probe);
    Cursor& walk = file.table->Walk();
    switch (op) {
    case op::kGetEqual:
    case op::kGetGreaterOrEqual:
        // Record positions are above 0, so starting at 0 with equal keys included gives the first
        // duplicate. For kGetEqual the walk may also give a higher key, which is sorted out below.
        walk.Start(key, Direction::Forward, file.probe, length, 0, true);
        break;
    case op::kGetGreater:
        walk.Start(key, Direction::Forward, file.probe, length, 0, false);
        break;
    case op::kGetLess:
        walk.Start(key, Direction::Backward, file.probe, length, 0, false);
        break;
    case op::kGetLessOrEqual:
        // Starting behind all equal keys, the backward walk meets the last duplicate first: with
        // the key at positions 3 and 9 it gives 9.
        walk.Start(key, Direction::Backward, file.probe, length, kAfterAll, true);
        break;
    case op::kGetFirst:
        walk.Start(key, Direction::Forward, nullptr, 0, 0, false);
        break;
    default:
        walk.Start(key, Direction::Backward, nullptr, 0, 0, false);
        break;
    }
    RowView row;
    result = walk.Next(row);
    // With keys 10 and 20, a search for 15 walks to 20; the images differ, so the answer is
    // kKeyNotFound. Lengths are compared first, so memcmp stays within both images.
    if (result == status::kOk && op == op::kGetEqual) {
        uint8_t found[kMaxKeyLength + 1];
        uint16_t foundLength = 0;
        const bool indexed = EncodeRecordKey(spec, row.record, found, foundLength);
        if (!indexed || foundLength != length || std::memcmp(found, file.probe, length) != 0)
            result = status::kKeyNotFound;
    }
    if (result == status::kEndOfFile && op == op::kGetEqual)
        result = status::kKeyNotFound;
    if (result != status::kOk) {
        file.hasPosition = file.current = file.onCursor = false;
        return result;
    }
    return Deliver(file, row, key, true, call, keyOnly);
}

int16_t Engine::GetNeighbour(OpenFile& file, Direction direction, const Call& call, bool keyOnly) {
    int16_t result = CheckKey(file, call);
    if (result != status::kOk)
        return result;
    if (!file.hasPosition || file.path < 0)
        return status::kInvalidPositioning;
    if (file.path != call.keyNum)
        return status::kDifferentKeyNumber;
    Cursor& walk = file.table->Walk();
    // A walk that cannot be continued starts again from the stored image and position. That also
    // works after Delete, which leaves both in place.
    if (!file.onCursor || !walk.Live(file.path, direction))
        walk.Start(file.path, direction, file.image, file.imageLength, file.position, true);
    RowView row;
    result = walk.Next(row);
    if (result != status::kOk) {
        file.onCursor = false;
        return result;
    }
    return Deliver(file, row, file.path, true, call, keyOnly);
}

int16_t Engine::Step(OpenFile& file, uint16_t op, const Call& call) {
    Cursor& walk = file.table->Walk();
    const Direction direction =
        op == op::kStepFirst || op == op::kStepNext ? Direction::Forward : Direction::Backward;
    if (op == op::kStepFirst) {
        walk.Start(-1, direction, nullptr, 0, 0, false);
    } else if (op == op::kStepLast) {
        walk.Start(-1, direction, nullptr, 0, kAfterAll, false);
    } else {
        // A position reached by key or left by Delete will do as well, since only its number
        // matters here.
        if (!file.hasPosition)
            return status::kInvalidPositioning;
        if (!file.onCursor || !walk.Live(-1, direction))
            walk.Start(-1, direction, nullptr, 0, file.position, false);
    }
    RowView row;
    const int16_t result = walk.Next(row);
    if (result != status::kOk) {
        file.onCursor = false;
        if (op == op::kStepFirst || op == op::kStepLast)
            file.hasPosition = file.current = false;
        return result;
    }
    // Path -1 means the position belongs to no key, so GetNeighbour refuses until a key path is
    // set again; the null key keeps Deliver from writing a key value.
    return Deliver(file, row, -1, true, Call{call.data, call.dataLen, nullptr, 0, -1}, false);
}

int16_t Engine::GetPosition(OpenFile& file, const Call& call) {
    if (!file.current)
        return status::kInvalidPositioning;
    if (call.data == nullptr || *call.dataLen < 4)
        return status::kDataBufferTooShort;
    const auto position = int32_t(file.position);
    std::memcpy(call.data, &position, 4);
    *call.dataLen = 4;
    return status::kOk;
}

int16_t Engine::GetDirect(OpenFile& file, const Call& call) {
    if (call.data == nullptr || *call.dataLen < 4)
        return status::kDataBufferTooShort;
    int16_t result = CheckKey(file, call);
    if (result != status::kOk)
        return result;
    // Taken out now, as Deliver puts the record into this same buffer.
    const int32_t position = ReadInt32(call.data);
    if (position <= 0)
        return status::kInvalidRecordAddress;
    // A list reads back the record its walk stands on (the highlighted row,
    // the start of the next page): when that is still the stored record, the
    // walk goes on from it without a seek.
    if (file.onCursor && file.current && file.position == position && file.path == call.keyNum &&
        file.table->Walk().GaveStoredRow(file.path)) {
        const RowView standing = file.row;
        return Deliver(file, standing, file.path, true, call, false);
    }
    RowView row;
    result = file.table->Fetch(position, row);
    if (result != status::kOk)
        return result;
    // With fromCursor false the next GetNeighbour starts a new walk along call.keyNum from this
    // record, so a caller can change keys here and keep its place.
    return Deliver(file, row, call.keyNum, false, call, false);
}

int16_t Engine::GetByPercentage(OpenFile& file, const Call& call) {
    if (call.data == nullptr || *call.dataLen < 4)
        return status::kDataBufferTooShort;
    int16_t result = CheckKey(file, call);
    if (result != status::kOk)
        return result;
    const int32_t share = ReadInt32(call.data);
    if (share < 0 || share > 10000)
        return status::kInvalidRecordAddress;
    uint32_t count = 0;
    result = file.table->Count(call.keyNum, count);
    if (result != status::kOk)
        return result;
    if (count == 0)
        return status::kEndOfFile;
    // The share counts in ten-thousandths: 5000 of 7 records gives rank 3, while 10000 gives 7,
    // one past the end, and is pulled back to 6. The product needs 64 bits once count passes
    // 429496.
    uint64_t rank = uint64_t(share) * count / 10000;
    if (rank >= count)
        rank = count - 1;
    RowView row;
    result = file.table->Nth(call.keyNum, uint32_t(rank), row);
    if (result != status::kOk)
        return result;
    return Deliver(file, row, call.keyNum, false, call, false);
}

// Leaves the file's position alone; file.probe is the only field of file it fills.
int16_t Engine::FindPercentage(OpenFile& file, const Call& call) {
    int16_t result = CheckKey(file, call);
    if (result != status::kOk)
        return result;
    if (call.data == nullptr || *call.dataLen < 4)
        return status::kDataBufferTooShort;
    const KeySpec& spec = file.spec.keys[size_t(call.keyNum)];
    const uint16_t length = EncodeKeyValue(spec, static_cast<const uint8_t*>(call.key), file.probe);
    uint32_t below = 0, count = 0;
    result = file.table->EstimateRank(call.keyNum, file.probe, length, below, count);
    if (result != status::kOk)
        return result;
    if (count == 0)
        return status::kEndOfFile;
    // With 3 of 7 records below, the share is 4285. GetByPercentage rounds down again and turns
    // 4285 into rank 2, so the two are not exact inverses.
    const auto share = int32_t(uint64_t(below) * 10000 / count);
    std::memcpy(call.data, &share, 4);
    *call.dataLen = 4;
    return status::kOk;
}

} // namespace engine
