/*
 * Runs one record file on prepared SQLite statements that are made at first use and kept until the
 * table is destroyed. A walk chains up to two of them: Start binds them, Next steps them, and Park
 * resets what is left so that no read lock stays behind. Single-row reads copy their record into a
 * buffer of the table, while a walk hands out SQLite's own memory. Updates and deletes name both
 * position and change stamp, so a row changed meanwhile gives a conflict. The connection's write
 * generation, shared by cursors and rank samples, tells both when they have gone stale.
 */
#include "engine/SqliteTable.h"

#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace engine::sqlite {
namespace {

// SQLite compares blobs bytewise and then by length, so no image of up to this many bytes sorts
// above this one. It is where a backward walk without a start image begins.
const uint8_t kTopImage[kMaxKeyLength + 1] = {
#define X8 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF
#define X64 X8, X8, X8, X8, X8, X8, X8, X8
    X64, X64, X64, X64
#undef X64
#undef X8
};

void BindImage(sqlite3_stmt* stmt, int index, const uint8_t* image, uint16_t length) {
    // A null pointer given to sqlite3_bind_blob binds NULL, and a comparison with NULL matches no
    // row; a zeroblob of length 0 is a real empty blob. SQLITE_STATIC copies nothing, so the
    // caller's image must stay unchanged while the statement can still be stepped.
    if (length == 0)
        sqlite3_bind_zeroblob(stmt, index, 0);
    else
        sqlite3_bind_blob(stmt, index, image, length, SQLITE_STATIC);
}

} // namespace

// --- cursor ---

SqliteCursor::SqliteCursor(Connection& connection, SqliteTable& table) : connection_(connection), table_(table) {
    connection_.cursors.push_back(this);
}

