// SQL statements on the SQLite backend's one connection, over `kova.db` at
// the installation's root attached as `kova`, with the functions that read
// record bytes.
#include "engine/SqliteBackend.h"
#include "engine/SqlAccess.h"
#include "engine/SqlText.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine::sqlite {
namespace {

// Runs a caller's SQL over a store that shares one SQLite connection with the record engine, so
// both take part in the same transaction. PrepareSql opens the connection if needed, registers the
// record functions once, attaches the store and hands out a statement object. That object holds
// bind errors until Step, and Step settles locks and open walks with the Connection before a run
// begins. The backend keeps plain pointers to the live statements: while one is left the store
// stays attached, and all are finalized before the connection closes.
constexpr const char* kSqlAlias = "kova";
constexpr const char* kSqlStoreFile = "kova.db";
// A table of the store whose write takes its lock (Connection::LockForWrite).
constexpr const char* kSqlLockTable = "\"#lock\"";

// The bytes of a record argument from `offset` on, at most `length`; false
// when the field lies outside the record.
bool FieldOf(sqlite3_value** argv, int lengthArgument, const uint8_t*& bytes, size_t& length) {
    // The blob is fetched before its size, because the fetch may convert the value and
    // sqlite3_value_bytes then counts the converted form. A NULL or empty record gives a null
    // pointer, so the answer is NULL even for a length of 0.
    const auto* record = static_cast<const uint8_t*>(sqlite3_value_blob(argv[0]));
    const int64_t size = sqlite3_value_bytes(argv[0]);
    const int64_t offset = sqlite3_value_int64(argv[1]);
    const int64_t wanted = lengthArgument < 0 ? 8 : sqlite3_value_int64(argv[lengthArgument]);
    // A field may end exactly where the record ends: in a record of 10 bytes, offset 2 with length
    // 8 is accepted (2 + 8 = 10), offset 3 is not.
    if (record == nullptr || offset < 0 || wanted < 0 || offset + wanted > size)
        return false;
    bytes = record + offset;
    length = size_t(wanted);
    return true;
}

// rec_text(record, offset, length)
void RecordTextFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    if (!FieldOf(argv, 2, bytes, length))
        return sqlite3_result_null(context);
    const std::string text = sql::RecordText(bytes, length);
    sqlite3_result_text(context, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// rec_int(record, offset, length)
void RecordIntFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    if (!FieldOf(argv, 2, bytes, length))
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, sql::RecordInt(bytes, length));
}

