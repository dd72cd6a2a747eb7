#include "engine/PgBackend.h"

#include "engine/PgStore.h"
#include "engine/Statements.h"
#include "engine/btrcall.h"

#include <cstdio>
#include <cstring>
#include <endian.h>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>

namespace engine::pg {
namespace {

constexpr const char* kChannel = "ugyv_changes";

bool StateIs(const PGresult* result, const char* state) {
    const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return code != nullptr && std::strcmp(code, state) == 0;
}

// The server's notices (a schema that exists already) are no news.
void IgnoreNotice(void*, const char*) {}

// A setting that lowers the check of a server reached over TCP is said
// once a process, on the error output.
void TellUncheckedServer(PGconn* conn) {
    static std::once_flag told;
    const char* host = PQhost(conn);
    if (host == nullptr || host[0] == '/' || host[0] == '@')
        return;  // a local socket
    std::string mode;
    PQconninfoOption* options = PQconninfo(conn);
    for (PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr; ++option)
        if (std::strcmp(option->keyword, "sslmode") == 0 && option->val != nullptr)
            mode = option->val;
    PQconninfoFree(options);
    if (mode == "verify-full")
        return;
    std::call_once(told, [&] {
        std::fprintf(stderr, "ugyvitel: a(z) %s kiszolgáló kapcsolata nem ellenőrzött (sslmode=%s)\n", host,
                     mode.c_str());
    });
}

} // namespace

void Params::Bytes(const uint8_t* data, size_t length) {
    // A zero-length value must still be a value, not NULL.
    static const char kEmpty = 0;
    values_.push_back(data == nullptr ? nullptr : (length == 0 ? &kEmpty : reinterpret_cast<const char*>(data)));
    lengths_.push_back(int(length));
    formats_.push_back(1);
}

void Params::Int(int64_t value) {
    const uint64_t network = htobe64(uint64_t(value));
    owned_.emplace_back(reinterpret_cast<const char*>(&network), 8);
    values_.push_back(owned_.back().data());
    lengths_.push_back(8);
    formats_.push_back(1);
}

void Params::Text(const std::string& text) {
    owned_.push_back(text);
    values_.push_back(owned_.back().data());
    lengths_.push_back(int(text.size()));
    formats_.push_back(1);
}

void Params::Literal(const std::string& text) {
    owned_.push_back(text);
    values_.push_back(owned_.back().data());
    lengths_.push_back(int(text.size()));
    formats_.push_back(0);
}

int64_t Result::Int(int row, int column) const {
    const char* value = PQgetvalue(result_.get(), row, column);
    if (Length(row, column) == 4) {
        uint32_t network;
        std::memcpy(&network, value, 4);
        return int32_t(be32toh(network));
    }
    uint64_t network = 0;
    std::memcpy(&network, value, 8);
    return int64_t(be64toh(network));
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

int64_t LockKey(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return int64_t(hash & 0x7FFFFFFFFFFFFFFFull);
}

// --- connection ---

Connection::~Connection() {
    if (conn_ != nullptr)
        PQfinish(conn_);
    explicit_bzero(loginPassword_.data(), loginPassword_.size());
}

int16_t Connection::Setup() {
    lossReported_ = false;
    PQsetNoticeProcessor(conn_, &IgnoreNotice, nullptr);
    backendPid_ = PQbackendPID(conn_);
    prepared_.clear();
    // Every statement of the engine follows one index in its order, so one
    // plan serves all its values. Planned anew for each call's values (the
    // server's way while a plan for the values looks cheaper) it cost more
    // than running it.
    // The engine names its tables with their schemas; the functions of the
    // SQL entry (engine/SqlAccess.h) are found without, as on SQLite.
    int16_t result = Exec(std::string("SET plan_cache_mode = force_generic_plan;"
                                      " SET search_path TO \"$user\", public, kova; LISTEN ") + kChannel);
    if (result == status::kOk && !actingRole_.empty())
        result = Exec("SET ROLE " + Quote(actingRole_));
    if (result == status::kOk)
        SetBusyTimeout(busyMilliseconds_);
    // Claims are the session's: a new session takes them again.
    const std::map<int64_t, int> held = std::move(claims_);
    claims_.clear();
    for (const auto& [key, state] : held)
        if (!Claim(key, state))
            result = status::kFileLocked;
    return result;
}

int16_t Connection::Ensure() {
    if (transactionLost)
        return status::kIoError;
    if (conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK)
        return status::kOk;
    // A drop seen while looking for other commits, before any call met it,
    // is answered like one a call met, so the caller always hears of it.
    if (conn_ != nullptr && !lossReported_) {
        Lost();
        return status::kIoError;
    }
    if (conn_ == nullptr) {
        // The setting's values come after the defaults, so they win; a
        // server that does not answer is given up on within seconds. Over
        // TCP the server must prove who it is (libpq leaves a local socket
        // unencrypted whatever the mode).
        // A login role's name and password come after the setting, so
        // that they win over its user and libpq's password file.
        const bool login = !loginUser_.empty();
        const char* keywords[] = {"connect_timeout", "application_name", "sslmode", "dbname",
                                  login ? "user" : nullptr, "password", nullptr};
        const char* values[] = {"5", "ugyvitel", "verify-full", conninfo_.c_str(), loginUser_.c_str(),
                                loginPassword_.c_str(), nullptr};
        conn_ = PQconnectdbParams(keywords, values, 1);
    } else {
        PQreset(conn_);
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        error_ = PQerrorMessage(conn_);
        return status::kRecordManagerInactive;
    }
    TellUncheckedServer(conn_);
    return Setup();
}

void Connection::Lost() {
    error_ = PQerrorMessage(conn_);
    lossReported_ = true;
    if (inTransaction) {
        inTransaction = false;
        transactionLost = true;
    }
    LocksEnded();
    verbs.clear();
    ++writeGeneration;
}

int16_t Connection::StatusOf(const PGresult* result) {
    const ExecStatusType state = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (state == PGRES_COMMAND_OK || state == PGRES_TUPLES_OK)
        return status::kOk;
    if (result == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        Lost();
        return status::kIoError;
    }
    error_ = PQresultErrorMessage(result);
    if (StateIs(result, "23505"))
        return status::kDuplicateKey;
    if (StateIs(result, "55P03") || StateIs(result, "40P01") || StateIs(result, "40001"))
        return status::kFileLocked;
    if (StateIs(result, "53100"))
        return status::kDiskFull;
    if (StateIs(result, "42501"))
        return 94;  // permission error
    return status::kIoError;
}

Result Connection::Run(const std::string& sql, const Params& params, int16_t& status, bool textResults) {
    status = Ensure();
    if (status != status::kOk)
        return Result();
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        const std::string name = "s" + std::to_string(prepared_.size());
        Result prepared(PQprepare(conn_, name.c_str(), sql.c_str(), params.Count(), nullptr));
        status = StatusOf(prepared.get());
        if (status != status::kOk)
            return Result();
        found = prepared_.emplace(sql, name).first;
    }
    CountStatement();
    Result result(PQexecPrepared(conn_, found->second.c_str(), params.Count(), params.Values(), params.Lengths(),
                                 params.Formats(), textResults ? 0 : 1));
    status = StatusOf(result.get());
    return result;
}

int16_t Connection::LockForWrite(int64_t key) {
    if (!inTransaction || writeLocked.count(key) > 0)
        return status::kOk;
    // In a savepoint: a failed lock would otherwise abort the transaction.
    const int16_t result = Exec("SAVEPOINT lock; SELECT pg_advisory_xact_lock(" + std::to_string(key) +
                                "); RELEASE SAVEPOINT lock");
    if (result != status::kOk) {
        if (inTransaction)
            Exec("ROLLBACK TO SAVEPOINT lock; RELEASE SAVEPOINT lock");
        return result;
    }
    writeLocked.insert(key);
    return status::kOk;
}

int16_t Connection::Exec(const std::string& sql) {
    if (const int16_t ready = Ensure(); ready != status::kOk)
        return ready;
    CountStatement();
    Result result(PQexec(conn_, sql.c_str()));
    return StatusOf(result.get());
}

int16_t Connection::UseLogin(const std::string& user, const std::string& password) {
    if (inTransaction || !verbs.empty())
        return status::kTransactionActive;
    const auto connectAs = [this](std::string name, std::string secret) {
        if (conn_ != nullptr)
            PQfinish(conn_);
        conn_ = nullptr;
        LocksEnded();
        ++writeGeneration;
        explicit_bzero(loginPassword_.data(), loginPassword_.size());
        actingRole_.clear();
        loginUser_ = std::move(name);
        loginPassword_ = std::move(secret);
        return Ensure();
    };
    std::string previousUser = loginUser_;
    std::string previousPassword = loginPassword_;
    const int16_t result = connectAs(user, password);
    if (result != status::kOk) {
        const std::string refused = error_;
        connectAs(std::move(previousUser), previousPassword);
        error_ = refused;
    }
    explicit_bzero(previousPassword.data(), previousPassword.size());
    return result;
}

int16_t Connection::ActAs(const std::string& role) {
    actingRole_ = role;
    return Exec("SET ROLE " + Quote(role));
}

void Connection::KeepLoginPassword(const std::string& password) {
    explicit_bzero(loginPassword_.data(), loginPassword_.size());
    loginPassword_ = password;
}

std::string Connection::PasswordVerifier(const std::string& password) {
    if (Ensure() != status::kOk)
        return {};
    // A SCRAM verifier does not depend on the role's name.
    char* made = PQencryptPasswordConn(conn_, password.c_str(), PQuser(conn_), "scram-sha-256");
    if (made == nullptr) {
        error_ = PQerrorMessage(conn_);
        return {};
    }
    std::string verifier = made;
    PQfreemem(made);
    return verifier;
}

void Connection::ForgetRecord(const std::string& table, int64_t position) {
    const auto found = remembered.find(table);
    if (found == remembered.end())
        return;
    std::map<std::string, Result>& pages = found->second;
    const auto gave = [position](const Result& page) {
        for (int row = 0; row < page.Rows(); ++row)
            if (page.Int(row, 0) == position)
                return true;
        return false;
    };
    for (auto page = pages.begin(); page != pages.end();)
        page = gave(page->second) ? pages.erase(page) : std::next(page);
}

uint64_t Connection::CommitsSeen(bool listen) {
    if (conn_ == nullptr)
        return foreignCommits_;
    if (listen)
        PQconsumeInput(conn_);
    while (PGnotify* notice = PQnotifies(conn_)) {
        if (notice->be_pid != backendPid_)
            ++foreignCommits_;
        PQfreemem(notice);
    }
    return foreignCommits_;
}

void Connection::SetBusyTimeout(int milliseconds) {
    busyMilliseconds_ = milliseconds;
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK)
        return;
    Params params;
    params.Text(std::to_string(milliseconds < 1 ? 1 : milliseconds));
    int16_t ignored = 0;
    Run("SELECT set_config('lock_timeout', $1::text, false)", params, ignored);
}

