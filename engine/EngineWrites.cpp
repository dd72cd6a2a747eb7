// Insert, Update and Delete: key images built once per write into the
// file's own buffers, duplicates and key changes checked against the key flags.
#include "engine/Engine.h"

#include "engine/KeyImage.h"
#include "engine/btrcall.h"

#include <cstring>

namespace engine {
namespace {

int64_t ReadInteger(const uint8_t* p, uint16_t length, bool isSigned) {
    uint64_t raw = 0;
    std::memcpy(&raw, p, length);
    if (isSigned && length < 8 && (raw >> (8 * length - 1)) & 1)
        raw |= ~uint64_t(0) << (8 * length);
    return int64_t(raw);
}

void WriteInteger(uint8_t* p, uint16_t length, int64_t value) {
    const auto raw = uint64_t(value);
    std::memcpy(p, &raw, length);
}

} // namespace

void Engine::BuildImages(OpenFile& file, const uint8_t* record) {
    for (size_t k = 0; k < file.spec.keys.size(); ++k) {
        uint16_t length = 0;
        const bool indexed = EncodeRecordKey(file.spec.keys[k], record, file.keyImages[k], length);
        file.images.data[k] = indexed ? file.keyImages[k] : nullptr;
        file.images.length[k] = length;
    }
}

uint32_t Engine::ChangedKeys(const OpenFile& file, const uint8_t* stored) const {
    uint32_t changed = 0;
    uint8_t image[kMaxKeyLength + 1];
    for (size_t k = 0; k < file.spec.keys.size(); ++k) {
        uint16_t length = 0;
        const bool indexed = EncodeRecordKey(file.spec.keys[k], stored, image, length);
        const bool same = indexed ? file.images.data[k] != nullptr && file.images.length[k] == length &&
                                        std::memcmp(file.images.data[k], image, length) == 0
                                  : file.images.data[k] == nullptr;
        if (!same)
            changed |= 1u << k;
    }
    return changed;
}

// How often an auto-increment insert counts again after another process
// took its number; each round needs that process to commit one more insert.
constexpr int kAutoIncrementRounds = 1000;

// A zero value in an auto-increment key becomes one more than the highest.
int16_t Engine::AssignAutoIncrement(OpenFile& file, uint8_t* record, int64_t (&assigned)[kMaxKeys]) {
    for (size_t k = 0; k < file.spec.keys.size(); ++k) {
        const KeySpec& key = file.spec.keys[k];
        if ((key.flags & kKeyAutoIncrement) == 0)
            continue;
        const SegmentSpec& seg = key.segments.front();
        const bool isSigned = seg.type != 'w';
        uint8_t* field = record + seg.position - 1;
        // A field numbered in an earlier round is numbered again.
        if (assigned[k] == 0 && ReadInteger(field, seg.length, isSigned) != 0)
            continue;
        Cursor& walk = file.table->Walk();
        walk.Start(int(k), seg.descending ? Direction::Forward : Direction::Backward, nullptr, 0, 0, false);
        RowView row;
        const int16_t result = walk.Next(row);
        int64_t highest = 0;
        if (result == status::kOk)
            highest = ReadInteger(row.record + seg.position - 1, seg.length, isSigned);
        else if (result != status::kEndOfFile)
            return result;
        file.onCursor = false;
        assigned[k] = highest + 1;
        WriteInteger(field, seg.length, assigned[k]);
    }
    return status::kOk;
}

int16_t Engine::Insert(OpenFile& file, const Call& call) {
    if (file.readOnly)
        return status::kAccessDenied;
    if (call.keyNum >= 0) {
        const int16_t checked = CheckKey(file, call);
        if (checked != status::kOk)
            return checked;
    }
    if (call.data == nullptr || *call.dataLen < file.spec.recordLength)
        return status::kInvalidRecordLength;
    const uint32_t length = file.spec.variableLength ? *call.dataLen : file.spec.recordLength;
    auto* record = static_cast<uint8_t*>(call.data);
    int64_t assigned[kMaxKeys] = {};
    int64_t position = 0;
    int16_t result = status::kOk;
    for (int round = 0; round < kAutoIncrementRounds; ++round) {
        int64_t before[kMaxKeys];
        std::memcpy(before, assigned, sizeof before);
        result = AssignAutoIncrement(file, record, assigned);
        if (result != status::kOk)
            return result;
        BuildImages(file, record);
        result = file.table->Insert(record, length, file.images, position);
        // A duplicate with the same numbers as the round before is a real one.
        if (result != status::kDuplicateKey || std::memcmp(before, assigned, sizeof before) == 0)
            break;
    }
    if (result != status::kOk) {
        // The caller's record keeps its zero, so that a retried insert is numbered again.
        for (size_t k = 0; k < file.spec.keys.size(); ++k)
            if (assigned[k] != 0)
                WriteInteger(record + file.spec.keys[k].segments.front().position - 1,
                             file.spec.keys[k].segments.front().length, 0);
        return result;
    }
    if (call.keyNum < 0)  // a negative key number keeps the position
        return result;
    RowView row{position, 0, record, length};
    Deliver(file, row, call.keyNum, false, Call{nullptr, call.dataLen, call.key, call.keyLen, call.keyNum}, true);
    file.current = true;
    return status::kOk;
}

int16_t Engine::Update(OpenFile& file, const Call& call) {
    if (file.readOnly)
        return status::kAccessDenied;
    if (!file.current)
        return status::kInvalidPositioning;
    if (call.keyNum >= 0) {
        const int16_t checked = CheckKey(file, call);
        if (checked != status::kOk)
            return checked;
    }
    if (call.data == nullptr || *call.dataLen < file.spec.recordLength)
        return status::kInvalidRecordLength;
    const uint32_t length = file.spec.variableLength ? *call.dataLen : file.spec.recordLength;
    const auto* record = static_cast<const uint8_t*>(call.data);
    // The stored record: the handle's copy while its stamp is the one the
    // copy was read with, else read again (an update over another's later
    // change then answers 80 all the same).
    const uint8_t* stored = file.kept.data();
    if (file.keptPosition != file.position || file.keptStamp != file.stamp) {
        RowView old;
        int16_t fetched = file.table->Fetch(file.position, old);
        if (fetched == status::kInvalidRecordAddress)
            fetched = status::kConflict;
        if (fetched != status::kOk)
            return fetched;
        stored = old.record;
    }
    for (const KeySpec& key : file.spec.keys) {
        if ((key.flags & kKeyModifiable) != 0)
            continue;
        for (const SegmentSpec& seg : key.segments)
            if (std::memcmp(stored + seg.position - 1, record + seg.position - 1, seg.length) != 0)
                return status::kModifiableKeyError;
    }
    BuildImages(file, record);
    const int16_t result =
        file.table->Update(file.position, file.stamp, record, length, file.images, ChangedKeys(file, stored));
    if (result != status::kOk)
        return result;
    RowView row{file.position, file.stamp + 1, record, length};
    const int path = call.keyNum >= 0 ? call.keyNum : file.path;
    Deliver(file, row, path, false, Call{nullptr, call.dataLen, call.keyNum >= 0 ? call.key : nullptr, call.keyLen,
                                         call.keyNum}, true);
    file.current = true;
    return status::kOk;
}

int16_t Engine::Delete(OpenFile& file) {
    if (file.readOnly)
        return status::kAccessDenied;
    if (!file.current)
        return status::kInvalidPositioning;
    const int16_t result = file.table->Delete(file.position, file.stamp);
    if (result != status::kOk)
        return result;
    // The position stays in the gap: Next and Previous go on from the neighbours.
    file.current = false;
    file.onCursor = false;
    return status::kOk;
}

} // namespace engine
