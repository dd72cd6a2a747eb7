/*
 * Walks the LOKCLS group tree recursively and hands the caller one row for each box that LOKBOX
 * assigns to a group. SubGroups and GroupBoxes each read one key run into a vector. The walk
 * delivers a group's own boxes first and then descends into its subgroups. A false from the
 * callback unwinds through every level and becomes the final result.
 */
#include "app/stock/LocationClusters.h"

#include "app/stock/LocationSupport.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCLS.h"

#include <cstring>
#include <vector>

namespace stock {

namespace {

namespace op = engine::op;

constexpr uint8_t kParentKey = 1;    // LOKCLS: parent group
constexpr uint8_t kBoxGroupKey = 3;  // LOKBOX: group

// Boxes of group C under B under A get the path A-B. A group without boxes gives no row, but its
// subgroups are still visited. Both lists are complete before the recursion reads the same files
// again, so the moved cursors cannot disturb these loops.
bool LocationClustersWalk(TTopMan& man, int32_t parent, const QString& path, const std::function<bool(const TClusterRow&)>& row)
{
    for (const schema::LOKCLS_Record& group : SubGroups(man.Lokcls(), parent)) {
        const QString name = Trimmed(group.nev, sizeof group.nev);
        for (const schema::LOKBOX_Record& box : GroupBoxes(man.Lokbox(), group.kod))
            if (!row({name, path, box.kod, Trimmed(box.azon, sizeof box.azon), Trimmed(box.nev, sizeof box.nev)}))
                return false;
        if (!LocationClustersWalk(man, group.kod, path.isEmpty() ? name : path + u'-' + name, row))
            return false;
    }
    return true;
}

} // namespace

std::vector<schema::LOKCLS_Record> SubGroups(TTopFile* groups, int32_t parent)
{
    std::vector<schema::LOKCLS_Record> found;
    uint8_t key[255] = {};
    std::memcpy(key, &parent, 4);
    schema::LOKCLS_Record group{};
    // Get-next runs on into the next parent's records, so the parent is compared after each read.
    for (bool more = groups->btrv(op::kGetEqual, &group, kParentKey, key); more && group.szulo == parent;
         more = groups->btrv(op::kGetNext, &group, kParentKey, key))
        found.push_back(group);
    return found;
}

std::vector<schema::LOKBOX_Record> GroupBoxes(TTopFile* boxes, int32_t group)
{
    std::vector<schema::LOKBOX_Record> found;
    uint8_t key[255] = {};
    std::memcpy(key, &group, 4);
    schema::LOKBOX_Record box{};
    for (bool more = boxes->btrv(op::kGetEqual, &box, kBoxGroupKey, key); more && box.csoport == group;
         more = boxes->btrv(op::kGetNext, &box, kBoxGroupKey, key))
        found.push_back(box);
    return found;
}

bool ForEachClusterRow(TTopMan& man, const std::function<bool(const TClusterRow& row)>& row)
{
    return LocationClustersWalk(man, -1, QString(), row);
}

} // namespace stock