bool Connection::Claim(int64_t key, int wanted) {
    // Connecting again takes the session's claims anew and rebuilds the
    // map, so the connection comes before the look at what is held.
    const bool connected = Ensure() == status::kOk;
    int& held = claims_[key];
    if (held == wanted || !connected) {
        if (wanted == 0)
            claims_.erase(key);
        return held == wanted;
    }
    Params params;
    params.Int(key);
    int16_t result = status::kOk;
    // The new claim is taken before the old one goes; a session never
    // conflicts with its own locks.
    if (wanted > 0) {
        const char* take = wanted == 2 ? "SELECT pg_try_advisory_lock($1::int8)"
                                       : "SELECT pg_try_advisory_lock_shared($1::int8)";
        Result taken = Run(take, params, result);
        if (result != status::kOk || taken.Rows() != 1 || taken.Bytes(0, 0)[0] == 0) {
            if (held == 0)
                claims_.erase(key);
            return false;
        }
    }
    if (held > 0) {
        Run(held == 2 ? "SELECT pg_advisory_unlock($1::int8)" : "SELECT pg_advisory_unlock_shared($1::int8)", params,
            result);
    }
    if (wanted == 0)
        claims_.erase(key);
    else
        held = wanted;
    return true;
}

// --- names ---

std::string SchemaOfFolder(const std::string& root, const std::string& folder) {
    std::error_code error;
    const std::filesystem::path relative = std::filesystem::path(folder).lexically_relative(root);
    const std::string name = relative.generic_string();
    if (name.empty() || name == ".." || name.rfind("../", 0) == 0 || name.size() > 63)
        return {};
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return {};
    return name;
}

