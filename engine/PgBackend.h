// The server backend: the record folders of an installation as schemas of
// one PostgreSQL database, reached over libpq. One connection per process,
// so that one transaction spans every file the process touches. The
// installation's setting file names the server; the schema of a folder is
// its path relative to the installation's root, the same on every
// workstation wherever it mounts the root.
//
// No SQL text is built from data: schema and table names are validated
// (engine/Paths.h, SchemaOfFolder) and quoted, every value is bound.
#pragma once

#include "engine/Backend.h"

#include <libpq-fe.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::pg {

class PgCursor;

// Bound values of one statement, all sent in binary.
class Params {
public:
    void Bytes(const uint8_t* data, size_t length);  // nullptr: SQL NULL
    void Int(int64_t value);
    void Text(const std::string& text);
    // A value in the server's text form, for whatever type the statement
    // gives the parameter.
    void Literal(const std::string& text);
    int Count() const { return int(values_.size()); }
    const char* const* Values() const { return values_.data(); }
    const int* Lengths() const { return lengths_.data(); }
    const int* Formats() const { return formats_.data(); }

private:
    std::vector<const char*> values_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
    std::deque<std::string> owned_;
};

// A statement's result, cleared with its last holder (a walk's page may
// also be remembered by its table).
class Result {
public:
    Result() = default;
    explicit Result(PGresult* result) : result_(result, &PQclear) {}
    PGresult* get() const { return result_.get(); }
    int Rows() const { return result_ != nullptr ? PQntuples(result_.get()) : 0; }
    bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    const uint8_t* Bytes(int row, int column) const {
        return reinterpret_cast<const uint8_t*>(PQgetvalue(result_.get(), row, column));
    }
    int Length(int row, int column) const { return PQgetlength(result_.get(), row, column); }
    int64_t Int(int row, int column) const;  // int8 or int4, binary
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_.get(), row, column), size_t(Length(row, column)));
    }

private:
    std::shared_ptr<PGresult> result_;
};

// The process's connection to the server.
class Connection {
public:
    explicit Connection(std::string conninfo) : conninfo_(std::move(conninfo)) {}
    ~Connection();

    // Connects, or connects again after the server went away (never inside
    // a transaction the loss ended: that one is reported aborted first).
    int16_t Ensure();
    // Runs a prepared statement (prepared once per connection), results in
    // binary (or in text with textResults); `status` gets the engine status
    // of a failure.
    Result Run(const std::string& sql, const Params& params, int16_t& status, bool textResults = false);
    // Runs statements without parameters (names only, quoted).
    int16_t Exec(const std::string& sql);
    int16_t StatusOf(const PGresult* result);

    void BeforeWrite() { ++writeGeneration; }
    // The commits of other processes heard of so far (their change
    // notifications). With `listen`, what the server sent since the last
    // statement is read first, without waiting (a call into the kernel);
    // without, only what came in with the statements' results counts.
    uint64_t CommitsSeen(bool listen);
    void SetBusyTimeout(int milliseconds);
    const std::string& ErrorText() const { return error_; }

    // Locks a store (its write key) for writing in the running transaction:
    // a no-op outside one or when held. A lock not had within the busy
    // timeout answers 85 and leaves the transaction going.
    int16_t LockForWrite(int64_t key);

    // Session claims (advisory locks) on a key; kept over a reconnection.
    bool Claim(int64_t key, int state);

    // From now on connects as `user` with `password` (a user's login role)
    // in place of the setting's role, and does so at once, outside any
    // transaction. When the server refuses, the connection stays as it was
    // and the status tells (ErrorText the server's words).
    int16_t UseLogin(const std::string& user, const std::string& password);
    // The login role in use; empty for the setting's role.
    const std::string& LoginUser() const { return loginUser_; }
    // The session acts as `role` (SET ROLE), now and after a reconnection,
    // until the next UseLogin.
    int16_t ActAs(const std::string& role);
    // The password a reconnection uses, after the role's own was changed.
    void KeepLoginPassword(const std::string& password);
    // A SCRAM verifier of `password`, made here by libpq: the server never
    // sees the password. Empty when libpq cannot make one.
    std::string PasswordVerifier(const std::string& password);

