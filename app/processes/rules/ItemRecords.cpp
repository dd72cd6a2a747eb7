/*
 * Reads and updates PROTET items by id and follows the tovabb links between an item and its
 * forwarded copies, upward in ChainRootId and downward in CopiesOf. ReadItem leaves the record
 * current in the file, and UpdateItem rewrites the current record, so no other access to the file
 * may come between the two.
 */
#include "app/processes/rules/ItemRecords.h"

#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kItemIdKey = 2;
constexpr uint8_t kCopiesKey = 5;
// A memo record is the longest a PROTET record gets.
constexpr uint16_t kItemReadLength = vouchers::kMemoRecordLength;

template <size_t N>
QString ShortText(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, std::min<int>(field[0], int(N) - 1)))
        .trimmed();
}

} // namespace

// The buffer keeps the longest record's size; length holds what was stored, and UpdateItem writes
// that many bytes. A failed read leaves the buffer zeroed, not as it was.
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

int32_t ChainRootId(TTopFile* protet, const TItemImage& item)
{
    int32_t root = item.Head().azon;
    std::set<int32_t> met{root};
    TItemImage link = item;
    // met stops a circle of links, a missing record stops the climb: for 12 to 11 to 10 with 10
    // deleted the root is 11.
    while (link.Head().tovabb != 0 && met.insert(link.Head().tovabb).second) {
        // Kept apart, as ReadItem overwrites link.
        const int32_t up = link.Head().tovabb;
        if (!ReadItem(protet, up, link))
            break;
        root = up;
    }
    return root;
}

QString ItemCaption(const TItemImage& item)
{
    const uint8_t* bytes = item.bytes.data();
    switch (item.Head().tipus) {
    case vouchers::kDocumentItem: return ShortText(reinterpret_cast<const vouchers::TDocumentItem*>(bytes)->tema);
    case vouchers::kVoucherItem: return ShortText(reinterpret_cast<const vouchers::TVoucherItem*>(bytes)->bszam);
    default: return QStringLiteral("...");
    }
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
        // kGetNext runs on past the last copy. The ids are gathered before returning because
        // callers go on to read the same file, which moves its position.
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