// --- backend ---

PgBackend::PgBackend(std::string root, std::string conninfo)
    : root_(std::move(root)), connection_(std::move(conninfo)) {}

PgBackend::~PgBackend() {
    stores_.clear();
    if (connection_.inTransaction)
        connection_.Exec("ROLLBACK");
}

bool PgBackend::Serves(const std::string& file) const {
    const std::filesystem::path path(file);
    return path.filename() == "records.db" && !SchemaOfFolder(root_, path.parent_path().string()).empty();
}

int16_t PgBackend::Acquire(const std::string& file, bool create, Store*& store) {
    const std::string schema = SchemaOfFolder(root_, std::filesystem::path(file).parent_path().string());
    if (schema.empty())
        return status::kInvalidFileName;
    Slot& slot = stores_[schema];
    if (!slot.store) {
        auto made = std::make_unique<PgStore>(connection_, *this, schema, file);
        Params params;
        params.Text(schema);
        int16_t result = status::kOk;
        const Result found =
            connection_.Run("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1::text", params, result);
        if (result == status::kOk && found.Rows() == 0)
            result = create ? made->EnsureSchema() : status::kFileNotFound;
        if (result != status::kOk) {
            stores_.erase(schema);
            return result;
        }
        slot.store = std::move(made);
    }
    ++slot.users;
    store = slot.store.get();
    return status::kOk;
}