    uint64_t writeGeneration = 1;
    bool inTransaction = false;
    // The connection dropped while a transaction ran: it is reported
    // aborted at its end, and nothing runs until then.
    bool transactionLost = false;
    // Stores locked for writing in the running transaction (their keys).
    std::set<int64_t> writeLocked;
    // First pages of walks read under those locks, by table (quoted name)
    // and the walk's start (PgTable::Recall).
    std::map<std::string, std::map<std::string, Result>> remembered;
    // The locks ended (the transaction's end, a savepoint rolled back, the
    // connection lost): what was read under them may change now.
    void LocksEnded() {
        writeLocked.clear();
        remembered.clear();
    }
    // A table written or its definition changed by this process.
    void Forget(const std::string& table) { remembered.erase(table); }
    // One record of a table rewritten with its key images unchanged, or
    // deleted: no other row moved in any key, so only the pages that gave
    // that record are stale (a save rewrites its balance records one after
    // another, each read again just before).
    void ForgetRecord(const std::string& table, int64_t position);
    // Per verb level: whether it began the transaction itself.
    std::vector<bool> verbs;

private:
    int16_t Setup();
    void Lost();

    std::string conninfo_;
    std::string loginUser_;
    std::string loginPassword_;
    std::string actingRole_;
    PGconn* conn_ = nullptr;
    int backendPid_ = 0;
    // A dropped connection has been answered with the I/O status once; the
    // next call connects again.
    bool lossReported_ = false;
    int busyMilliseconds_ = 3000;
    uint64_t foreignCommits_ = 0;
    std::map<std::string, std::string> prepared_;  // SQL text → statement name
    std::map<int64_t, int> claims_;                // key → 1 shared, 2 exclusive
    std::string error_;
};

std::string Quote(const std::string& identifier);
// A 63-bit hash of a text, the key of an advisory lock.
int64_t LockKey(const std::string& text);

class PgStore;

class PgBackend final : public Backend {
public:
    PgBackend(std::string root, std::string conninfo);
    ~PgBackend() override;

    // Whether `file` (a folder's records.db) lies in this installation.
    bool Serves(const std::string& file) const;
    int16_t Acquire(const std::string& file, bool create, Store*& store) override;
    void Release(Store* store) override;
    void Close(Store* store) override { Release(store); }
    int16_t Begin() override;
    int16_t Commit() override;
    int16_t Rollback() override;
    bool InTransaction() const override { return connection_.inTransaction; }
    int16_t BeginVerb(bool oneSnapshot = false) override;
    int16_t EndVerb(bool keep) override;
    // Reads hold no lock on the server: nothing to hold or let go.
    void HoldReads() override {}
    bool ReadGaveWay() override { return false; }
    void ParkCursors() override {}
    void SetBusyTimeout(int milliseconds) override { connection_.SetBusyTimeout(milliseconds); }
    int16_t PrepareSql(const std::string& root, const std::string& sql, bool forWrite,
                       std::unique_ptr<SqlStatement>& statement, std::string& error) override;

private:
    struct Slot {
        int users = 0;
        std::unique_ptr<PgStore> store;
    };
    int16_t EndTransaction(const char* sql);

    std::string root_;
    Connection connection_;
    std::map<std::string, Slot> stores_;  // by schema
    bool sqlSchemaMade_ = false;
};

// The schema of a folder of the installation at `root`: the folder's path
// relative to the root ("." for the root itself); empty when the folder is
// outside the root or its name cannot be a schema name.
std::string SchemaOfFolder(const std::string& root, const std::string& folder);

} // namespace engine::pg
