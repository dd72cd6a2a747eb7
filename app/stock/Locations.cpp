/*
 * Decides from partner flags and box records which warehouses and warehouse groups work with
 * storage locations, and lists them. A logical warehouse is judged by its physical one, which
 * passes by owning a box or, failing that, by being a group whose members all pass. The variants
 * taking a code read the partner by key 0 and hand it to the variants taking a record. All of them
 * use the caller's own file objects, so a call can leave the partner and box files at another
 * position. BoxDirection reads no file and derives a sign from a voucher header.
 */
#include "app/stock/Locations.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/LOKBOX.h"

#include <cstring>

namespace stock {
namespace {

namespace op = engine::op;

constexpr uint8_t kBoxWarehouseKey = 2;  // LOKBOX: warehouse, box code
constexpr uint8_t kFirstGroupKey = 4;    // UGYFEL: collector 1, code
constexpr uint8_t kSecondGroupKey = 5;   // UGYFEL: collector 2, code
constexpr uint8_t kBit1 = 1 << 1, kBit4 = 1 << 4, kBit5 = 1 << 5;

// The location flag is the byte after the kind byte.
bool LocationFlag(const schema::UGYFEL_Record& partner) { return partner.ervenyes != 0; }

QByteArray Code6(const QByteArray& code) { return code.left(6).leftJustified(6, ' '); }

// False when there is no partner file or no partner with the code; the code is cut or blank-padded
// to the 6 bytes of key 0.
bool ReadPartner(TTopFile* partners, const QByteArray& code, schema::UGYFEL_Record& partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, Code6(code).constData(), 6);
    return partners && partners->btrv(op::kGetEqual, &partner, 0, key);
}

// The first box of the warehouse by key 2 (warehouse, box code).
bool HasBox(TTopFile* boxes, const char* warehouse)
{
    // The zero bytes behind the warehouse sort before any box code, so the read lands on the
    // warehouse's first box. If it has none, the read lands on a later warehouse, which the
    // comparison of the 6 bytes rejects.
    uint8_t key[255] = {};
    std::memcpy(key, warehouse, 6);
    schema::LOKBOX_Record box{};
    return boxes->btrv(op::kGetGreaterOrEqual, &box, kBoxWarehouseKey, key) && std::memcmp(box.raktar, warehouse, 6) == 0;
}

// Visits the members of the group by the collector link of the key, while
// visit says go on; false when it stopped.
template <class Visit>
bool ForEachMember(TTopFile* partners, const char (&group)[6], uint8_t keyNum, Visit visit)
{
    uint8_t key[255] = {};
    std::memcpy(key, group, 6);
    std::memset(key + 6, 0, 6);
    schema::UGYFEL_Record member{};
    // Starts at the lowest code under the collector and ends at the first record whose link
    // differs. The link compared has to be the one the key is sorted by, gy1 for key 4 and gy2 for
    // key 5. The visitor must not move the partner file, because get-next goes on from its
    // position. A group without members gives true.
    for (bool more = partners->btrv(op::kGetGreaterOrEqual, &member, keyNum, key);
         more && std::memcmp(keyNum == kFirstGroupKey ? member.gy1 : member.gy2, group, 6) == 0;
         more = partners->btrv(op::kGetNext, &member, keyNum, key))
        if (!visit(member))
            return false;
    return true;
}

// Every member by the collector link of the key passes.
bool MembersPass(TTopFile* partners, TTopFile* boxes, const char (&group)[6], uint8_t keyNum)
{
    // Without a box file only the flags count. The first failing member ends the walk.
    return ForEachMember(partners, group, keyNum, [boxes](const schema::UGYFEL_Record& member) {
        return LocationFlag(member) && (member.kapcs & kBit5) && (!boxes || HasBox(boxes, member.kod));
    });
}

} // namespace

bool IsLocationWarehouseRec(TTopFile* partners, TTopFile* boxes, const schema::UGYFEL_Record& partner)
{
    if (!LocationFlag(partner) || (partner.kapcs & (kBit4 | kBit5)) != (kBit4 | kBit5))
        return false;
    // The cheaper box lookup comes first; the group check behind it reads the partner and all its
    // members.
    if (!boxes || HasBox(boxes, partner.raktar) || !partners)
        return true;
    return IsLocationGroup(partners, boxes, QByteArray(partner.raktar, 6));
}

