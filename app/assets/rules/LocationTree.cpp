/*
 * Reads and edits the location tree as flat records, with no tree held in memory. A path is the
 * leading part of a record, three pairs of a level byte and an 8-byte code, and it serves as the
 * search key for reading, renaming and deleting. Inserting builds the new path from the parent's
 * path alone, without reading the parent's record.
 */
#include "app/assets/rules/LocationTree.h"

#include "app/assets/rules/AssetRecords.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

constexpr uint8_t kPathKey = 3;

// Pads with blanks and cuts at the width, with no terminating zero: "AB" in a field of 8 becomes
// AB and six blanks.
void Fixed(char* field, int width, const QByteArray& bytes)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), width)));
}

} // namespace

std::vector<schema::ALHELY_Record> ReadLocations(TTopFile* locations)
{
    std::vector<schema::ALHELY_Record> all;
    schema::ALHELY_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = locations->btrv(op::kGetFirst, &record, 0, key); on;
         on = locations->btrv(op::kGetNext, &record, 0, key))
        all.push_back(record);
    return all;
}

// Copies raw record bytes, so it depends on the level and code fields standing first in the record
// without gaps.
QByteArray LocationPath(const schema::ALHELY_Record& location)
{
    return QByteArray(reinterpret_cast<const char*>(&location), kLocationLength);
}

bool ReadLocation(TTopFile* locations, const QByteArray& path, schema::ALHELY_Record& location)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    // A shorter path is filled up with zero bytes, a longer one cut at 27.
    std::memcpy(key, path.constData(), size_t(std::min<qsizetype>(path.size(), kLocationLength)));
    return locations->btrv(op::kGetEqual, &location, kPathKey, key);
}

bool InsertLocation(TTopFile* locations, const QByteArray& parentPath, const QString& code,
                    schema::ALHELY_Record& inserted)
{
    schema::ALHELY_Record parent{};
    std::memcpy(&parent, parentPath.constData(), size_t(std::min<qsizetype>(parentPath.size(), kLocationLength)));
    schema::ALHELY_Record record{};
    const bool top = parentPath.isEmpty();
    // The level counts from 0: a top location gets 0, one below a level 0 parent gets 1.
    record.szint = top ? 0 : uint8_t(parent.szint + 1);
    Fixed(record.kod, 8, TPrfStdFields::ToDbText(code));
    if (!top) {
        record.szint1 = parent.szint;
        std::memcpy(record.kod1, parent.kod, 8);
        // The parent's own parent is the grandparent.
        if (record.szint > 1) {
            // Reached on level 2 only; on level 1 the grandparent's bytes stay zero, as the path
            // of such a record needs them.
            record.szint2 = parent.szint1;
            std::memcpy(record.kod2, parent.kod1, 8);
        }
    }
    Fixed(record.nev, 40, TPrfStdFields::ToDbText(code));
    uint8_t key[engine::kMaxKeyLength] = {};
    locations->DataLen = sizeof record;
    if (!locations->btrv(op::kInsert, &record, 0, key))
        return false;
    inserted = record;
    return true;
}

bool RenameLocation(TTopFile* locations, const QByteArray& path, const QString& name, schema::ALHELY_Record& renamed)
{
    if (!ReadLocation(locations, path, renamed))
        return false;
    // Only the name changes. The path bytes stay as read, so child records and assets that store
    // this path still match it.
    Fixed(renamed.nev, 40, TPrfStdFields::ToDbText(name));
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, path.constData(), kLocationLength);
    locations->DataLen = sizeof renamed;
    return locations->btrv(op::kUpdate, &renamed, kPathKey, key);
}

QString DeleteLocations(TTopFile* locations, const std::vector<QByteArray>& paths)
{
    // Opens a transaction only when none is running yet; otherwise the deletions belong to the
    // caller's. A return before Commit leaves them uncommitted, which keeps the all-or-none rule.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        return locations->StatusText();
    for (const QByteArray& path : paths) {
        schema::ALHELY_Record record{};
        // A path that is no longer found, for example one listed twice, is passed over and is no
        // error. Children are not searched for, so the caller has to list them as well.
        if (!ReadLocation(locations, path, record))
            continue;
        uint8_t key[engine::kMaxKeyLength] = {};
        if (!locations->btrv(op::kDelete, &record, kPathKey, key))
            return locations->StatusText();
    }
    if (!transaction.Commit())
        return locations->StatusText();
    return QString();
}

} // namespace assets
