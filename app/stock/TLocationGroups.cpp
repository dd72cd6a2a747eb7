// TLocation: the box groups, a tree whose leaves hold the boxes.
#include "app/stock/TLocation.h"

#include "app/stock/LocationSupport.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace stock {

namespace op = engine::op;

namespace {

constexpr uint8_t kLocationGroupsParentKey = 1;     // LOKCLS: parent group
constexpr uint8_t kLocationGroupsBoxGroupKey = 3;   // LOKBOX: group

bool GroupHasBoxes(TTopFile* boxes, int32_t group)
{
    // Ids of zero or below never count as holding boxes, so AddGroup passes this check for the top
    // level, parent -1.
    if (group <= 0)
        return false;
    uint8_t key[255] = {};
    std::memcpy(key, &group, 4);
    schema::LOKBOX_Record box{};
    // One equal read on the group key is enough, since a single matching box settles the question.
    return boxes->btrv(op::kGetEqual, &box, kLocationGroupsBoxGroupKey, key) && box.csoport == group;
}

bool GroupHasSubGroups(TTopFile* groups, int32_t group)
{
    if (group <= 0)  // -1: no group, the box leaves its group
        return false;
    uint8_t key[255] = {};
    std::memcpy(key, &group, 4);
    schema::LOKCLS_Record child{};
    return groups->btrv(op::kGetEqual, &child, kLocationGroupsParentKey, key) && child.szulo == group;
}

} // namespace

schema::LOKCLS_Record TLocation::AddGroup(int32_t parent, const QByteArray& name)
{
    schema::LOKCLS_Record record{};
    InOwnTransaction([&] {
        if (GroupHasBoxes(Boxes(), parent))
            throw EBorvikaException(Tr(
                QStringLiteral("rsUnableToAddCluster=A csoport nem bontható tovább, ha van hozzátartozó box.")));
        TTopFile* groups = man_.Lokcls();
        uint8_t key[255] = {};
        schema::LOKCLS_Record last{};
        // Key 0 is ordered by id, so its last record holds the highest one: after 41 the new group
        // tries 42, and an empty file starts at 1.
        int32_t id = groups->btrv(op::kGetLast, &last, 0, key) ? last.kod + 1 : 1;
        record = schema::LOKCLS_Record{};
        record.szulo = parent;
        // The name field is a fixed 60 bytes and the copy takes exactly that many, so the name has
        // to be padded first.
        std::memcpy(record.nev, Padded(name, 60).constData(), 60);
        // Another workstation may have taken the id since the read.
        for (;; ++id) {
            record.kod = id;
            // Leaves only the lambda. The record is captured by reference, so AddGroup returns it
            // with the id that was finally accepted.
            if (groups->btrv(op::kInsert, &record, 0, key))
                return;
            // Only a duplicate key moves on to the next id, for example from 42 to 43; any other
            // status raises and ends the loop.
            if (groups->Status != engine::status::kDuplicateKey)
                throw SaveFailed(*groups);
        }
    });
    return record;
}

void TLocation::AssignBoxToGroup(int32_t box, int32_t group)
{
    InOwnTransaction([&] {
        // The check looks for children of the target group. A group of zero or below passes it,
        // which lets the same call take a box out of its group.
        if (GroupHasSubGroups(man_.Lokcls(), group))
            throw EBorvikaException(Tr(
                QStringLiteral("rsClusterHasSubClusters=A csoporthoz nem rendelhető box, ha van alcsoportja.")));
        TTopFile* boxes = Boxes();
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        schema::LOKBOX_Record record{};
        // The update below rewrites the record this read positioned on, so the read has to come
        // first. It also fills the fields that are written back unchanged.
        if (!boxes->btrv(op::kGetEqual, &record, 0, key))
            throw UpdateFailed(*boxes);
        record.csoport = group;
        if (!boxes->btrv(op::kUpdate, &record, 0, key))
            throw UpdateFailed(*boxes);
    });
}

void TLocation::RenameGroup(int32_t group, const QByteArray& name)
{
    InOwnTransaction([&] {
        TTopFile* groups = man_.Lokcls();
        uint8_t key[255] = {};
        std::memcpy(key, &group, 4);
        schema::LOKCLS_Record record{};
        // Returning here ends the lambda without an exception, so a missing group is silently
        // accepted.
        if (!groups->btrv(op::kGetEqual, &record, 0, key))
            return;
        std::memcpy(record.nev, Padded(name, 60).constData(), 60);
        if (!groups->btrv(op::kUpdate, &record, 0, key))
            throw UpdateFailed(*groups);
    });
}

void TLocation::DeleteGroup(int32_t group)
{
    InOwnTransaction([&] {
        if (GroupHasBoxes(Boxes(), group))
            throw EBorvikaException(
                Tr(QStringLiteral("rsUnableDeleteCluster=A csoport nem törölhető, ha van hozzátartozó box")));
        TTopFile* groups = man_.Lokcls();
        uint8_t key[255] = {};
        std::memcpy(key, &group, 4);
        schema::LOKCLS_Record record{};
        // The delete acts on the record just read. When the read finds nothing, the && skips the
        // delete and no error is raised; only a delete that fails throws.
        if (groups->btrv(op::kGetEqual, &record, 0, key) && !groups->btrv(op::kDelete, &record, 0, key))
            throw UpdateFailed(*groups);
    });
}

} // namespace stock