// rec_day(record, offset): a day count, 0 for none.
void RecordDayFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    double days = 0;
    if (!FieldOf(argv, -1, bytes, length))
        return sqlite3_result_null(context);
    std::memcpy(&days, bytes, sizeof days);
    // Written as a negated range so that a NaN, for which both comparisons are false, gives NULL
    // as well.
    if (days == 0 || !(days > -700000 && days < 3000000))
        return sqlite3_result_null(context);
    const std::string text = sql::TimeStampText(sql::TimeStampOfDay(days));
    sqlite3_result_text(context, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// fold_key(text)
void FoldKeyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (text == nullptr)
        return sqlite3_result_null(context);
    const std::string folded = sql::FoldKey(std::string_view(text, size_t(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text(context, folded.c_str(), int(folded.size()), SQLITE_TRANSIENT);
}

// Registers the functions on the connection, so statements over every attached store can call
// them. SQLITE_DETERMINISTIC promises equal results for equal arguments and allows the functions
// in index expressions; a change in what one returns would leave existing indexes over it wrong.
int MakeFunctions(sqlite3* db) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Function {
        const char* name;
        int arguments;
        void (*run)(sqlite3_context*, int, sqlite3_value**);
    } const functions[] = {{"rec_text", 3, &RecordTextFunction},
                           {"rec_int", 3, &RecordIntFunction},
                           {"rec_day", 2, &RecordDayFunction},
                           {"fold_key", 1, &FoldKeyFunction}};
    for (const Function& function : functions) {
        const int rc =
            sqlite3_create_function_v2(db, function.name, function.arguments, kFlags, nullptr, function.run, nullptr,
                                       nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace

// Owns one prepared statement. A run is bind, then Step until row is false; a caller that stops
// between rows must call Reset before it binds anew. Once Close has set stmt_ to null, neither
// Step nor the destructor touches the backend or the connection, so the object may outlive both.
class SqliteSqlStatement final : public SqlStatement {
public:
    SqliteSqlStatement(SqliteBackend& backend, Connection& connection, sqlite3_stmt* stmt, bool forWrite)
        : backend_(backend),
          connection_(connection),
          stmt_(stmt),
          writes_(sqlite3_stmt_readonly(stmt) == 0),
          forWrite_(forWrite) {}
    ~SqliteSqlStatement() override {
        if (stmt_ != nullptr) {
            sqlite3_finalize(stmt_);
            backend_.Forget(this);
        }
    }
    // The connection is closing; the statement answers 3 from now on.
    void Close() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    // Parameters count from 1. SQLite refuses a bind between two rows of a run; Bound notes this
    // like any other failure and the next Step reports it.
    void BindNull(int index) override { Bound(index, sqlite3_bind_null(stmt_, index)); }
    void BindInt(int index, int value) override { Bound(index, sqlite3_bind_int(stmt_, index, value)); }
    void BindInt64(int index, int64_t value) override { Bound(index, sqlite3_bind_int64(stmt_, index, value)); }
    void BindDouble(int index, double value) override { Bound(index, sqlite3_bind_double(stmt_, index, value)); }
    void BindText(int index, const std::string& utf8) override {
        Bound(index, sqlite3_bind_text(stmt_, index, utf8.c_str(), int(utf8.size()), SQLITE_TRANSIENT));
    }
    void BindBlob(int index, const std::vector<uint8_t>& bytes) override {
        // An empty blob is still a value, not NULL.
        static const uint8_t kEmpty = 0;
        Bound(index, sqlite3_bind_blob(stmt_, index, bytes.empty() ? &kEmpty : bytes.data(), int(bytes.size()),
                                       SQLITE_TRANSIENT));
    }
    void BindTimeStamp(int index, const SqlTimeStamp& value) override { BindText(index, sql::TimeStampText(value)); }

    int16_t Step(bool& row) override {
        row = false;
        if (stmt_ == nullptr)
            return Failed(status::kFileNotOpen, "the connection was closed");
        if (!bindError_.empty()) {
            const std::string error = bindError_;
            bindError_.clear();
            return Failed(status::kInvalidOperation, error);
        }
        // Only the start of a run settles locks and walks; on later rows the statement is busy and
        // goes straight to sqlite3_step.
        if (!sqlite3_stmt_busy(stmt_)) {
            // A statement that only reads but was prepared with forWrite takes the write lock too,
            // so that another process cannot change what it read before the transaction writes.
            // The lock comes before the first row, while LockForWrite can still restart a
            // transaction that has written nothing. Within a verb LockForWrite returns at once.
            if ((writes_ || forWrite_) && connection_.inTransaction) {
                if (const int rc = connection_.LockForWrite(kSqlAlias, kSqlLockTable); rc != SQLITE_OK)
                    return Failed(StatusOf(rc), sqlite3_errmsg(connection_.db));
            }
            // A write closes the engine's walks; a read outside a transaction
            // lets the held reads go first, so that it never waits while
            // holding up another process's commit.
            if (writes_)
                connection_.BeforeWrite();
            else if (!connection_.inTransaction)
                connection_.Park();
        }
        const int rc = sqlite::Step(stmt_);
        if (rc == SQLITE_ROW) {
            row = true;
            return status::kOk;
        }
        if (rc == SQLITE_DONE) {
            // Reset at once, so that new values can be bound and the next Step starts a new run;
            // the bound values stay until replaced.
            sqlite3_reset(stmt_);
            return status::kOk;
        }
        const std::string error = sqlite3_errmsg(connection_.db);
        sqlite3_reset(stmt_);
        return Failed(StatusOf(rc), error);
    }
    void Reset() override {
        if (stmt_ != nullptr)
            sqlite3_reset(stmt_);
    }
    const std::string& ErrorText() const override { return error_; }

    int ColumnCount() const override { return stmt_ != nullptr ? sqlite3_column_count(stmt_) : 0; }
    std::string ColumnName(int column) const override {
        const char* name = stmt_ != nullptr ? sqlite3_column_name(stmt_, column) : nullptr;
        return name != nullptr ? name : "";
    }
    // Columns count from 0. Ask this before reading the value: once SQLite has converted a column,
    // its reported type is undefined.
    bool IsNull(int column) const override {
        return stmt_ == nullptr || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
    }
    int64_t Int64(int column) const override { return sqlite3_column_int64(stmt_, column); }
    double Double(int column) const override { return sqlite3_column_double(stmt_, column); }
    std::string Text(int column) const override {
        // Text first, bytes second: the byte count then belongs to the converted UTF-8 text. NULL
        // comes back as an empty string, which IsNull tells from a stored one.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::vector<uint8_t> Blob(int column) const override {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
        return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt_, column))
                                : std::vector<uint8_t>();
    }
    SqlTimeStamp TimeStamp(int column) const override {
        SqlTimeStamp value;
        sql::ParseTimeStamp(Text(column), value);
        return value;
    }

private:
    void Bound(int index, int rc) {
        // The first failure is kept, later ones are dropped: with two parameters in the statement,
        // BindInt(3, 7) leaves a text starting with "parameter 3: ".
        if (rc != SQLITE_OK && bindError_.empty())
            bindError_ = "parameter " + std::to_string(index) + ": " + sqlite3_errstr(rc);
    }
    int16_t Failed(int16_t result, const std::string& error) {
        error_ = error;
        return result;
    }

    SqliteBackend& backend_;
    Connection& connection_;
    sqlite3_stmt* stmt_;
    const bool writes_;
    const bool forWrite_;
    std::string error_;
    std::string bindError_;
};

void SqliteBackend::Forget(SqliteSqlStatement* statement) {
    sqlStatements_.erase(std::remove(sqlStatements_.begin(), sqlStatements_.end(), statement), sqlStatements_.end());
}

void SqliteBackend::CloseSqlStatements() {
    for (SqliteSqlStatement* statement : sqlStatements_)
        statement->Close();
}

void SqliteBackend::DetachSqlStore() {
    // Held reads may have this store open, and SQLite does not detach a database in the middle of
    // a read.
    connection_.Park();
    Exec(connection_.db, "DETACH DATABASE kova");
    sqlRoot_.clear();
}

// One installation's `kova` at a time: the name is the same for every one.
int16_t SqliteBackend::AttachSqlStore(const std::string& root, std::string& error) {
    if (sqlRoot_ == root)
        return status::kOk;
    const bool canDetach = !connection_.inTransaction && connection_.verbDepth == 0;
    if (!sqlRoot_.empty()) {
        if (!sqlStatements_.empty() || !canDetach) {
            error = "the store of " + sqlRoot_ + " is in use";
            return status::kFileLocked;
        }
        DetachSqlStore();
    }
    if (AttachedCount() >= Connection::kMaxStores) {
        // Detaches just enough: with all ten slots taken and slots 0 and 4 unused, slot 0 goes,
        // the count falls to 9 and the loop ends with slot 4 still attached.
        for (int i = 0; i < Connection::kMaxStores && canDetach && AttachedCount() >= Connection::kMaxStores; ++i)
            if (slots_[size_t(i)].store && slots_[size_t(i)].users == 0)
                Detach(slots_[size_t(i)], i);
        if (AttachedCount() >= Connection::kMaxStores) {
            error = "too many stores open";
            return connection_.inTransaction ? status::kTransactionMaxFiles : status::kFileTableFull;
        }
    }
    // Ending the held reads also takes the connection out of their transaction, so that Configure
    // can set synchronous, unless the engine's own transaction is running.
    connection_.Park();
    const std::string file = (std::filesystem::path(root) / kSqlStoreFile).string();
    int rc = SQLITE_OK;
    sqlite3_stmt* attach = Prepare(connection_.db, std::string("ATTACH DATABASE ?1 AS ") + kSqlAlias, rc);
    if (attach != nullptr) {
        sqlite3_bind_text(attach, 1, file.c_str(), int(file.size()), SQLITE_TRANSIENT);
        rc = sqlite::Step(attach);
        sqlite3_finalize(attach);
    }
    // rc carries the outcome onward: a failed prepare or attach is neither SQLITE_DONE nor
    // SQLITE_OK and so skips both steps below.
    if (rc == SQLITE_DONE)
        rc = Configure(kSqlAlias);
    if (rc == SQLITE_OK)
        rc = Exec(connection_.db, "CREATE TABLE IF NOT EXISTS kova.\"#lock\" (id INTEGER PRIMARY KEY)");
    if (rc != SQLITE_OK) {
        // The message is read before the DETACH overwrites it. The DETACH matters when a step
        // after the ATTACH failed: the name would stay taken and a later ATTACH would be refused.
        error = sqlite3_errmsg(connection_.db) + std::string(": ") + file;
        Exec(connection_.db, "DETACH DATABASE kova");
        return StatusOf(rc);
    }
    sqlRoot_ = root;
    return status::kOk;
}

int16_t SqliteBackend::PrepareSql(const std::string& root, const std::string& sql, bool forWrite,
                                  std::unique_ptr<SqlStatement>& statement, std::string& error) {
    if (const int16_t connected = EnsureConnection(MainFolderAt(root)); connected != status::kOk) {
        error = "no connection";
        return connected;
    }
    // SQLite looks up function and table names while it prepares, so the functions must be there
    // first, as must the attached store.
    if (!sqlFunctionsMade_) {
        if (const int rc = MakeFunctions(connection_.db); rc != SQLITE_OK) {
            error = sqlite3_errmsg(connection_.db);
            return StatusOf(rc);
        }
        sqlFunctionsMade_ = true;
    }
    if (const int16_t attached = AttachSqlStore(root, error); attached != status::kOk)
        return attached;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(connection_.db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                      &tail);
    if (rc != SQLITE_OK || stmt == nullptr) {
        error = rc != SQLITE_OK ? sqlite3_errmsg(connection_.db) : "empty statement";
        sqlite3_finalize(stmt);
        return rc != SQLITE_OK ? StatusOf(rc) : status::kInvalidOperation;
    }
    // SQLite compiles the first statement and leaves tail at the rest: for "SELECT 1; SELECT 2"
    // the first word there is SELECT, and the text is refused as a whole.
    if (tail != nullptr && !sql::FirstWord(tail).empty()) {
        sqlite3_finalize(stmt);
        error = "more than one statement";
        return status::kInvalidOperation;
    }
    auto made = std::make_unique<SqliteSqlStatement>(*this, connection_, stmt, forWrite);
    sqlStatements_.push_back(made.get());
    statement = std::move(made);
    return status::kOk;
}

} // namespace engine::sqlite
