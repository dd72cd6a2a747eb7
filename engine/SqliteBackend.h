// The SQLite backend: one connection per process on a private, empty main
// file, every folder store ATTACHed to it, so that one transaction commits
// atomically across all of them (SQLite's multi-file commit through a
// master journal beside the main file, hence rollback journals rather than
// WAL). The main file lives beside the installation's folders, so that the
// master journal of a killed process is seen by whoever opens its stores.
#pragma once

#include "engine/Backend.h"

#include <sqlite3.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sqlite {

class SqliteCursor;
class SqliteStore;
class SqliteSqlStatement;

// The process's connection and its attached stores.
class Connection {
public:
    // SQLite's limit of attached databases, the `kova` store's among them.
    static constexpr int kMaxStores = 10;

    sqlite3* db = nullptr;
    uint64_t writeGeneration = 1;
    bool inTransaction = false;
    // A read transaction opened for reads outside a transaction (HoldReads).
    bool holdingReads = false;
    // Between HoldReads and the end of the engine's read call.
    bool inReadCall = false;
    bool gaveWay = false;
    int busyMilliseconds = 3000;  // until SetBusyTimeout
    int verbDepth = 0;
    std::vector<SqliteCursor*> cursors;
    int liveCursors = 0;
    // The highest position inserted per table (store alias, table name) in
    // the running transaction: a rollback would hand it out again.
    std::map<std::pair<std::string, std::string>, int64_t> insertedPositions;
    // Those of rolled-back transactions, until their tables' counters are
    // raised past them (a store another process reads may refuse that for
    // a while; the table's next insert raises its counter first).
    std::map<std::pair<std::string, std::string>, int64_t> positionsToKeep;

    // Every write goes through here first: open walks would otherwise hold
    // read locks and see half-changed tables.
    void BeforeWrite();
    void HoldReads();
    // SQLite's busy handler: waits out another process's lock up to the busy
    // timeout, or gives way (see Backend::ReadGaveWay).
    static int OnBusy(void* connection, int count);
    // Closes the open walks and ends the held reads.
    void Park();
    // Takes the write lock of the store `alias` for the running transaction
    // (a no-op outside one, or when it holds the lock already), by a write
    // to its table `lockTable` that changes nothing.
    int LockForWrite(const std::string& alias, const char* lockTable = "\"#defs\"");
    // The table's position counter raised to at least highest; false when
    // the store refused the write.
    bool RaiseCounter(const std::pair<std::string, std::string>& table, int64_t highest);
    // Before an insert into the table: its counter raised past what a
    // rollback left to keep.
    void KeepPositionsOf(const std::pair<std::string, std::string>& table);
};

int16_t StatusOf(int rc);

// Where the process's main file lives for an installation folder, and for
// the first store it opens.
std::string MainFolderAt(const std::string& installation);
std::string MainFolderFor(const std::string& firstStore);

// A statement prepared once and reset after every use.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, int& rc);
int Exec(sqlite3* db, const char* sql);
// sqlite3_step, counting a statement each time one starts (Statements.h).
int Step(sqlite3_stmt* stmt);

// Whether the stores opened from now on sync their writes to disk: the
// program's always do (the default). A test's throw-away stores need to
// outlive no crash of the machine and skip the syncs, save those of the
// tests that kill or abort a process over them.
void SyncStoresToDisk(bool sync);
bool StoresSyncToDisk();

// Identifiers come only from validated file names and our own aliases;
// quoting keeps them identifiers whatever they hold.
std::string Quote(const std::string& identifier);

class SqliteBackend final : public Backend {
public:
    SqliteBackend();
    ~SqliteBackend() override;

    int16_t Acquire(const std::string& file, bool create, Store*& store) override;
    void Release(Store* store) override;
    void Close(Store* store) override;
    int16_t Begin() override;
    int16_t Commit() override;
    int16_t Rollback() override;
    bool InTransaction() const override { return connection_.inTransaction; }
    int16_t BeginVerb(bool oneSnapshot = false) override;
    int16_t EndVerb(bool keep) override;
    void HoldReads() override { connection_.HoldReads(); }
    bool ReadGaveWay() override;
    void ParkCursors() override { connection_.Park(); }
    void SetBusyTimeout(int milliseconds) override;
    int16_t PrepareSql(const std::string& root, const std::string& sql, bool forWrite,
                       std::unique_ptr<SqlStatement>& statement, std::string& error) override;
    // A statement of PrepareSql leaving.
    void Forget(SqliteSqlStatement* statement);
    // Before the connection closes: the statements still held finalized.
    void CloseSqlStatements();

private:
    struct Slot {
        std::string path;
        int users = 0;
        std::unique_ptr<SqliteStore> store;
    };

    // mainFolder: where the main file should live (MainFolderFor).
    int16_t Connect(const std::string& mainFolder);
    int16_t EnsureConnection(const std::string& mainFolder);
    int16_t Attach(Slot& slot, int index, const std::string& file, bool create);
    // The pragmas every attached store runs with.
    int Configure(const std::string& alias);
    // The databases attached besides the main one.
    int AttachedCount() const;
    // Attaches `kova.db` of the installation at `root` as `kova`.
    int16_t AttachSqlStore(const std::string& root, std::string& error);
    void DetachSqlStore();
    void Detach(Slot& slot, int index);
    int DetachUnused();
    void EndTransactionState(bool committed);
    void KeepPositionsPastRollback();

    Connection connection_;
    std::string mainPath_;
    int mainFd_ = -1;
    int16_t startStatus_ = 0;
    std::array<Slot, Connection::kMaxStores> slots_;
    // The installation whose `kova` store is attached; empty for none. It
    // stays while statements of it live, and goes with the unused stores.
    std::string sqlRoot_;
    bool sqlFunctionsMade_ = false;
    std::vector<SqliteSqlStatement*> sqlStatements_;
};

} // namespace engine::sqlite
