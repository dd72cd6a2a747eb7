/*
 * Keeps each record file as an SQLite table in an attached database, and keeps its encoded
 * definition as a row in "#defs". A file's spec is read back from that row to open, copy or check
 * the table, so table and row have to change together. Operations that touch both therefore run
 * between the backend's BeginVerb and EndVerb, with EndVerb told whether the steps succeeded. Rows
 * carry the record bytes plus one column per key, and the checks re-encode the keys from the
 * record to compare them with those columns. SQLite result codes leave here as status values
 * through StatusOf.
 */
#include "engine/SqliteStore.h"

#include "engine/KeyImage.h"
#include "engine/SqliteTable.h"
#include "engine/StoreCopy.h"
#include "engine/btrcall.h"

#include <cstring>

namespace engine::sqlite {
namespace {

// A statement that lives for one call.
struct Statement {
    // Stays null when Prepare fails, with the reason in rc. Callers test it before they step, and
    // finalizing a null statement does nothing.
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    Statement(sqlite3* db, const std::string& sql) { stmt = Prepare(db, sql, rc); }
    ~Statement() { sqlite3_finalize(stmt); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Text(int index, const std::string& text) {
        sqlite3_bind_text(stmt, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    }
    // An empty vector is bound as NULL, not as a zero-length blob. A NOT NULL column refuses it,
    // while the nullable owner column takes it as "no owner".
    void Blob(int index, const std::vector<uint8_t>& bytes) {
        if (bytes.empty())
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_blob(stmt, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    // The code stays in rc, so after a loop ends the caller can still tell SQLITE_DONE from an
    // error.
    int Step() { return rc = sqlite::Step(stmt); }
};

// Starts with a comma so that it can be appended to a fixed column list: two keys give ", k0, k1",
// no keys give an empty string.
std::string KeyColumns(size_t keyCount) {
    std::string columns;
    for (size_t k = 0; k < keyCount; ++k)
        columns += ", k" + std::to_string(k);
    return columns;
}

} // namespace

// Touches no table: "#defs" is first created by EnsureDefinitions. The lock name is the database
// path with "-open" appended, so "a.db" gives "a.db-open".
SqliteStore::SqliteStore(Connection& connection, SqliteBackend& backend, std::string alias, std::string path)
    : connection_(connection), backend_(backend), alias_(std::move(alias)), path_(std::move(path)), locks_(path_ + "-open") {}

// Both parts are quoted separately, so the dot between them stays a separator even if a name
// contains one itself.
std::string SqliteStore::Qualified(const std::string& name) const { return Quote(alias_) + "." + Quote(name); }

// For statements without bound values; names must already be quoted in the text.
int16_t SqliteStore::Run(const std::string& sql) { return StatusOf(Exec(connection_.db, sql.c_str())); }

// May run before each table creation, since an existing "#defs" is left as it is. The id is an
// alias of the rowid, which is how CreateTable gets it back after its insert.
int16_t SqliteStore::EnsureDefinitions() {
    return Run("CREATE TABLE IF NOT EXISTS " + Qualified("#defs") +
               " (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, spec BLOB NOT NULL,"
               " owner BLOB, ownerMode INTEGER NOT NULL DEFAULT 0)");
}

int16_t SqliteStore::Load(const std::string& name, TableDefinition& definition) {
    Statement q(connection_.db, "SELECT spec, owner, ownerMode FROM " + Qualified("#defs") + " WHERE name = ?1");
    // The mask reduces an extended result code to its primary one. Preparing against a missing
    // table gives SQLITE_ERROR, while other failures, such as a busy database, keep their own
    // status.
    if (q.stmt == nullptr)  // a store without definitions holds no record file
        return (q.rc & 0xFF) == SQLITE_ERROR ? status::kFileNotFound : StatusOf(q.rc);
    q.Text(1, name);
    if (q.Step() != SQLITE_ROW)
        return q.rc == SQLITE_DONE ? status::kFileNotFound : StatusOf(q.rc);
    const auto* spec = static_cast<const uint8_t*>(sqlite3_column_blob(q.stmt, 0));
    if (DecodeFileSpec(spec, size_t(sqlite3_column_bytes(q.stmt, 0)), definition.spec) != status::kOk)
        return status::kNotARecordFile;
    // A NULL owner has zero bytes, so the vector comes out empty, which CopyTable reads as having
    // no owner.
    const auto* owner = static_cast<const uint8_t*>(sqlite3_column_blob(q.stmt, 1));
    definition.owner.assign(owner, owner + sqlite3_column_bytes(q.stmt, 1));
    definition.ownerMode = uint8_t(sqlite3_column_int(q.stmt, 2));
    return status::kOk;
}

// Doesn't look the name up: the caller supplies the spec, normally the one Load returned, and a
// missing table isn't noticed here.
int16_t SqliteStore::Open(const std::string& name, const FileSpec& spec, std::unique_ptr<Table>& table) {
    table = std::make_unique<SqliteTable>(connection_, alias_, name, spec);
    return status::kOk;
}

// Writes the definition, the table and then its indexes. A failure halfway leaves the earlier
// steps done, so callers wrap it in BeginVerb and EndVerb.
int16_t SqliteStore::CreateTable(const std::string& name, const FileSpec& spec, bool duplicateKeys) {
    int16_t result = EnsureDefinitions();
    if (result != status::kOk)
        return result;
    Statement define(connection_.db, "INSERT INTO " + Qualified("#defs") + " (name, spec) VALUES (?1, ?2)");
    if (define.stmt == nullptr)
        return StatusOf(define.rc);
    define.Text(1, name);
    define.Blob(2, EncodeFileSpec(spec));
    if (define.Step() != SQLITE_DONE)
        return StatusOf(define.rc);
    // Has to be read before another insert on this connection replaces it.
    const std::string id = std::to_string(sqlite3_last_insert_rowid(connection_.db));
    std::string columns;
    for (size_t k = 0; k < spec.keys.size(); ++k)
        columns += ", k" + std::to_string(k) + " BLOB";
    // AUTOINCREMENT keeps SQLite from giving a deleted row's position to a later record. The key
    // columns may be NULL, for records that a key leaves out.
    result = Run("CREATE TABLE " + Qualified(name) +
                 " (pos INTEGER PRIMARY KEY AUTOINCREMENT, chg INTEGER NOT NULL DEFAULT 0, rec BLOB NOT NULL" +
                 columns + ")");
    return result == status::kOk ? CreateKeys(name, id, spec, duplicateKeys) : result;
}

// Unique indexes are created in every case, because they enforce the key rule while rows go in.
// Indexes for keys that allow duplicates are created only when duplicateKeys is set, and can
// follow later through BuildKeys.
int16_t SqliteStore::CreateKeys(const std::string& name, const std::string& id, const FileSpec& spec,
                                bool duplicateKeys) {
    int16_t result = status::kOk;
    for (size_t k = 0; k < spec.keys.size() && result == status::kOk; ++k) {
        const std::string column = "k" + std::to_string(k);
        // SQLite treats NULLs in a unique index as distinct, so many records without a value for
        // this key can coexist.
        const bool unique = (spec.keys[k].flags & kKeyDuplicates) == 0;
        // Index names use the definition's id and not the file name: id 7 and key 1 give "#7k1",
        // which stays valid after a rename. The schema goes on the index name, since SQLite takes
        // only a bare table name after ON.
        if (unique || duplicateKeys)
            result = Run(std::string(unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ") +
                         Qualified("#" + id + column) + " ON " + Quote(name) + " (" + column + ")");
    }
    return result;
}

// Completes a table made by CopyForFill. Indexes that already exist are skipped through IF NOT
// EXISTS, so a repeated call does no harm.
int16_t SqliteStore::BuildKeys(const std::string& name) {
    Statement q(connection_.db, "SELECT id, spec FROM " + Qualified("#defs") + " WHERE name = ?1");
    if (q.stmt == nullptr)
        return (q.rc & 0xFF) == SQLITE_ERROR ? status::kFileNotFound : StatusOf(q.rc);
    q.Text(1, name);
    if (q.Step() != SQLITE_ROW)
        return q.rc == SQLITE_DONE ? status::kFileNotFound : StatusOf(q.rc);
    const std::string id = std::to_string(sqlite3_column_int64(q.stmt, 0));
    FileSpec spec;
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(q.stmt, 1));
    if (DecodeFileSpec(bytes, size_t(sqlite3_column_bytes(q.stmt, 1)), spec) != status::kOk)
        return status::kNotARecordFile;
    int16_t result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    result = CreateKeys(name, id, spec, true);
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    // The first error wins; the outcome of EndVerb is reported only if the work itself succeeded.
    return result != status::kOk ? result : ended;
}

// Succeeds for a name that doesn't exist, which lets Create and CopyTable use it unconditionally.
// SQLite drops the table's indexes along with it.
int16_t SqliteStore::DropTable(const std::string& name) {
    int16_t result = Run("DROP TABLE IF EXISTS " + Qualified(name));
    if (result != status::kOk)
        return result;
    Statement forget(connection_.db, "DELETE FROM " + Qualified("#defs") + " WHERE name = ?1");
    if (forget.stmt == nullptr)
        return status::kOk;  // no definitions: nothing to forget
    forget.Text(1, name);
    return forget.Step() == SQLITE_DONE ? status::kOk : StatusOf(forget.rc);
}

// Replaces a file of the same name, rows and owner included. The drop has to come first, because
// both the table name and the name in "#defs" must be free.
int16_t SqliteStore::Create(const std::string& name, const FileSpec& spec) {
    int16_t result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    result = DropTable(name);
    if (result == status::kOk)
        result = CreateTable(name, spec);
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

// An empty owner is stored as NULL and so clears the owner. Called on its own or from within
// CopyTable, after the definition row exists.
int16_t SqliteStore::SetOwner(const std::string& name, const std::vector<uint8_t>& owner, uint8_t mode) {
    connection_.BeforeWrite();
    Statement set(connection_.db, "UPDATE " + Qualified("#defs") + " SET owner = ?1, ownerMode = ?2 WHERE name = ?3");
    if (set.stmt == nullptr)
        return StatusOf(set.rc);
    set.Blob(1, owner);
    sqlite3_bind_int(set.stmt, 2, mode);
    set.Text(3, name);
    return set.Step() == SQLITE_DONE ? status::kOk : StatusOf(set.rc);
}

// Loads the definition first because DropTable accepts a missing name; this way an unknown file
// gives kFileNotFound.
int16_t SqliteStore::Drop(const std::string& name) {
    TableDefinition definition;
    int16_t result = Load(name, definition);
    if (result != status::kOk)
        return result;
    result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    result = DropTable(name);
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

int16_t SqliteStore::Rename(const std::string& from, const std::string& to) {
    TableDefinition definition;
    // The target is tested first, so renaming an existing file to its own name gives kFileExists.
    int16_t result = Load(to, definition);
    if (result == status::kOk)
        return status::kFileExists;
    result = Load(from, definition);
    if (result != status::kOk)
        return result;
    result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    // SQLite carries the indexes over to the renamed table. The name in "#defs" must follow within
    // the same verb, or Load would no longer find the file.
    result = Run("ALTER TABLE " + Qualified(from) + " RENAME TO " + Quote(to));
    if (result == status::kOk) {
        Statement rename(connection_.db, "UPDATE " + Qualified("#defs") + " SET name = ?1 WHERE name = ?2");
        rename.Text(1, to);
        rename.Text(2, from);
        result = rename.stmt != nullptr && rename.Step() == SQLITE_DONE ? status::kOk : StatusOf(rename.rc);
    }
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

// Copies inside SQLite with a single statement, so both stores must be attached to the same
// connection. Positions and change counters are taken over unchanged, and the target must already
// have the same key columns.
int16_t SqliteStore::CopyRows(SqliteStore& from, const std::string& fromName, const std::string& name,
                              size_t keyCount) {
    const std::string columns = "pos, chg, rec" + KeyColumns(keyCount);
    int16_t result = Run("INSERT INTO " + Qualified(name) + " (" + columns + ") SELECT " + columns + " FROM " +
                         from.Qualified(fromName));
    if (result != status::kOk)
        return result;
    // Positions never come back after a delete, in the copy neither.
    Statement seq(connection_.db, "SELECT seq FROM " + Quote(from.alias_) + ".sqlite_sequence WHERE name = ?1");
    if (seq.stmt == nullptr)
        return status::kOk;
    seq.Text(1, fromName);
    if (seq.Step() != SQLITE_ROW)
        return status::kOk;
    // The highest position the source ever gave out, which can exceed the highest one copied. If
    // 10 records were added and the last three deleted, the rows end at 7 but this is 10, and the
    // copy's next record must get 11.
    const int64_t last = sqlite3_column_int64(seq.stmt, 0);
    Statement raise(connection_.db, "UPDATE " + Quote(alias_) + ".sqlite_sequence SET seq = max(seq, ?1) WHERE name = ?2");
    sqlite3_bind_int64(raise.stmt, 1, last);
    raise.Text(2, name);
    if (raise.Step() != SQLITE_DONE)
        return StatusOf(raise.rc);
    // No changed row means the copy has no entry in sqlite_sequence yet, so one is added below.
    // The count belongs to the latest write and has to be read before another one.
    if (sqlite3_changes(connection_.db) > 0)
        return status::kOk;
    Statement add(connection_.db, "INSERT INTO " + Quote(alias_) + ".sqlite_sequence (name, seq) VALUES (?2, ?1)");
    sqlite3_bind_int64(add.stmt, 1, last);
    add.Text(2, name);
    return add.Step() == SQLITE_DONE ? status::kOk : StatusOf(add.rc);
}

int16_t SqliteStore::CopyFrom(Store& from, const std::string& fromName, const std::string& name, bool withRows) {
    return CopyTable(from, fromName, name, withRows, true);
}

// Gives an empty table with its definition, owner and unique indexes only. Rows can then be
// inserted without upkeep of the other indexes, which BuildKeys adds afterwards.
int16_t SqliteStore::CopyForFill(Store& from, const std::string& fromName, const std::string& name) {
    return CopyTable(from, fromName, name, false, false);
}

int16_t SqliteStore::CopyTable(Store& from, const std::string& fromName, const std::string& name, bool withRows,
                               bool duplicateKeys) {
    // Null when the source belongs to another backend; its rows then can't be read with SQL on
    // this connection and go through CopyRowsBetween.
    auto* source = dynamic_cast<SqliteStore*>(&from);
    TableDefinition definition;
    int16_t result = from.Load(fromName, definition);
    if (result != status::kOk)
        return result;
    // Must come before DropTable, which would otherwise delete the source of the copy.
    if (&from == this && fromName == name)
        return status::kFileExists;
    result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    result = DropTable(name);
    if (result == status::kOk)
        result = CreateTable(name, definition.spec, duplicateKeys);
    // CreateTable writes only name and spec, so the owner needs this separate step.
    if (result == status::kOk && !definition.owner.empty())
        result = SetOwner(name, definition.owner, definition.ownerMode);
    if (result == status::kOk && withRows && source != nullptr) {
        result = CopyRows(*source, fromName, name, definition.spec.keys.size());
    } else if (result == status::kOk && withRows) {  // from another backend
        SqliteTable table(connection_, alias_, name, definition.spec);
        result = CopyRowsBetween(from, fromName, definition.spec, table);
    }
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

int16_t SqliteStore::List(std::vector<std::string>& names) {
    names.clear();
    Statement q(connection_.db, "SELECT name FROM " + Qualified("#defs") + " ORDER BY name");
    // Without "#defs" the store simply has no files: the list is empty and the status is kOk.
    if (q.stmt == nullptr)
        return (q.rc & 0xFF) == SQLITE_ERROR ? status::kOk : StatusOf(q.rc);
    while (q.Step() == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0)));
    return q.rc == SQLITE_DONE ? status::kOk : StatusOf(q.rc);
}

void SqliteStore::CheckTable(const std::string& name, std::vector<std::string>& problems) {
    TableDefinition definition;
    const int16_t loaded = Load(name, definition);
    if (loaded != status::kOk) {
        problems.push_back(name + ": definition unreadable (" + std::to_string(loaded) + ")");
        return;
    }
    CheckRecords(name, definition.spec, problems);
}

// Walks the whole table and recomputes each key from its record. A finding doesn't stop the walk,
// so one damaged record can't hide others.
void SqliteStore::CheckRecords(const std::string& name, const FileSpec& spec, std::vector<std::string>& problems) {
    Statement q(connection_.db, "SELECT pos, rec" + KeyColumns(spec.keys.size()) + " FROM " + Qualified(name));
    if (q.stmt == nullptr) {
        problems.push_back(name + ": " + sqlite3_errmsg(connection_.db));
        return;
    }
    uint8_t image[kMaxKeyLength + 1];
    while (q.Step() == SQLITE_ROW) {
        const int64_t pos = sqlite3_column_int64(q.stmt, 0);
        const auto* record = static_cast<const uint8_t*>(sqlite3_column_blob(q.stmt, 1));
        const auto length = uint32_t(sqlite3_column_bytes(q.stmt, 1));
        const std::string where = name + " position " + std::to_string(pos) + ": ";
        // With a recordLength of 100, a fixed-length file accepts exactly 100 bytes and a
        // variable-length one accepts 100 or more. Other records are skipped, because the keys are
        // encoded from record bytes that a short one may not have.
        if (length < spec.recordLength || (!spec.variableLength && length != spec.recordLength)) {
            problems.push_back(where + "record length " + std::to_string(length));
            continue;
        }
        for (size_t k = 0; k < spec.keys.size(); ++k) {
            uint16_t imageLength = 0;
            const bool indexed = EncodeRecordKey(spec.keys[k], record, image, imageLength);
            // Columns 0 and 1 are pos and rec, so key 0 is in column 2.
            const int column = int(k) + 2;
            const bool stored = sqlite3_column_type(q.stmt, column) != SQLITE_NULL;
            // Either both sides have no key, or both have one of equal length and equal bytes. A
            // NULL column for a record that does encode a key is a mismatch, and so is the
            // reverse.
            const bool same = indexed == stored &&
                              (!stored || (sqlite3_column_bytes(q.stmt, column) == imageLength &&
                                           std::memcmp(sqlite3_column_blob(q.stmt, column), image, imageLength) == 0));
            if (!same)
                problems.push_back(where + "key " + std::to_string(k) + " does not match the record");
        }
    }
    if (q.rc != SQLITE_DONE)
        problems.push_back(name + ": " + sqlite3_errmsg(connection_.db));
}

// Lets SQLite check its own structures first, then compares records with their definitions. An
// empty name means all files. Findings are added to problems, and the status follows from whether
// that list is empty.
int16_t SqliteStore::Check(const std::string& name, std::vector<std::string>& problems) {
    Statement integrity(connection_.db, "PRAGMA " + Quote(alias_) + ".integrity_check");
    if (integrity.stmt == nullptr)
        return StatusOf(integrity.rc);
    while (integrity.Step() == SQLITE_ROW) {
        const std::string line = reinterpret_cast<const char*>(sqlite3_column_text(integrity.stmt, 0));
        // SQLite reports an intact database as a single row "ok"; other rows each describe a
        // problem.
        if (line != "ok")
            problems.push_back(line);
    }
    if (integrity.rc != SQLITE_DONE)
        problems.push_back(sqlite3_errmsg(connection_.db));
    if (!name.empty())
        CheckTable(name, problems);
    else
        CheckAllTables(problems);
    return problems.empty() ? status::kOk : status::kIoError;
}

// Every definition in one read and, in a few more, which tables hold rows:
// a store of many files, most of them empty as in a new company year, is
// checked without two statements per file. Only tables with rows are walked;
// a table the row test cannot read is walked all the same, so that its own
// error is the finding.
void SqliteStore::CheckAllTables(std::vector<std::string>& problems) {
    // Filled completely before any table is walked; the block below ends the list query first.
    std::vector<std::pair<std::string, FileSpec>> tables;
    {
        Statement q(connection_.db, "SELECT name, spec FROM " + Qualified("#defs") + " ORDER BY name");
        if (q.stmt == nullptr) {
            if ((q.rc & 0xFF) != SQLITE_ERROR)  // a store without definitions holds no record file
                problems.push_back("record file list unreadable (" + std::to_string(StatusOf(q.rc)) + ")");
            return;
        }
        while (q.Step() == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
            if (text == nullptr) {
                problems.push_back("a record file without a name");
                continue;
            }
            const std::string table = text;
            FileSpec spec;
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(q.stmt, 1));
            if (DecodeFileSpec(bytes, size_t(sqlite3_column_bytes(q.stmt, 1)), spec) != status::kOk)
                problems.push_back(table + ": definition unreadable (" + std::to_string(status::kNotARecordFile) + ")");
            else
                tables.emplace_back(table, std::move(spec));
        }
        if (q.rc != SQLITE_DONE)
            problems.push_back("record file list unreadable (" + std::to_string(StatusOf(q.rc)) + ")");
    }
    // Below SQLite's limit of terms in one compound select.
    constexpr size_t kTablesPerTest = 200;
    // Starts as true, so a table counts as empty only after a test query has proved it.
    std::vector<bool> holding(tables.size(), true);
    // 450 tables make three queries, for tables 0 to 199, 200 to 399 and 400 to 449.
    for (size_t first = 0; first < tables.size(); first += kTablesPerTest) {
        const size_t end = std::min(tables.size(), first + kTablesPerTest);
        std::string sql;
        // Each term returns the table's own index if it has a row, as in SELECT 0 WHERE EXISTS
        // (...) UNION ALL SELECT 1 WHERE EXISTS (...). Tables without rows are missing from the
        // result.
        for (size_t t = first; t < end; ++t)
            sql += (t == first ? "" : " UNION ALL ") + std::string("SELECT ") + std::to_string(t) +
                   " WHERE EXISTS (SELECT 1 FROM " + Qualified(tables[t].first) + ")";
        Statement q(connection_.db, sql);
        // One table that is missing makes the whole query fail to prepare, so all tables of this
        // group stay marked for the walk.
        if (q.stmt == nullptr)
            continue;
        std::vector<bool> found(end - first, false);
        while (q.Step() == SQLITE_ROW) {
            const int64_t t = sqlite3_column_int64(q.stmt, 0);
            if (t >= int64_t(first) && t < int64_t(end))
                found[size_t(t) - first] = true;
        }
        // Taken over only after a complete run. After an error midway, tables not yet reached
        // would look empty and go unchecked.
        if (q.rc == SQLITE_DONE)
            for (size_t t = first; t < end; ++t)
                holding[t] = found[t - first];
    }
    for (size_t t = 0; t < tables.size(); ++t)
        if (holding[t])
            CheckRecords(tables[t].first, tables[t].second, problems);
}

} // namespace engine::sqlite