// Stores stay with the connection: their claims are its session's.
void PgBackend::Release(Store* store) {
    for (auto& [schema, slot] : stores_)
        if (slot.store.get() == store && slot.users > 0)
            --slot.users;
}

int16_t PgBackend::Begin() {
    if (connection_.inTransaction)
        return status::kTransactionActive;
    connection_.transactionLost = false;
    const int16_t result = connection_.Exec("BEGIN");
    if (result != status::kOk)
        return result;
    connection_.BeforeWrite();
    connection_.inTransaction = true;
    connection_.LocksEnded();
    return status::kOk;
}

// A transaction the server rolled back (a statement failed inside it)
// answers COMMIT with ROLLBACK: that is no success.
int16_t PgBackend::EndTransaction(const char* sql) {
    if (!connection_.inTransaction) {
        const bool lost = connection_.transactionLost;
        connection_.transactionLost = false;
        return lost ? status::kIoError : status::kNoTransaction;
    }
    connection_.BeforeWrite();
    int16_t result = connection_.Ensure();
    if (result == status::kOk) {
        Params none;
        Result ended = connection_.Run(sql, none, result);
        if (result == status::kOk && std::strcmp(sql, "COMMIT") == 0 &&
            std::strcmp(PQcmdStatus(ended.get()), "ROLLBACK") == 0)
            result = status::kIoError;
    }
    if (connection_.transactionLost) {  // the loss ended it
        connection_.transactionLost = false;
        result = status::kIoError;
    }
    connection_.inTransaction = false;
    connection_.LocksEnded();
    connection_.verbs.clear();
    return result;
}

int16_t PgBackend::Commit() { return EndTransaction("COMMIT"); }

int16_t PgBackend::Rollback() { return EndTransaction("ROLLBACK"); }

// A verb outside a transaction is a transaction of its own; inside one, a
// savepoint, so that a verb that fails leaves the transaction as it was.
// The server's default isolation gives each statement its own snapshot;
// a verb that reads several statements as at one moment asks for one.
int16_t PgBackend::BeginVerb(bool oneSnapshot) {
    const bool own = !connection_.inTransaction && connection_.verbs.empty();
    const std::string name = "verb" + std::to_string(connection_.verbs.size());
    const std::string begin = oneSnapshot ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN";
    const int16_t result = connection_.Exec(own ? begin : "SAVEPOINT " + name);
    if (result != status::kOk)
        return result;
    connection_.BeforeWrite();
    connection_.verbs.push_back(own);
    return status::kOk;
}

int16_t PgBackend::EndVerb(bool keep) {
    connection_.BeforeWrite();
    if (connection_.verbs.empty())  // the connection dropped inside the verb
        return keep ? status::kIoError : status::kOk;
    const bool own = connection_.verbs.back();
    connection_.verbs.pop_back();
    const std::string name = "verb" + std::to_string(connection_.verbs.size());
    if (own) {
        int16_t result = status::kOk;
        Params none;
        Result ended = connection_.Run(keep ? "COMMIT" : "ROLLBACK", none, result);
        if (keep && result == status::kOk && std::strcmp(PQcmdStatus(ended.get()), "ROLLBACK") == 0)
            result = status::kIoError;
        if (!keep)
            return status::kOk;
        connection_.LocksEnded();
        return result;
    }
    int16_t result = keep ? connection_.Exec("RELEASE SAVEPOINT " + name) : status::kIoError;
    if (result != status::kOk) {
        connection_.LocksEnded();  // the locks taken inside went with it
        connection_.Exec("ROLLBACK TO SAVEPOINT " + name);
        connection_.Exec("RELEASE SAVEPOINT " + name);
    }
    return keep ? result : status::kOk;
}

} // namespace engine::pg
