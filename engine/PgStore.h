// The record files of one folder on the server: a schema holding one table
// per record file and "#defs" (the file's definition, owner hash and owner
// mode), as the SQLite store does. A table: pos bigserial (positions never
// reused, a rollback neither), chg (the change stamp), rec (the record's
// bytes) and k0..kn, the key images, each indexed with the position.
//
// Every write statement of a store takes the store's write lock (an
// advisory lock of the transaction), so that a transaction that has locked
// the store meets no other writer there until its end and none of its
// statements fails halfway: a failed statement would abort the whole
// transaction on the server.
#pragma once

#include "engine/PgBackend.h"

#include <chrono>

namespace engine::pg {

class PgStore final : public Store {
public:
    PgStore(Connection& connection, PgBackend& backend, std::string schema, std::string path);

    const std::string& Path() const override { return path_; }
    const std::string& Schema() const { return schema_; }
    // The process's connection, for the installation's own functions.
    Connection& Link() { return connection_; }
    int64_t WriteKey() const { return writeKey_; }
    int16_t Load(const std::string& name, TableDefinition& definition) override;
    int16_t Open(const std::string& name, const FileSpec& spec, std::unique_ptr<Table>& table) override;
    int16_t Create(const std::string& name, const FileSpec& spec) override;
    int16_t SetOwner(const std::string& name, const std::vector<uint8_t>& owner, uint8_t mode) override;
    int16_t Drop(const std::string& name) override;
    int16_t Rename(const std::string& from, const std::string& to) override;
    int16_t CopyFrom(Store& from, const std::string& fromName, const std::string& name, bool withRows) override;
    int16_t CopyForFill(Store& from, const std::string& fromName, const std::string& name) override;
    int16_t BuildKeys(const std::string& name) override;
    int16_t List(std::vector<std::string>& names) override;
    int16_t Check(const std::string& name, std::vector<std::string>& problems) override;
    std::string SqlName(const std::string& name) const override { return Qualified(name); }
    int16_t Claim(const std::string& name, bool exclusive) override;
    void Unclaim(const std::string& name, bool exclusive) override;

    // Makes the schema and its definitions table when missing.
    int16_t EnsureSchema();
    // Locks the store for writing in the running transaction.
    int16_t LockForWrite();

private:
    std::string Qualified(const std::string& name) const;
    int16_t CreateTable(const std::string& name, const FileSpec& spec, bool duplicateKeys = true);
    std::string KeysSql(const std::string& name, const std::string& id, const FileSpec& spec, bool duplicateKeys) const;
    int16_t CopyTable(Store& from, const std::string& fromName, const std::string& name, bool withRows,
                      bool duplicateKeys);
    int16_t DropTable(const std::string& name);
    int16_t GrantMadeTable(const std::string& name);
    void CheckTable(const std::string& name, std::vector<std::string>& problems);
    bool ApplyClaim(const std::string& name);

    struct Uses {
        int shared = 0;
        int exclusive = 0;
    };

    Connection& connection_;
    PgBackend& backend_;
    std::string schema_;
    std::string path_;
    int64_t writeKey_;
    std::map<std::string, Uses> uses_;
};

class PgTable;

class PgCursor final : public Cursor {
public:
    PgCursor(Connection& connection, PgTable& table) : connection_(connection), table_(table) {}
    void Start(int key, Direction direction, const uint8_t* image, uint16_t imageLength, int64_t position,
               bool withRun) override;
    int16_t Next(RowView& row) override;
    bool Live(int key, Direction direction) const override;

private:
    int16_t Fetch();
    bool OthersCommitted();

    Connection& connection_;
    PgTable& table_;
    int key_ = -1;
    Direction direction_ = Direction::Forward;
    bool live_ = false;
    uint64_t generation_ = 0;
    uint64_t commits_ = 0;
    std::chrono::steady_clock::time_point heard_;  // the last look for commits
    // Where the next page starts: after (image, position) — the run of
    // equal images past the position first when `run`.
    std::vector<uint8_t> image_;
    int64_t position_ = 0;
    bool run_ = false;
    Result page_;
    int row_ = 0;
    int pageSize_ = 0;
    bool ended_ = false;
};

class PgTable final : public Table {
public:
    PgTable(Connection& connection, PgStore& store, const std::string& name, const FileSpec& spec);

    Cursor& Walk() override { return cursor_; }
    int16_t PrepareWrite() override { return store_.LockForWrite(); }
    int16_t Insert(const uint8_t* record, uint32_t length, const KeyImages& keys, int64_t& position) override;
    int16_t Update(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                   const KeyImages& keys, uint32_t changedKeys) override;
    int16_t Delete(int64_t position, int64_t stamp) override;
    int16_t Fetch(int64_t position, RowView& row) override;
    int16_t Count(int key, uint32_t& count) override;
    int16_t EstimateRank(int key, const uint8_t* image, uint16_t imageLength, uint32_t& below,
                         uint32_t& count) override;
    int16_t Nth(int key, uint32_t n, RowView& row) override;
    int16_t Place(int64_t position, int64_t stamp, const uint8_t* record, uint32_t length,
                  const KeyImages& keys) override;

    // The statement of a page of a walk: after $1 (image) / $2 (position),
    // at most pageSize rows (1, 10 or 100); columns pos, chg, rec, and the
    // key image. The page size is part of the text, so that the server
    // plans the statement once for it.
    const std::string& PageSql(int key, Direction direction, bool run, int pageSize);
    int16_t ViewRow(const Result& result, int index, RowView& row) const;

    // Whether the running transaction holds the store's write lock.
    bool StoreLocked() const;
    // The first pages (one row) of walks read in a transaction while it
    // holds the store's write lock are remembered: no other process can
    // change the table until that lock ends, so the same read again asks
    // the server nothing (a save reads its article, partner and rows again
    // and again). Every write of this process to the table, through any
    // handle, forgets them; a rewrite that keeps every key image, and a
    // delete, forget only the pages that gave that record.
    bool Recall(const std::string& start, Result& page);
    void Remember(const std::string& start, const Result& page);

private:
    void Forget() { connection_.Forget(name_); }
    int16_t SingleRow(const std::string& sql, const Params& params, RowView& row);
    void BindKeys(Params& params, const KeyImages& keys, uint32_t which) const;

    Connection& connection_;
    PgStore& store_;
    std::string name_;  // qualified
    std::vector<bool> unique_;
    uint32_t recordLength_;
    std::map<int, std::string> pageSql_;
    std::map<uint64_t, std::string> updateSql_;  // by changed keys and whether the lock is held
    std::string insertSql_[2];                   // taking the lock, and under it
    Result last_;  // the row of the last single-row read
    PgCursor cursor_;
};

} // namespace engine::pg