SqliteCursor::~SqliteCursor() {
    // The connection lists this cursor by plain pointer, so the destructor has to take it out
    // again; parking first also keeps liveCursors right.
    Park();
    auto& all = connection_.cursors;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SqliteCursor::Park() {
    if (!live_)
        return;
    // Stages before stage_ were reset by Next when they ran out. The live_ test makes a second
    // Park harmless, so liveCursors goes down once for each successful Start.
    for (int i = stage_; i < stageCount_; ++i)
        sqlite3_reset(stages_[i]);
    live_ = false;
    --connection_.liveCursors;
}

void SqliteCursor::Start(int key, Direction direction, const uint8_t* image, uint16_t imageLength,
                         int64_t position, bool withRun) {
    // The statements are cached per table and may still be running from the last walk; SQLite
    // refuses to bind to a statement that has been stepped and not reset.
    Park();
    key_ = key;
    direction_ = direction;
    stage_ = 0;
    stageCount_ = 0;
    // Start returns nothing: a failure to prepare is kept here, live_ stays false, and Next
    // reports it.
    startStatus_ = status::kOk;
    const bool forward = direction == Direction::Forward;
    int rc = SQLITE_OK;
    // A negative key walks by position alone, beginning just past the given position; image and
    // withRun play no part.
    if (key < 0) {
        sqlite3_stmt* stmt = table_.TableStatement(forward ? SqliteTable::kStepForward : SqliteTable::kStepBackward, rc);
        if (stmt == nullptr) {
            startStatus_ = StatusOf(rc);
            return;
        }
        sqlite3_bind_int64(stmt, 1, position);
        stages_[stageCount_++] = stmt;
    } else {
        if (image == nullptr) {  // from the very start or end of the key
            image = kTopImage;
            imageLength = forward ? 0 : uint16_t(sizeof kTopImage);
            withRun = false;
        }
        // The first stage finishes the duplicates of the image, the second goes on with the images
        // beyond it. With one image at positions 5, 7 and 9, a forward start from 7 gives 9 and
        // then the next larger image; a backward one gives 5 and then the next smaller. Without
        // the run, all rows equal to the image are skipped.
        if (withRun) {
            sqlite3_stmt* run = table_.KeyStatement(key, forward ? SqliteTable::kRunForward : SqliteTable::kRunBackward, rc);
            if (run == nullptr) {
                startStatus_ = StatusOf(rc);
                return;
            }
            BindImage(run, 1, image, imageLength);
            sqlite3_bind_int64(run, 2, position);
            stages_[stageCount_++] = run;
        }
        sqlite3_stmt* rest = table_.KeyStatement(key, forward ? SqliteTable::kAfter : SqliteTable::kBefore, rc);
        if (rest == nullptr) {
            // Drops the run already entered as a stage, so that a failed start leaves nothing to
            // step.
            stageCount_ = 0;
            startStatus_ = StatusOf(rc);
            return;
        }
        BindImage(rest, 1, image, imageLength);
        stages_[stageCount_++] = rest;
    }
    live_ = true;
    ++connection_.liveCursors;
    // A later change of the connection's write generation makes Live and GaveStoredRow answer
    // false; Next itself does not look at it.
    generation_ = connection_.writeGeneration;
}

int16_t SqliteCursor::Next(RowView& row) {
    if (!live_)
        return startStatus_ != status::kOk ? startStatus_ : status::kEndOfFile;
    while (stage_ < stageCount_) {
        sqlite3_stmt* stmt = stages_[stage_];
        const int rc = Step(stmt);
        if (rc == SQLITE_ROW) {
            // The record stays in the statement's memory, so the view holds only until the next
            // step or reset of this walk.
            const int16_t viewed = table_.ViewRow(stmt, row);
            if (viewed != status::kOk)
                Park();
            return viewed;
        }
        sqlite3_reset(stmt);
        // Advancing before the error check lets Park reset just the stages that remain. An
        // exhausted stage falls through to the next one within the same call, so the caller sees
        // no seam.
        ++stage_;
        if (rc != SQLITE_DONE) {
            const int16_t failure = StatusOf(rc);
            Park();
            return failure;
        }
    }
    // Every stage has been reset in the loop by now, so only the count is left to settle, without
    // Park.
    live_ = false;
    --connection_.liveCursors;
    return status::kEndOfFile;
}

bool SqliteCursor::Live(int key, Direction direction) const {
    return live_ && key == key_ && direction == direction_ && generation_ == connection_.writeGeneration;
}

// A live walk's statement holds the store's read lock, so no other process
// has committed since its last row.
bool SqliteCursor::GaveStoredRow(int key) const {
    return live_ && key == key_ && generation_ == connection_.writeGeneration;
}

// --- table ---

SqliteTable::SqliteTable(Connection& connection, const std::string& alias, const std::string& name,
                         const FileSpec& spec)
    : connection_(connection),
      storeAndName_(alias, name),
      name_(Quote(alias) + "." + Quote(name)),
      keyCount_(spec.keys.size()),
      recordLength_(spec.recordLength),
      keyStatements_(spec.keys.size() * kKindsPerKey, nullptr),
      tableStatements_(kTableKinds, nullptr),
      samples_(spec.keys.size()),
      cursor_(connection, *this) {}

SqliteTable::~SqliteTable() {
    // The cursor is a member and is destroyed after this body. Were it still live then, its own
    // Park would reset statements finalized below.
    cursor_.Park();
    for (sqlite3_stmt* stmt : keyStatements_)
        sqlite3_finalize(stmt);
    for (sqlite3_stmt* stmt : tableStatements_)
        sqlite3_finalize(stmt);
    for (const auto& [changed, stmt] : updateStatements_)
        sqlite3_finalize(stmt);
}

std::string SqliteTable::KeySql(int key, Kind kind) const {
    // A record left out of a key has NULL in that column, which no comparison matches; >= x''
    // therefore selects exactly the rows with an image. The backward orders reverse pos as well as
    // the key, so duplicates come back in the exact opposite order.
    const std::string k = "k" + std::to_string(key);
    const std::string select = "SELECT pos, chg, rec FROM " + name_ + " WHERE ";
    switch (kind) {
    case kRunForward: return select + k + " = ?1 AND pos > ?2 ORDER BY pos";
    case kAfter: return select + k + " > ?1 ORDER BY " + k + ", pos";
    case kRunBackward: return select + k + " = ?1 AND pos < ?2 ORDER BY pos DESC";
    case kBefore: return select + k + " < ?1 ORDER BY " + k + " DESC, pos DESC";
    case kCountKey: return "SELECT count(*) FROM " + name_ + " WHERE " + k + " >= x''";
    case kImages: return "SELECT " + k + " FROM " + name_ + " WHERE " + k + " >= x'' ORDER BY " + k;
    case kNth: return select + k + " >= x'' ORDER BY " + k + ", pos LIMIT 1 OFFSET ?1";
    default: return {};
    }
}

std::string SqliteTable::TableSql(TableKind kind) const {
    std::string columns, values;
    // The record is always ?1 and key k is ?(k + 2). With three keys, the keys take ?2 to ?4, and
    // kPlace adds pos as ?5 and chg as ?6. BindKeys and its callers depend on this numbering.
    for (size_t k = 0; k < keyCount_; ++k) {
        columns += ", k" + std::to_string(k);
        values += ", ?" + std::to_string(k + 2);
    }
    switch (kind) {
    case kStepForward: return "SELECT pos, chg, rec FROM " + name_ + " WHERE pos > ?1 ORDER BY pos";
    case kStepBackward: return "SELECT pos, chg, rec FROM " + name_ + " WHERE pos < ?1 ORDER BY pos DESC";
    case kInsert: return "INSERT INTO " + name_ + " (rec" + columns + ") VALUES (?1" + values + ")";
    case kDelete: return "DELETE FROM " + name_ + " WHERE pos = ?1 AND chg = ?2";
    case kFetch: return "SELECT pos, chg, rec FROM " + name_ + " WHERE pos = ?1";
    case kCountAll: return "SELECT count(*) FROM " + name_;
    case kDataVersion: return "PRAGMA " + Quote(storeAndName_.first) + ".data_version";
    case kPlace:
        return "INSERT INTO " + name_ + " (pos, chg, rec" + columns + ") VALUES (?" + std::to_string(keyCount_ + 2) +
               ", ?" + std::to_string(keyCount_ + 3) + ", ?1" + values + ")";
    default: return {};
    }
}

sqlite3_stmt* SqliteTable::KeyStatement(int key, Kind kind, int& rc) {
    // One flat array holds kKindsPerKey slots per key: kAfter (1) of key 2 is slot 2 * 7 + 1 = 15.
    // The reference stores the new statement in place, and a slot left null is tried again at the
    // next call.
    sqlite3_stmt*& slot = keyStatements_[size_t(key) * kKindsPerKey + kind];
    if (slot == nullptr)
        slot = Prepare(connection_.db, KeySql(key, kind), rc);
    return slot;
}

sqlite3_stmt* SqliteTable::TableStatement(TableKind kind, int& rc) {
    sqlite3_stmt*& slot = tableStatements_[kind];
    if (slot == nullptr)
        slot = Prepare(connection_.db, TableSql(kind), rc);
    return slot;
}

void SqliteTable::BindKeys(sqlite3_stmt* stmt, int first, const KeyImages& keys) {
    // Resetting a statement keeps its bindings, so every key is bound each time, NULL included;
    // otherwise a key without an image would inherit the one of an earlier record.
    for (size_t k = 0; k < keyCount_; ++k) {
        if (keys.data[k] == nullptr)
            sqlite3_bind_null(stmt, first + int(k));
        else
            sqlite3_bind_blob(stmt, first + int(k), keys.data[k], keys.length[k], SQLITE_STATIC);
    }
}

int16_t SqliteTable::Insert(const uint8_t* record, uint32_t length, const KeyImages& keys, int64_t& position) {
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = TableStatement(kInsert, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    connection_.BeforeWrite();
    connection_.KeepPositionsOf(storeAndName_);
    sqlite3_bind_blob(stmt, 1, record, int(length), SQLITE_STATIC);
    BindKeys(stmt, 2, keys);
    rc = Step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return StatusOf(rc);
    // The rowid belongs to the connection's latest insert, so it has to be read before anything
    // else inserts. On failure the caller's position stays untouched.
    position = sqlite3_last_insert_rowid(connection_.db);
    if (connection_.inTransaction) {
        int64_t& highest = connection_.insertedPositions[storeAndName_];
        highest = std::max(highest, position);
    }
    return status::kOk;
}

sqlite3_stmt* SqliteTable::UpdateStatement(uint32_t changed, int& rc) {
    sqlite3_stmt*& slot = updateStatements_[changed];
    if (slot != nullptr)
        return slot;
    // One statement is cached per set of changed keys. With three keys and changed = 5 (bits 0 and
    // 2) it sets k0 = ?2 and k2 = ?4, with pos as ?5 and chg as ?6. SQLite accepts a binding for
    // the unused ?3, so BindKeys needs no special case.
    std::string sets;
    for (size_t k = 0; k < keyCount_; ++k)
        if ((changed >> k) & 1)
            sets += ", k" + std::to_string(k) + " = ?" + std::to_string(k + 2);
    // The parameters keep their numbers whichever keys are set.
    const std::string sql = "UPDATE " + name_ + " SET chg = chg + 1, rec = ?1" + sets + " WHERE pos = ?" +
                            std::to_string(keyCount_ + 2) + " AND chg = ?" + std::to_string(keyCount_ + 3);
    slot = Prepare(connection_.db, sql, rc);
    if (slot == nullptr)
        updateStatements_.erase(changed);
    return slot;
}

// SQLite rewrites the index entry of every key an update sets, changed or
// not: only the changed ones are set.
int16_t SqliteTable::Update(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                            const KeyImages& keys, uint32_t changedKeys) {
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = UpdateStatement(changedKeys, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    connection_.BeforeWrite();
    sqlite3_bind_blob(stmt, 1, record, int(length), SQLITE_STATIC);
    BindKeys(stmt, 2, keys);
    sqlite3_bind_int64(stmt, int(keyCount_) + 2, position);
    sqlite3_bind_int64(stmt, int(keyCount_) + 3, stamp);
    rc = Step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return StatusOf(rc);
    // The stamp guards against lost updates: with stamp 4 the row is written only while chg is
    // still 4, and becomes 5. No row changed means that it was altered or deleted since it was
    // read. The caller's old stamp no longer fits after a success.
    return sqlite3_changes(connection_.db) == 1 ? status::kOk : status::kConflict;
}

// AUTOINCREMENT keeps its counter past the largest position stored.
int16_t SqliteTable::Place(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                           const KeyImages& keys) {
    // Unlike Insert, this stores the position and stamp it is given. A position already in use
    // breaks the primary key and comes back as an error status.
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = TableStatement(kPlace, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    connection_.BeforeWrite();
    sqlite3_bind_blob(stmt, 1, record, int(length), SQLITE_STATIC);
    BindKeys(stmt, 2, keys);
    sqlite3_bind_int64(stmt, int(keyCount_) + 2, position);
    sqlite3_bind_int64(stmt, int(keyCount_) + 3, stamp);
    rc = Step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? status::kOk : StatusOf(rc);
}

int16_t SqliteTable::Delete(int64_t position, int64_t stamp) {
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = TableStatement(kDelete, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    connection_.BeforeWrite();
    sqlite3_bind_int64(stmt, 1, position);
    sqlite3_bind_int64(stmt, 2, stamp);
    rc = Step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return StatusOf(rc);
    return sqlite3_changes(connection_.db) == 1 ? status::kOk : status::kConflict;
}

// Single-row reads copy the record out and reset at once: no read lock
// outlives the call.
int16_t SqliteTable::ViewRow(sqlite3_stmt* stmt, RowView& row) const {
    // The column numbers rely on every row query selecting pos, chg, rec in that order. SQLite
    // gives a null pointer for NULL and for an empty blob alike. A record longer than
    // recordLength_ is accepted, and row is filled only on success.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, 2));
    const auto length = uint32_t(sqlite3_column_bytes(stmt, 2));
    if (bytes == nullptr || length < recordLength_)
        return status::kIoError;
    row.position = sqlite3_column_int64(stmt, 0);
    row.stamp = sqlite3_column_int64(stmt, 1);
    row.record = bytes;
    row.recordLength = length;
    return status::kOk;
}

int16_t SqliteTable::ReadRow(sqlite3_stmt* stmt, RowView& row) {
    const int rc = Step(stmt);
    int16_t result = rc == SQLITE_ROW ? ViewRow(stmt, row) : (rc == SQLITE_DONE ? status::kEndOfFile : StatusOf(rc));
    if (result == status::kOk) {
        // Resetting invalidates the column memory, so the copy comes first. The buffer is shared
        // by Fetch and Nth: the next successful one on this table overwrites the record.
        rowBuffer_.assign(row.record, row.record + row.recordLength);
        row.record = rowBuffer_.data();
    }
    sqlite3_reset(stmt);
    return result;
}

int16_t SqliteTable::Fetch(int64_t position, RowView& row) {
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = TableStatement(kFetch, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    sqlite3_bind_int64(stmt, 1, position);
    const int16_t result = ReadRow(stmt, row);
    // For a lookup by position, finding no row means that the position does not exist, not that a
    // walk has ended.
    if (result == status::kEndOfFile)
        return status::kInvalidRecordAddress;
    return result;
}

int16_t SqliteTable::Count(int key, uint32_t& count) {
    int rc = SQLITE_OK;
    // A negative key counts all records, any other only those that have an image in that key.
    sqlite3_stmt* stmt = key < 0 ? TableStatement(kCountAll, rc) : KeyStatement(key, kCountKey, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    rc = Step(stmt);
    count = rc == SQLITE_ROW ? uint32_t(sqlite3_column_int64(stmt, 0)) : 0;
    sqlite3_reset(stmt);
    return rc == SQLITE_ROW ? status::kOk : StatusOf(rc);
}

int16_t SqliteTable::RefreshSample(int key, KeySample& sample) {
    int rc = SQLITE_OK;
    sqlite3_stmt* version = TableStatement(kDataVersion, rc);
    if (version == nullptr)
        return StatusOf(rc);
    rc = Step(version);
    const int64_t dataVersion = sqlite3_column_int64(version, 0);
    sqlite3_reset(version);
    if (rc != SQLITE_ROW)
        return StatusOf(rc);
    // data_version moves only when another connection commits, so this connection's own writes are
    // tracked by the generation. A sample with Step() above 1 tolerates some of them: a Count() of
    // 10000 allows 50, and the 51st forces a rebuild. Below 200 the division gives 0, so any write
    // does.
    const uint64_t written = connection_.writeGeneration - sample.generation;
    const bool tolerated = written == 0 || (sample.sample.Step() > 1 && written <= sample.sample.Count() / 200);
    if (sample.built && sample.dataVersion == dataVersion && tolerated)
        return status::kOk;
    sqlite3_stmt* images = KeyStatement(key, kImages, rc);
    if (images == nullptr)
        return StatusOf(rc);
    // Cleared before the scan, so that one that breaks off halfway is not taken for a finished
    // sample next time.
    sample.built = false;
    sample.sample.Clear();
    while ((rc = Step(images)) == SQLITE_ROW)
        sample.sample.Add(static_cast<const uint8_t*>(sqlite3_column_blob(images, 0)),
                          uint16_t(sqlite3_column_bytes(images, 0)));
    sqlite3_reset(images);
    if (rc != SQLITE_DONE)
        return StatusOf(rc);
    sample.built = true;
    // This version was read before the scan: a commit by another connection in between makes the
    // next call rebuild rather than trust an outdated sample.
    sample.dataVersion = dataVersion;
    sample.generation = connection_.writeGeneration;
    return status::kOk;
}

int16_t SqliteTable::EstimateRank(int key, const uint8_t* image, uint16_t imageLength, uint32_t& below,
                                  uint32_t& count) {
    KeySample& sample = samples_[size_t(key)];
    const int16_t result = RefreshSample(key, sample);
    if (result != status::kOk)
        return result;
    // Both results come from the same sample and so fit each other, even when it lags slightly
    // behind the table.
    below = sample.sample.Below(image, imageLength);
    count = sample.sample.Count();
    return status::kOk;
}

int16_t SqliteTable::Nth(int key, uint32_t n, RowView& row) {
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = KeyStatement(key, kNth, rc);
    if (stmt == nullptr)
        return StatusOf(rc);
    // n counts from 0 in key order, and an n past the last image gives kEndOfFile. SQLite steps
    // over the n entries before it, so the cost grows with n.
    sqlite3_bind_int64(stmt, 1, n);
    return ReadRow(stmt, row);
}

} // namespace engine::sqlite
