#include "app/processes/rules/ItemRecords.h"

#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>
#include <set>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kItemIdKey = 2;
constexpr uint8_t kCopiesKey = 5;
// A memo record is the longest a PROTET record gets.
constexpr uint16_t kItemReadLength = 307 + 16384;

// The head fields an item keeps of its own when shown as its chain's root.
void TakeOwnHead(const schema::PROTET_Record& own, schema::PROTET_Record& shown)
{
    shown.folyamat = own.folyamat;
    shown.tipus = own.tipus;
    shown.azon = own.azon;
    shown.jelzo = own.jelzo;
    std::memcpy(shown.datum, own.datum, sizeof shown.datum);
    shown.tovabb = own.tovabb;
    shown.memo = own.memo;
    shown.iktszam = own.iktszam;
    shown.user = own.user;
    shown.postazva = own.postazva;
    shown.fhstat = own.fhstat;
}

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
    if (!ReadItem(protet, id, item))
        return false;
    const schema::PROTET_Record own = item.Head();
    std::set<int32_t> met{own.azon};
    TItemImage link;
    for (int32_t up = own.tovabb; up != 0 && met.insert(up).second; up = link.Head().tovabb) {
        if (!ReadItem(protet, up, link))
            break;
        item.bytes = link.bytes;
        item.length = link.length;
    }
    TakeOwnHead(own, item.Head());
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
