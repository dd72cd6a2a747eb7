#include "engine/SqliteBackend.h"

#include "engine/SqliteStore.h"
#include "engine/SqliteTable.h"
#include "engine/SqliteVfs.h"
#include "engine/Statements.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::sqlite {
namespace {

std::string AliasOf(int index) { return "s" + std::to_string(index); }

constexpr const char* kMainPrefix = ".ugyv-link-";

// Holds an open-file-description lock on a process's main file while the
// process lives; the kernel drops it with the process.
bool LockWhileAlive(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The empty main files of processes that ended without removing theirs
// (killed, or on another workstation): nobody holds their lock. Their
// master journals stay: SQLite removes one when the last store that names
// it has been rolled back.
void RemoveMainFilesOfEndedProcesses(const std::string& folder) {
    std::error_code error;
    const std::string prefix = kMainPrefix;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || name.find("-mj") != std::string::npos)
            continue;
        const int fd = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        // A file just made may not be locked yet by its process.
        const bool settled = fstat(fd, &info) == 0 && info.st_size == 0 && time(nullptr) - info.st_mtime > 60;
        if (settled && LockWhileAlive(fd))
            std::filesystem::remove(entry.path(), error);
        close(fd);
    }
}

std::atomic<bool> syncToDisk{true};

} // namespace

// Where a process keeps its main file, and so the master journals of its
// commits over several stores: beside the folders of the installation (the
// parent of the first record folder it opens, or the installation's root
// for its `kova` store), where every process that opens those stores sees
// them; the temporary folder only when that place cannot be written.
std::string MainFolderAt(const std::string& installation) {
    std::error_code error;
    if (!installation.empty() && access(installation.c_str(), W_OK) == 0)
        return installation;
    const std::string temporary = std::filesystem::temp_directory_path(error).string();
    return error ? std::string("/tmp") : temporary;
}

std::string MainFolderFor(const std::string& firstStore) {
    std::error_code error;
    const auto parent = std::filesystem::absolute(firstStore, error).parent_path().parent_path();
    return MainFolderAt(error ? std::string() : parent.string());
}

