/*
 * Keeps record files as tables of one PostgreSQL schema, each with a definition row in "#defs".
 * Methods that make, drop, copy or rename a table open a verb on the backend, run their steps and
 * hand the outcome to EndVerb; the shared steps DropTable and CreateTable open none and rely on
 * the caller's. Load decodes a definition and comes first where a file must exist, and Open makes
 * the object that reads and writes rows. EnsureSchema has to run before files are used, as the
 * file methods depend on "#defs". Claims are counted per file in uses_ and folded into one lock
 * level on the connection.
 */
#include "engine/PgStore.h"

#include "engine/KeyImage.h"
#include "engine/PgRoles.h"
#include "engine/StoreCopy.h"
#include "engine/btrcall.h"

#include <cstring>

namespace engine::pg {
namespace {

// The leading comma lets the result follow a fixed column list: two keys give ", k0, k1", and a
// file without keys gives an empty string.
std::string KeyColumns(size_t keyCount) {
    std::string columns;
    for (size_t k = 0; k < keyCount; ++k)
        columns += ", k" + std::to_string(k);
    return columns;
}

} // namespace

// writeKey_ is computed from the member schema_, because the parameter has been moved from by
// then. This relies on schema_ being declared before writeKey_ in the class.
PgStore::PgStore(Connection& connection, PgBackend& backend, std::string schema, std::string path)
    : connection_(connection),
      backend_(backend),
      schema_(std::move(schema)),
      path_(std::move(path)),
      writeKey_(LockKey("write:" + schema_)) {}

// Schema and name are quoted apart, so a dot inside a file name stays part of the name.
std::string PgStore::Qualified(const std::string& name) const { return Quote(schema_) + "." + Quote(name); }

// Two workstations making one folder's schema at once take turns.
int16_t PgStore::EnsureSchema() {
    const std::string schema = Quote(schema_);
    // The lock must come first: IF NOT EXISTS alone does not keep two sessions from colliding when
    // both find the schema missing. The statements can be repeated on a folder that already has
    // its schema. "#changed" has to exist before CreateTable, whose trigger names it.
    const int16_t result = connection_.Exec(
        "SELECT pg_advisory_xact_lock(" + std::to_string(LockKey("schema:" + schema_)) + ");"
        "CREATE SCHEMA IF NOT EXISTS " + schema + ";"
        "CREATE TABLE IF NOT EXISTS " + Qualified("#defs") +
        " (id bigserial PRIMARY KEY, name text NOT NULL UNIQUE, spec bytea NOT NULL, owner bytea,"
        " ownermode integer NOT NULL DEFAULT 0);"
        // Tells every other process of a commit that wrote the folder.
        "CREATE OR REPLACE FUNCTION " + Qualified("#changed") +
        "() RETURNS trigger LANGUAGE plpgsql AS $f$BEGIN PERFORM pg_notify('ugyv_changes', ''); RETURN NULL; END$f$");
    return result == status::kOk ? GrantMadeTable("#defs") : result;
}

// On an installation set up with its roles, the setup's function gives a
// table made the grants of its name: the workstation role only reads the
// tables the owner alone writes, and reaches only those the login window
// needs. A setup made before the users' login roles grants the workstation
// every record already and protects only the owner's tables.
int16_t PgStore::GrantMadeTable(const std::string& name) {
    Params setup;
    setup.Text(Quote(kSetupSchema) + ".logins");
    setup.Text(kSetupSchema);
    int16_t result = status::kOk;
    const Result found = connection_.Run(
        "SELECT (to_regclass($1::text) IS NOT NULL)::int4::int8 FROM pg_catalog.pg_namespace WHERE nspname = $2::text",
        setup, result);
    // Three outcomes are told apart. No row means the setup schema is missing, and nothing is
    // granted. A 0 means the schema is there without its logins table, and only an owner-only
    // table goes on. A 1 sends every table on to protect.
    if (result != status::kOk || found.Rows() == 0 || (found.Int(0, 0) == 0 && !OwnerOnlyTable(name)))
        return result;
    Params table;
    table.Text(Qualified(name));
    connection_.Run("SELECT " + Quote(kSetupSchema) + ".protect($1::text::regclass)", table, result);
    return result;
}

int16_t PgStore::LockForWrite() { return connection_.LockForWrite(writeKey_); }

int16_t PgStore::Load(const std::string& name, TableDefinition& definition) {
    Params params;
    params.Text(name);
    int16_t result = status::kOk;
    const Result row =
        connection_.Run("SELECT spec, owner, ownermode FROM " + Qualified("#defs") + " WHERE name = $1::text", params, result);
    if (result != status::kOk)
        return result;
    if (row.Rows() == 0)
        return status::kFileNotFound;
    // A definition row that does not decode is reported apart from a missing one, so callers can
    // tell a damaged file from an absent one.
    if (DecodeFileSpec(row.Bytes(0, 0), size_t(row.Length(0, 0)), definition.spec) != status::kOk)
        return status::kNotARecordFile;
    // CreateTable leaves the owner NULL; the zero length then makes both ends of the range equal,
    // and the owner comes out empty.
    definition.owner.assign(row.Bytes(0, 1), row.Bytes(0, 1) + (row.IsNull(0, 1) ? 0 : row.Length(0, 1)));
    definition.ownerMode = uint8_t(row.Int(0, 2));
    return status::kOk;
}

// Asks the server nothing, so a missing table shows only at the first statement run on the result.
// The spec must be the one the table was made with, as the key columns are named from it.
int16_t PgStore::Open(const std::string& name, const FileSpec& spec, std::unique_ptr<Table>& table) {
    table = std::make_unique<PgTable>(connection_, *this, name, spec);
    return status::kOk;
}

// Needs a verb opened by the caller, since the definition row and the table must appear together.
// A name still in "#defs" fails on its UNIQUE constraint, which is why callers run DropTable
// first.
int16_t PgStore::CreateTable(const std::string& name, const FileSpec& spec, bool duplicateKeys) {
    // The server cuts longer identifiers to 63 bytes, so the table's name would no longer match
    // the one in "#defs".
    if (name.size() > 63)  // the server's longest name
        return status::kInvalidFileName;
    Params params;
    params.Text(name);
    const std::vector<uint8_t> encoded = EncodeFileSpec(spec);
    params.Bytes(encoded.data(), encoded.size());
    int16_t result = status::kOk;
    const Result defined = connection_.Run(
        "INSERT INTO " + Qualified("#defs") + " (name, spec) VALUES ($1::text, $2::bytea) RETURNING id", params, result);
    if (result != status::kOk)
        return result;
    // The row goes in before the table is made because its id is needed for the names of the
    // indexes.
    const std::string id = std::to_string(defined.Int(0, 0));
    std::string sql = "CREATE TABLE " + Qualified(name) +
                      " (pos bigserial PRIMARY KEY, chg bigint NOT NULL DEFAULT 0, rec bytea NOT NULL";
    // Every key gets its column, even when its index is left for later. The columns may be NULL,
    // which stands for a record that has no entry in that key.
    for (size_t k = 0; k < spec.keys.size(); ++k)
        sql += ", k" + std::to_string(k) + " bytea";
    sql += ");";
    sql += KeysSql(name, id, spec, duplicateKeys);
    sql += "CREATE TRIGGER \"#changed\" AFTER INSERT OR UPDATE OR DELETE ON " + Qualified(name) +
           " FOR EACH STATEMENT EXECUTE FUNCTION " + Qualified("#changed") + "()";
    result = connection_.Exec(sql);
    return result == status::kOk ? GrantMadeTable(name) : result;
}

// With id 7, a unique key 0 and a key 1 that allows duplicates, this gives unique index "#7k0" on
// (k0) and plain index "#7k1" on (k1, pos). With duplicateKeys false only the first is made.
// Naming by id keeps the names valid after a rename, which leaves the id alone.
std::string PgStore::KeysSql(const std::string& name, const std::string& id, const FileSpec& spec,
                             bool duplicateKeys) const {
    std::string sql;
    for (size_t k = 0; k < spec.keys.size(); ++k) {
        const std::string column = "k" + std::to_string(k);
        // A unique index must cover the image alone: with pos added, equal images would count as
        // different entries. Under a key with duplicates, pos puts equal images in a fixed order
        // for walks.
        const bool unique = (spec.keys[k].flags & kKeyDuplicates) == 0;
        if (unique || duplicateKeys)
            sql += std::string(unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ") +
                   Quote("#" + id + column) + " ON " + Qualified(name) + " (" + column + (unique ? ");" : ", pos);");
    }
    return sql;
}

// Completes a table made by CopyForFill. It asks for the indexes of all keys, and IF NOT EXISTS
// passes over the unique ones already there, so running it again does no harm.
int16_t PgStore::BuildKeys(const std::string& name) {
    Params params;
    params.Text(name);
    int16_t result = status::kOk;
    const Result row =
        connection_.Run("SELECT id, spec FROM " + Qualified("#defs") + " WHERE name = $1::text", params, result);
    if (result != status::kOk)
        return result;
    if (row.Rows() == 0)
        return status::kFileNotFound;
    FileSpec spec;
    if (DecodeFileSpec(row.Bytes(0, 1), size_t(row.Length(0, 1)), spec) != status::kOk)
        return status::kNotARecordFile;
    const std::string sql = KeysSql(name, std::to_string(row.Int(0, 0)), spec, true);
    if (sql.empty())
        return status::kOk;
    result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    connection_.BeforeWrite();
    result = connection_.Exec(sql);
    // EndVerb is called after a failure too, to close the verb. The first error is the one
    // returned; the result of ending counts only when the statement succeeded.
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

// Succeeds for a name that does not exist, since neither statement minds finding nothing. Create
// and CopyTable depend on this when the target is new.
int16_t PgStore::DropTable(const std::string& name) {
    connection_.BeforeWrite();
    // Pages remembered under this name belong to the old table and would otherwise answer reads of
    // a new one made in its place.
    connection_.Forget(Qualified(name));
    int16_t result = connection_.Exec("DROP TABLE IF EXISTS " + Qualified(name));
    if (result != status::kOk)
        return result;
    Params params;
    params.Text(name);
    connection_.Run("DELETE FROM " + Qualified("#defs") + " WHERE name = $1::text", params, result);
    return result;
}

// Replaces a file of the same name, its records and owner included; a caller that wants to keep an
// existing file has to look for it first.
int16_t PgStore::Create(const std::string& name, const FileSpec& spec) {
    int16_t result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    result = DropTable(name);
    if (result == status::kOk)
        result = CreateTable(name, spec);
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

int16_t PgStore::SetOwner(const std::string& name, const std::vector<uint8_t>& owner, uint8_t mode) {
    connection_.BeforeWrite();
    Params params;
    // An empty owner is bound as a null pointer, so the column becomes NULL and Load gives back an
    // empty owner.
    params.Bytes(owner.empty() ? nullptr : owner.data(), owner.size());
    params.Int(mode);
    params.Text(name);
    int16_t result = status::kOk;
    connection_.Run("UPDATE " + Qualified("#defs") + " SET owner = $1::bytea, ownermode = $2::int8 WHERE name = $3::text",
                    params, result);
    return result;
}

int16_t PgStore::Drop(const std::string& name) {
    TableDefinition definition;
    // DropTable would report success for a missing file, so the lookup is what yields
    // kFileNotFound here.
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

// The target is looked for first, so renaming a file to its own name gives kFileExists. Only the
// table's name and its "#defs" row change; indexes, trigger and position sequence stay attached to
// the table.
int16_t PgStore::Rename(const std::string& from, const std::string& to) {
    TableDefinition definition;
    if (Load(to, definition) == status::kOk)
        return status::kFileExists;
    int16_t result = Load(from, definition);
    if (result != status::kOk)
        return result;
    if (to.size() > 63)
        return status::kInvalidFileName;
    result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    connection_.BeforeWrite();
    connection_.Forget(Qualified(from));
    connection_.Forget(Qualified(to));
    // RENAME TO takes a bare name, without the schema, and leaves the table in the schema it is
    // in.
    result = connection_.Exec("ALTER TABLE " + Qualified(from) + " RENAME TO " + Quote(to));
    if (result == status::kOk) {
        Params params;
        params.Text(to);
        params.Text(from);
        connection_.Run("UPDATE " + Qualified("#defs") + " SET name = $1::text WHERE name = $2::text", params, result);
    }
    // A file rebuilt under another name (keys added) takes the place of one
    // the owner alone writes.
    if (result == status::kOk)
        result = GrantMadeTable(to);
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

int16_t PgStore::CopyFrom(Store& from, const std::string& fromName, const std::string& name, bool withRows) {
    return CopyTable(from, fromName, name, withRows, true);
}

// Makes an empty table with its unique indexes only. Taken images are still refused while rows
// come in, and the other indexes wait for BuildKeys, sparing their upkeep on every insert.
int16_t PgStore::CopyForFill(Store& from, const std::string& fromName, const std::string& name) {
    return CopyTable(from, fromName, name, false, false);
}

int16_t PgStore::CopyTable(Store& from, const std::string& fromName, const std::string& name, bool withRows,
                           bool duplicateKeys) {
    TableDefinition definition;
    int16_t result = from.Load(fromName, definition);
    if (result != status::kOk)
        return result;
    // Has to precede DropTable, which would delete the source before it was read.
    if (&from == this && fromName == name)
        return status::kFileExists;
    // Null when the source is another kind of store; this decides below how the rows travel.
    auto* source = dynamic_cast<PgStore*>(&from);
    result = backend_.BeginVerb();
    if (result != status::kOk)
        return result;
    result = DropTable(name);
    if (result == status::kOk)
        result = CreateTable(name, definition.spec, duplicateKeys);
    if (result == status::kOk && !definition.owner.empty())
        result = SetOwner(name, definition.owner, definition.ownerMode);
    if (result == status::kOk && withRows && source != nullptr) {
        // Positions never come back after a delete, in the copy neither.
        const std::string columns = "pos, chg, rec" + KeyColumns(definition.spec.keys.size());
        // The server copies the rows itself, key images included, so nothing is encoded again. The
        // statement runs on this store's connection and names the source's schema, so both schemas
        // must be in the same database.
        result = connection_.Exec("INSERT INTO " + Qualified(name) + " (" + columns + ") SELECT " + columns +
                                  " FROM " + source->Qualified(fromName));
        Params params;
        // Inserting explicit positions does not move the new table's sequence. If the source has
        // given out 12 positions and rows 11 and 12 are deleted, the copy ends at 10, but setval
        // to 12 makes its next position 13. A sequence never used yields NULL and the new one
        // stays at its start.
        params.Text(Qualified(name));
        params.Text(source->Qualified(fromName));
        if (result == status::kOk)
            connection_.Run("SELECT setval(pg_get_serial_sequence($1::text, 'pos'), v) FROM (SELECT"
                            " pg_sequence_last_value(pg_get_serial_sequence($2::text, 'pos')::regclass) AS v) x"
                            " WHERE v IS NOT NULL",
                            params, result);
    } else if (result == status::kOk && withRows) {
        std::unique_ptr<Table> table;
        result = Open(name, definition.spec, table);
        if (result == status::kOk)
            result = CopyRowsBetween(from, fromName, definition.spec, *table);
    }
    const int16_t ended = backend_.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

int16_t PgStore::List(std::vector<std::string>& names) {
    names.clear();
    Params none;
    int16_t result = status::kOk;
    // Names come from the definitions, not from the server's catalogue, so "#defs" itself is not
    // listed.
    const Result rows = connection_.Run("SELECT name FROM " + Qualified("#defs") + " ORDER BY name", none, result);
    for (int i = 0; i < rows.Rows(); ++i)
        names.push_back(rows.Text(i, 0));
    return result;
}

// Encodes every key again from the record's bytes and compares it with the stored column. All rows
// are fetched in one result, so memory grows with the file.
void PgStore::CheckTable(const std::string& name, std::vector<std::string>& problems) {
    TableDefinition definition;
    const int16_t loaded = Load(name, definition);
    if (loaded != status::kOk) {
        problems.push_back(name + ": definition unreadable (" + std::to_string(loaded) + ")");
        return;
    }
    const FileSpec& spec = definition.spec;
    Params none;
    int16_t result = status::kOk;
    const Result rows = connection_.Run(
        "SELECT pos, rec" + KeyColumns(spec.keys.size()) + " FROM " + Qualified(name) + " ORDER BY pos", none, result);
    if (result != status::kOk) {
        problems.push_back(name + ": " + connection_.ErrorText());
        return;
    }
    uint8_t image[kMaxKeyLength + 1];
    for (int i = 0; i < rows.Rows(); ++i) {
        const auto length = uint32_t(rows.Length(i, 1));
        const std::string where = name + " position " + std::to_string(rows.Int(i, 0)) + ": ";
        // With a record length of 100, a record of 90 bytes is reported in either kind of file,
        // one of 120 only when the length is fixed. Its keys are then skipped, as a short record
        // may not hold all their bytes.
        if (length < spec.recordLength || (!spec.variableLength && length != spec.recordLength)) {
            problems.push_back(where + "record length " + std::to_string(length));
            continue;
        }
        for (size_t k = 0; k < spec.keys.size(); ++k) {
            uint16_t imageLength = 0;
            const bool indexed = EncodeRecordKey(spec.keys[k], rows.Bytes(i, 1), image, imageLength);
            // pos and rec come first in the SELECT, so key 1 is in column 3.
            const int column = int(k) + 2;
            const bool stored = !rows.IsNull(i, column);
            // A key absent on both sides matches, and absent on one side does not. Lengths are
            // compared before the bytes, so memcmp stays within both images.
            const bool same = indexed == stored &&
                              (!stored || (rows.Length(i, column) == imageLength &&
                                           std::memcmp(rows.Bytes(i, column), image, imageLength) == 0));
            if (!same)
                problems.push_back(where + "key " + std::to_string(k) + " does not match the record");
        }
    }
}

// An empty name checks every listed file. The result depends on the whole problems list, so
// entries the caller left in it also give kIoError.
int16_t PgStore::Check(const std::string& name, std::vector<std::string>& problems) {
    std::vector<std::string> names;
    if (name.empty()) {
        const int16_t listed = List(names);
        if (listed != status::kOk)
            problems.push_back("record file list unreadable (" + std::to_string(listed) + ")");
    } else {
        names.push_back(name);
    }
    for (const std::string& table : names)
        CheckTable(table, problems);
    return problems.empty() ? status::kOk : status::kIoError;
}

// Reduces this store's uses to the strongest one: 2 for exclusive, 1 for shared, 0 for none. Two
// shared uses and one exclusive ask for 2, and giving up the exclusive one brings it back to 1.
bool PgStore::ApplyClaim(const std::string& name) {
    const Uses& uses = uses_[name];
    const int wanted = uses.exclusive > 0 ? 2 : (uses.shared > 0 ? 1 : 0);
    return connection_.Claim(LockKey("claim:" + schema_ + "/" + name), wanted);
}

int16_t PgStore::Claim(const std::string& name, bool exclusive) {
    const Uses before = uses_[name];
    // Counted before asking, because ApplyClaim reads the wanted level from uses_. A refusal puts
    // the old counts back and removes an entry that was made only for this attempt.
    ++(exclusive ? uses_[name].exclusive : uses_[name].shared);
    if (ApplyClaim(name))
        return status::kOk;
    uses_[name] = before;
    if (before.shared == 0 && before.exclusive == 0)
        uses_.erase(name);
    return status::kFileLocked;
}

// A name without uses is ignored, and a count does not go below zero.
void PgStore::Unclaim(const std::string& name, bool exclusive) {
    auto found = uses_.find(name);
    if (found == uses_.end())
        return;
    int& count = exclusive ? found->second.exclusive : found->second.shared;
    if (count > 0)
        --count;
    // Must run before the entry is erased: ApplyClaim looks the name up with operator[], which
    // would put an erased entry back.
    ApplyClaim(name);
    if (found->second.shared == 0 && found->second.exclusive == 0)
        uses_.erase(name);
}

} // namespace engine::pg
