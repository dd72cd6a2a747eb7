#include "engine/SqliteBackend.h"

#include "engine/SqliteStore.h"
#include "engine/SqliteTable.h"
#include "engine/btrcall.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace engine::sqlite {
namespace {

constexpr int kDefaultBusyMilliseconds = 3000;

std::string AliasOf(int index) { return "s" + std::to_string(index); }

constexpr const char* kMainPrefix = "ugyv-engine-";

// The empty main files of processes that were killed. Their master journals
// ("...-mj...") stay: the stores they name still need them to roll back.
void RemoveMainFilesOfDeadProcesses(const std::string& folder) {
    std::error_code error;
    const std::string prefix = kMainPrefix;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t dash = name.find('-', prefix.size());
        if (dash == std::string::npos || name.size() != dash + 7)
            continue;
        const std::string pid = name.substr(prefix.size(), dash - prefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (kill(pid_t(std::stol(pid)), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

} // namespace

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

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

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
    if (liveCursors == 0)
        return;
    for (SqliteCursor* cursor : cursors)
        cursor->Park();
}

void Connection::BeforeWrite() {
    Park();
    ++writeGeneration;
}

// --- backend ---

SqliteBackend::SqliteBackend() {
    // The main database stays empty; it exists because SQLite writes the
    // master journal of a multi-store commit beside it.
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error)
        folder = "/tmp";
    RemoveMainFilesOfDeadProcesses(folder);
    std::string pattern = folder + "/" + kMainPrefix + std::to_string(getpid()) + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        startStatus_ = status::kRecordManagerInactive;
        return;
    }
    close(fd);
    mainPath_ = pattern;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(mainPath_.c_str(), &connection_.db, flags, nullptr) != SQLITE_OK) {
        startStatus_ = status::kRecordManagerInactive;
        return;
    }
    sqlite3_extended_result_codes(connection_.db, 1);
    sqlite3_busy_timeout(connection_.db, kDefaultBusyMilliseconds);
}

SqliteBackend::~SqliteBackend() {
    for (Slot& slot : slots_)
        slot.store.reset();
    if (connection_.db != nullptr) {
        if (connection_.inTransaction)
            Exec(connection_.db, "ROLLBACK");
        sqlite3_close_v2(connection_.db);
    }
    if (!mainPath_.empty())
        unlink(mainPath_.c_str());
}

void SqliteBackend::SetBusyTimeout(int milliseconds) {
    if (connection_.db != nullptr)
        sqlite3_busy_timeout(connection_.db, milliseconds);
}

int16_t SqliteBackend::Acquire(const std::string& file, bool create, Store*& store) {
    if (startStatus_ != status::kOk)
        return startStatus_;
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
    for (int i = 0; i < Connection::kMaxStores && chosen < 0; ++i)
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
    rc = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (rc != SQLITE_DONE)
        return StatusOf(rc);
    // Reading the schema tells a database from garbage before anyone relies on it.
    rc = Exec(connection_.db, ("SELECT count(*) FROM " + Quote(alias) + ".sqlite_master").c_str());
    if (rc == SQLITE_OK && !connection_.inTransaction)
        rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".journal_mode = TRUNCATE").c_str());
    if (rc == SQLITE_OK)
        rc = Exec(connection_.db, ("PRAGMA " + Quote(alias) + ".cache_size = -16384").c_str());
    slot.store = std::make_unique<SqliteStore>(connection_, *this, alias, file);
    slot.path = file;
    int16_t result = StatusOf(rc);
    if (result == status::kOk && create)
        result = slot.store->EnsureDefinitions();
    if (result != status::kOk)
        Detach(slot, index);
    return result;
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
    if (startStatus_ != status::kOk)
        return startStatus_;
    if (connection_.inTransaction)
        return status::kTransactionActive;
    // Stores nobody uses are let go: the transaction would lock them for
    // writing and hold their slots until it ends.
    DetachUnused();
    connection_.BeforeWrite();
    const int rc = Exec(connection_.db, "BEGIN IMMEDIATE");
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
            KeepPositionsPastRollback();
        connection_.insertedPositions.clear();
    }
}

// A rollback takes the tables' position counters back with it; the
// positions handed out inside stay used, so that no handle of this process
// can mistake a later record for the one it inserted.
void SqliteBackend::KeepPositionsPastRollback() {
    if (connection_.insertedPositions.empty() || Exec(connection_.db, "BEGIN IMMEDIATE") != SQLITE_OK)
        return;
    for (const auto& [table, highest] : connection_.insertedPositions) {
        const std::string sequence = Quote(table.first) + ".sqlite_sequence";
        int rc = SQLITE_OK;
        sqlite3_stmt* raise = Prepare(connection_.db,
                                      "INSERT INTO " + sequence + " (name, seq) SELECT ?1, ?2 WHERE NOT EXISTS"
                                      " (SELECT 1 FROM " + sequence + " WHERE name = ?1)",
                                      rc);
        sqlite3_stmt* keep = Prepare(connection_.db, "UPDATE " + sequence + " SET seq = max(seq, ?2) WHERE name = ?1", rc);
        for (sqlite3_stmt* stmt : {raise, keep}) {
            if (stmt == nullptr)
                continue;
            sqlite3_bind_text(stmt, 1, table.second.c_str(), int(table.second.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt, 2, highest);
            sqlite3_step(stmt);
            sqlite3_finalize(stmt);
        }
    }
    Exec(connection_.db, "COMMIT");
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

int16_t SqliteBackend::BeginVerb() {
    if (startStatus_ != status::kOk)
        return startStatus_;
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

} // namespace engine::sqlite

namespace engine {

std::unique_ptr<Backend> MakeSqliteBackend() { return std::make_unique<sqlite::SqliteBackend>(); }

} // namespace engine