int16_t StatusOf(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return status::kOk;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return status::kFileLocked;
    case SQLITE_FULL:
        return status::kDiskFull;
    case SQLITE_CONSTRAINT:
        return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ? status::kDuplicateKey
                                                                                  : status::kIoError;
    case SQLITE_NOTADB:
        return status::kNotARecordFile;
    case SQLITE_READONLY:
        return status::kAccessDenied;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return 94;  // permission error
    case SQLITE_CANTOPEN:
        return status::kFileNotFound;
    default:
        return status::kIoError;
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

int Exec(sqlite3* db, const char* sql) {
    CountStatement();
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int Step(sqlite3_stmt* stmt) {
    if (!sqlite3_stmt_busy(stmt))
        CountStatement();
    return sqlite3_step(stmt);
}

std::string Quote(const std::string& identifier) {
    std::string quoted = "\"";
    for (char c : identifier) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

void Connection::Park() {
    if (liveCursors > 0)
        for (SqliteCursor* cursor : cursors)
            cursor->Park();
    if (holdingReads) {
        holdingReads = false;
        Exec(db, "COMMIT");
    }
}

// Outside a transaction SQLite takes a store's read lock for each statement
// and drops it at its end: a lock, a look for a hot journal and a read of the
// change counter per call. One read transaction over a run of reads takes
// them once; Park ends it (before any write, and from the engine's reaper
// within a few milliseconds, so that no writer of another process waits
// long on it).
void Connection::HoldReads() {
    if (inTransaction || verbDepth > 0 || db == nullptr)
        return;
    inReadCall = true;
    if (!holdingReads)
        holdingReads = Exec(db, "BEGIN") == SQLITE_OK;
}

// A read that meets another process's lock while this process holds reads
// of other stores could wait for a process that waits for those reads (a
// commit over several stores takes its stores' locks one after another):
// it gives way at once, and the engine lets the reads go and reads again.
// Otherwise the wait is SQLite's own: growing sleeps up to the timeout.
int Connection::OnBusy(void* connection, int count) {
    auto& self = *static_cast<Connection*>(connection);
    if (self.inReadCall && self.holdingReads && sqlite3_txn_state(self.db, nullptr) != SQLITE_TXN_NONE) {
        self.gaveWay = true;
        return 0;
    }
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int kSteps = 12;
    int delay = kDelays[count < kSteps ? count : kSteps - 1];
    const int prior = count < kSteps ? kTotals[count] : kTotals[kSteps - 1] + delay * (count - (kSteps - 1));
    if (prior + delay > self.busyMilliseconds) {
        delay = self.busyMilliseconds - prior;
        if (delay <= 0)
            return 0;
    }
    sqlite3_sleep(delay);
    return 1;
}

void Connection::BeforeWrite() {
    Park();
    ++writeGeneration;
}

// A transaction locks a store for writing at its first touch through a
// handle that may write. A store it has only read through read-only handles
// holds a read lock, and SQLite refuses that lock's upgrade at once while
// another process writes the store (waiting could deadlock: that process's
// commit waits for the read lock to go). A transaction that has written
// nothing yet then lets its read locks go and waits like any first writer:
// what it read was committed, and the stamps of its updates and deletes
// still answer 80 for a record changed since. One that has written already
// answers 85 at once and may be retried.
int Connection::LockForWrite(const std::string& alias, const char* lockTable) {
    if (!inTransaction || verbDepth > 0)
        return SQLITE_OK;
    const int state = sqlite3_txn_state(db, alias.c_str());
    if (state == SQLITE_TXN_WRITE)
        return SQLITE_OK;
    // A statement that writes the store without changing it takes the lock.
    const std::string lock = "UPDATE " + Quote(alias) + "." + lockTable + " SET id = id WHERE 0";
    BeforeWrite();
    int rc = Exec(db, lock.c_str());
    const bool wroteNothing = sqlite3_txn_state(db, nullptr) != SQLITE_TXN_WRITE;
    if ((rc & 0xFF) == SQLITE_BUSY && state == SQLITE_TXN_READ && wroteNothing &&
        Exec(db, "ROLLBACK") == SQLITE_OK) {
        rc = Exec(db, "BEGIN");
        if (rc == SQLITE_OK)
            rc = Exec(db, lock.c_str());
        else
            inTransaction = false;
    }
    return rc;
}

// --- backend ---

SqliteBackend::SqliteBackend() = default;

// The connection opens with the first store, so that its main file can
// live where that store's other users look for recovery.
int16_t SqliteBackend::Connect(const std::string& folder) {
    RemoveMainFilesOfEndedProcesses(folder);
    std::string pattern = folder + "/" + kMainPrefix + std::to_string(getpid()) + "-XXXXXX";
    mainFd_ = mkostemp(pattern.data(), O_CLOEXEC);
    // Other users of the installation may remove it once this process is gone.
    if (mainFd_ < 0 || fchmod(mainFd_, 0660) != 0 || !LockWhileAlive(mainFd_))
        return status::kRecordManagerInactive;
    mainPath_ = pattern;
    // The main database stays empty; it exists because SQLite writes the
    // master journal of a commit over several stores beside it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(mainPath_.c_str(), &connection_.db, flags, EngineVfsName()) != SQLITE_OK) {
        sqlite3_close_v2(connection_.db);
        connection_.db = nullptr;
        return status::kRecordManagerInactive;
    }
    sqlite3_extended_result_codes(connection_.db, 1);
    sqlite3_busy_handler(connection_.db, &Connection::OnBusy, &connection_);
    // A verb's savepoint journal kept in memory is dropped when the verb
    // ends; in a file it would grow through the whole transaction and every
    // verb would write its pages into it again.
    Exec(connection_.db, "PRAGMA temp_store = MEMORY");
    return status::kOk;
}

int16_t SqliteBackend::EnsureConnection(const std::string& mainFolder) {
    if (connection_.db != nullptr)
        return status::kOk;
    if (startStatus_ == status::kOk)
        startStatus_ = Connect(mainFolder);
    return startStatus_;
}

SqliteBackend::~SqliteBackend() {
    CloseSqlStatements();
    for (Slot& slot : slots_)
        slot.store.reset();
    if (connection_.db != nullptr) {
        if (connection_.inTransaction)
            Exec(connection_.db, "ROLLBACK");
        sqlite3_close_v2(connection_.db);
    }
    if (!mainPath_.empty())
        unlink(mainPath_.c_str());
    if (mainFd_ >= 0)
        close(mainFd_);
}

void SqliteBackend::SetBusyTimeout(int milliseconds) {
    connection_.busyMilliseconds = milliseconds;
}

bool SqliteBackend::ReadGaveWay() {
    const bool gaveWay = connection_.gaveWay;
    connection_.inReadCall = connection_.gaveWay = false;
    return gaveWay;
}

int16_t SqliteBackend::Acquire(const std::string& file, bool create, Store*& store) {
    if (connection_.db == nullptr)
        if (const int16_t connected = EnsureConnection(MainFolderFor(file)); connected != status::kOk)
            return connected;
    for (Slot& slot : slots_) {
        if (slot.store && slot.path == file) {
            ++slot.users;
            store = slot.store.get();
            return status::kOk;
        }
    }
    std::error_code error;
    if (!create && !std::filesystem::exists(file, error))
        return status::kFileNotFound;
    int chosen = -1;
    for (int i = 0; i < Connection::kMaxStores && chosen < 0 && AttachedCount() < Connection::kMaxStores; ++i)
        if (!slots_[size_t(i)].store)
            chosen = i;
    const bool canDetach = !connection_.inTransaction && connection_.verbDepth == 0;
    for (int i = 0; i < Connection::kMaxStores && chosen < 0 && canDetach; ++i) {
        if (slots_[size_t(i)].users == 0) {
            Detach(slots_[size_t(i)], i);
            chosen = i;
        }
    }
    if (chosen < 0)
        return connection_.inTransaction ? status::kTransactionMaxFiles : status::kFileTableFull;
    Slot& slot = slots_[size_t(chosen)];
    int16_t result = Attach(slot, chosen, file, create);
    if (result != status::kOk && canDetach && DetachUnused() > 0)
        result = Attach(slot, chosen, file, create);
    if (result != status::kOk)
        return result;
    slot.users = 1;
    store = slot.store.get();
    return status::kOk;
}

int16_t SqliteBackend::Attach(Slot& slot, int index, const std::string& file, bool create) {
    connection_.Park();
    const std::string alias = AliasOf(index);
    int rc = SQLITE_OK;
    sqlite3_stmt* attach = Prepare(connection_.db, "ATTACH DATABASE ?1 AS " + Quote(alias), rc);
    if (attach == nullptr)
        return StatusOf(rc);
    sqlite3_bind_text(attach, 1, file.c_str(), int(file.size()), SQLITE_TRANSIENT);
    rc = Step(attach);
    sqlite3_finalize(attach);
    if (rc != SQLITE_DONE)
        return StatusOf(rc);
    rc = Configure(alias);
    slot.store = std::make_unique<SqliteStore>(connection_, *this, alias, file);
    slot.path = file;
    int16_t result = StatusOf(rc);
    if (result == status::kOk && create)
        result = slot.store->EnsureDefinitions();
    if (result != status::kOk)
        Detach(slot, index);
    return result;
}

int SqliteBackend::Configure(const std::string& alias) {
    // Reading the schema tells a database from garbage before anyone relies on it.
    int rc = Exec(connection_.db, ("SELECT count(*) FROM " + Quote(alias) + ".sqlite_master").c_str());
    // A rollback journal (what a second workstation over a network file
    // system can share; docs/architecture.md), kept from one transaction to
    // the next with its header cleared rather than cut to nothing: a journal
    // that keeps its size is synced without the file system's own metadata
    // (a commit of a voucher took half the time), and stays open between
    // transactions (engine/SqliteVfs.h). One larger than 4 MB, the remains
    // of a large transaction, is cut back to that.
    if (rc == SQLITE_OK)
        rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".journal_mode = PERSIST").c_str());
    if (rc == SQLITE_OK)
        rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".journal_size_limit = 4194304").c_str());
    if (rc == SQLITE_OK)
        rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".cache_size = -65536").c_str());
    // A transaction larger than the page cache keeps its changes in memory
    // instead of writing them into the store before the commit: that would
    // lock the store against every reader until the transaction ends. (A
    // spill threshold no cache reaches rather than spilling off: with
    // spilling off SQLite still searches the dirty pages for one to spill
    // at every page a full cache takes in.)
    if (rc == SQLITE_OK)
        rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".cache_spill = 2147483647").c_str());
    // Without syncs (SyncStoresToDisk) for the store and for the main file,
    // whose setting covers the journal that ties the stores' commits
    // together. SQLite changes neither inside a transaction: a store opened
    // there keeps its syncs.
    if (rc == SQLITE_OK && sqlite3_get_autocommit(connection_.db) != 0) {
        if (!syncToDisk)
            rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".synchronous = OFF").c_str());
        if (rc == SQLITE_OK)
            rc = Exec(connection_.db, syncToDisk ? "PRAGMA main.synchronous = FULL" : "PRAGMA main.synchronous = OFF");
    }
    return rc;
}