bool IsLocationWarehouse(TTopFile* partners, TTopFile* boxes, const QByteArray& code)
{
    schema::UGYFEL_Record partner{};
    return ReadPartner(partners, code, partner) && IsLocationWarehouseRec(partners, boxes, partner);
}

bool IsLocationGroupRec(TTopFile* partners, TTopFile* boxes, const schema::UGYFEL_Record& partner)
{
    if (!LocationFlag(partner) || (partner.kapcs & (kBit1 | kBit5)) != (kBit1 | kBit5))
        return false;
    char group[6];
    std::memcpy(group, partner.kod, 6);
    return MembersPass(partners, boxes, group, kFirstGroupKey) && MembersPass(partners, boxes, group, kSecondGroupKey);
}

bool IsLocationGroup(TTopFile* partners, TTopFile* boxes, const QByteArray& code)
{
    schema::UGYFEL_Record partner{};
    return ReadPartner(partners, code, partner) && IsLocationGroupRec(partners, boxes, partner);
}

bool ListGroupMembers(TTopFile* partners, TTopFile* boxes, const QByteArray& code, QStringList* members)
{
    // Checked before anything is collected, so a false result leaves the caller's list as it was.
    if (!IsLocationGroup(partners, boxes, code))
        return false;
    if (!members)
        return true;
    char group[6];
    std::memcpy(group, Code6(code).constData(), 6);
    QStringList found;
    auto add = [&found](const schema::UGYFEL_Record& member) {
        found.append(FromCp1250(QByteArrayView(member.kod, sizeof member.kod)).trimmed());
        return true;
    };
    // A partner linked to the group by both collectors is appended twice, once for each key.
    ForEachMember(partners, group, kFirstGroupKey, add);
    ForEachMember(partners, group, kSecondGroupKey, add);
    members->append(found);
    return true;
}

bool ListLocationWarehouses(TTopFile* partners, TTopFile* boxes, QStringList& list, bool physical)
{
    const qsizetype before = list.size();
    uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    for (bool more = partners->btrv(op::kGetFirst, &partner, 0, key); more;
         more = partners->btrv(op::kGetNext, &partner, 0, key)) {
        const bool logical = partner.kapcs & kBit4;
        // Bit 4 splits the partners: one that has it is a candidate only when physical is false,
        // one without it only when physical is true and both the location flag and bit 5 are set.
        const bool taken = logical ? !physical : physical && LocationFlag(partner) && (partner.kapcs & kBit5);
        if (!taken)
            continue;
        // The checks below move the file: the walk goes on from a copy.
        const schema::UGYFEL_Record current = partner;
        // A logical warehouse can be listed without a box file, since its check then goes by flags
        // alone. A physical one cannot, as owning a box is its condition.
        const bool listed = logical ? IsLocationWarehouseRec(partners, boxes, current) : boxes && HasBox(boxes, current.kod);
        if (listed)
            list.append(FromCp1250(QByteArrayView(current.kod, sizeof current.kod)).trimmed());
        // Reading the current code again by key 0 restores both position and key order, so the
        // next get-next delivers its successor. Without it the walk would go on from wherever the
        // group check stopped.
        uint8_t again[255] = {};
        std::memcpy(again, current.kod, 6);
        partners->btrv(op::kGetEqual, &partner, 0, again);
    }
    // The list may arrive filled, so growth is measured against its size on entry.
    return list.size() != before;
}

int BoxDirection(const schema::BIZFEJ_Record& header, const std::function<bool()>& partnerIsLocationWarehouse)
{
    const bool storno = header.btip == 9;
    const int type = storno ? header.htip : header.btip;
    // For a location warehouse partner, type 12 gives -1, and a storno of type 12 gives 1. A
    // storno of type 1 gives -1 without the partner being asked.
    const int direction = (type == 12 || type == 13) && partnerIsLocationWarehouse() ? -1 : 1;
    return storno ? -direction : direction;
}

} // namespace stock
