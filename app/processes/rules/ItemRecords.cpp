#include "app/processes/rules/ItemRecords.h"

#include "app/vouchers/ProcessFiling.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kItemIdKey = 2;
constexpr uint8_t kCopiesKey = 5;
// A memo record is the longest a PROTET record gets.
constexpr uint16_t kItemReadLength = vouchers::kMemoRecordLength;

} // namespace

bool ReadItem(TTopFile* protet, int32_t id, TItemImage& item)
{
    item.bytes.assign(kItemReadLength, 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    if (!QuietOp(*protet, op::kGetEqual, item.bytes.data(), kItemReadLength, kItemIdKey, key))
        return false;
    item.length = protet->DataLen;
    return true;
}

bool ReadShownItem(TTopFile* protet, int32_t id, TItemImage& item)
{
    TItemImage own;
    if (!ReadItem(protet, id, own))
        return false;
    item.bytes.assign(own.bytes.size(), 0);
    item.length = own.length;
    vouchers::ResolveShownItem(own.bytes.data(), own.length, protet, item.bytes.data());
    return true;
}

std::vector<int32_t> CopiesOf(TTopFile* protet, int32_t id)
{
    std::vector<int32_t> copies;
    std::vector<uint8_t> record(kItemReadLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    for (bool more = QuietOp(*protet, op::kGetEqual, record.data(), kItemReadLength, kCopiesKey, key); more;
         more = QuietOp(*protet, op::kGetNext, record.data(), kItemReadLength, kCopiesKey, key)) {
        const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(record.data());
        if (head.tovabb != id)
            break;
        copies.push_back(head.azon);
    }
    return copies;
}

void UpdateItem(TTopFile* protet, TItemImage& item)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*protet, op::kUpdate, item.bytes.data(), uint16_t(item.length), kItemIdKey, key))
        throw ETranException(protet->StatusText());
}

} // namespace processes