int SqliteBackend::AttachedCount() const {
    int count = sqlRoot_.empty() ? 0 : 1;
    for (const Slot& slot : slots_)
        count += slot.store ? 1 : 0;
    return count;
}

void SqliteBackend::Detach(Slot& slot, int index) {
    slot.store.reset();
    slot.path.clear();
    slot.users = 0;
    connection_.Park();
    Exec(connection_.db, ("DETACH DATABASE " + Quote(AliasOf(index))).c_str());
}

// ATTACH reads the schema of every attached store; one found damaged since
// its attach would refuse every new store while it stays.
int SqliteBackend::DetachUnused() {
    int detached = 0;
    for (int i = 0; i < Connection::kMaxStores; ++i) {
        if (slots_[size_t(i)].store && slots_[size_t(i)].users == 0) {
            Detach(slots_[size_t(i)], i);
            ++detached;
        }
    }
    if (!sqlRoot_.empty() && sqlStatements_.empty()) {
        DetachSqlStore();
        ++detached;
    }
    return detached;
}

void SqliteBackend::Release(Store* store) {
    for (Slot& slot : slots_)
        if (slot.store.get() == store && slot.users > 0)
            --slot.users;
}

void SqliteBackend::Close(Store* store) {
    Release(store);
    if (connection_.inTransaction || connection_.verbDepth > 0)
        return;
    for (int i = 0; i < Connection::kMaxStores; ++i)
        if (slots_[size_t(i)].store.get() == store && slots_[size_t(i)].users == 0)
            Detach(slots_[size_t(i)], i);
}

int16_t SqliteBackend::Begin() {
    if (const int16_t connected = EnsureConnection(MainFolderAt(std::string())); connected != status::kOk)
        return connected;
    if (connection_.inTransaction)
        return status::kTransactionActive;
    // Stores nobody uses are let go: they would hold their slots until the
    // transaction ends. Nothing is locked yet: each store is locked when the
    // transaction first touches it through a handle that may write
    // (Connection::LockForWrite), so a commit writes only the stores it
    // changed and writers of different folders never wait on each other.
    DetachUnused();
    connection_.BeforeWrite();
    const int rc = Exec(connection_.db, "BEGIN");
    if (rc != SQLITE_OK)
        return StatusOf(rc);
    connection_.inTransaction = true;
    return status::kOk;
}

void SqliteBackend::EndTransactionState(bool committed) {
    connection_.inTransaction = sqlite3_get_autocommit(connection_.db) == 0;
    ++connection_.writeGeneration;
    if (!connection_.inTransaction) {
        if (!committed)
            for (const auto& [table, highest] : connection_.insertedPositions) {
                int64_t& kept = connection_.positionsToKeep[table];
                kept = std::max(kept, highest);
            }
        connection_.insertedPositions.clear();
        KeepPositionsPastRollback();
    }
}

bool Connection::RaiseCounter(const std::pair<std::string, std::string>& table, int64_t highest) {
    const std::string sequence = Quote(table.first) + ".sqlite_sequence";
    int rc = SQLITE_OK;
    sqlite3_stmt* raise = Prepare(db,
                                  "INSERT INTO " + sequence + " (name, seq) SELECT ?1, ?2 WHERE NOT EXISTS"
                                  " (SELECT 1 FROM " + sequence + " WHERE name = ?1)",
                                  rc);
    sqlite3_stmt* keep = Prepare(db, "UPDATE " + sequence + " SET seq = max(seq, ?2) WHERE name = ?1", rc);
    bool raised = raise != nullptr && keep != nullptr;
    for (sqlite3_stmt* stmt : {raise, keep}) {
        if (stmt == nullptr)
            continue;
        sqlite3_bind_text(stmt, 1, table.second.c_str(), int(table.second.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 2, highest);
        raised = Step(stmt) == SQLITE_DONE && raised;
        sqlite3_finalize(stmt);
    }
    return raised;
}

void Connection::KeepPositionsOf(const std::pair<std::string, std::string>& table) {
    const auto kept = positionsToKeep.find(table);
    if (kept != positionsToKeep.end() && RaiseCounter(table, kept->second))
        positionsToKeep.erase(kept);
}

// A rollback takes the tables' position counters back with it; the
// positions handed out inside stay used, so that no handle of this process
// can mistake a later record for the one it inserted. A commit of the
// raised counters that a reader of another process refuses is rolled back
// (the connection never stays inside a transaction of its own); each
// table's next insert raises its counter first, and the end of each
// transaction tries the rest again.
void SqliteBackend::KeepPositionsPastRollback() {
    if (connection_.positionsToKeep.empty() || Exec(connection_.db, "BEGIN") != SQLITE_OK)
        return;
    for (const auto& [table, highest] : connection_.positionsToKeep)
        connection_.RaiseCounter(table, highest);
    if (Exec(connection_.db, "COMMIT") == SQLITE_OK)
        connection_.positionsToKeep.clear();
    else
        Exec(connection_.db, "ROLLBACK");
}

int16_t SqliteBackend::Commit() {
    if (!connection_.inTransaction)
        return status::kNoTransaction;
    connection_.BeforeWrite();
    const int rc = Exec(connection_.db, "COMMIT");
    EndTransactionState(rc == SQLITE_OK);
    return StatusOf(rc);
}

int16_t SqliteBackend::Rollback() {
    if (!connection_.inTransaction)
        return status::kNoTransaction;
    connection_.BeforeWrite();
    const int rc = Exec(connection_.db, "ROLLBACK");
    EndTransactionState(false);
    return StatusOf(rc);
}

// One SQLite transaction reads every store as at its first read already.
int16_t SqliteBackend::BeginVerb(bool) {
    if (const int16_t connected = EnsureConnection(MainFolderAt(std::string())); connected != status::kOk)
        return connected;
    connection_.BeforeWrite();
    const int rc = Exec(connection_.db, "SAVEPOINT verb");
    if (rc != SQLITE_OK)
        return StatusOf(rc);
    ++connection_.verbDepth;
    return status::kOk;
}

int16_t SqliteBackend::EndVerb(bool keep) {
    connection_.BeforeWrite();
    --connection_.verbDepth;
    int rc = keep ? Exec(connection_.db, "RELEASE verb") : SQLITE_ABORT;
    if (rc != SQLITE_OK) {
        Exec(connection_.db, "ROLLBACK TO verb");
        Exec(connection_.db, "RELEASE verb");
    }
    return keep ? StatusOf(rc) : status::kOk;
}

void SyncStoresToDisk(bool sync) { syncToDisk = sync; }
bool StoresSyncToDisk() { return syncToDisk; }

} // namespace engine::sqlite

namespace engine {

std::unique_ptr<Backend> MakeSqliteBackend() { return std::make_unique<sqlite::SqliteBackend>(); }

} // namespace engine
