/*
 * Carries out the password, login role and folder requests of a users file on its PostgreSQL
 * server, by reading the setup schema's tables or calling the functions made there. Each public
 * call works, directly or through a helper, under a ServerStore that keeps the engine's mutex and
 * the acquired store until the call returns. The returned status tells whether the request ran; a
 * refusal decided by the server comes back in an outcome argument or is mapped from the function's
 * integer answer. LogInAsUser changes the role the connection works as, so what later calls may do
 * depends on it. A user needs a login role before GrantUserFolders can succeed.
 */
#include "engine/PgPasswords.h"

#include "engine/Engine.h"
#include "engine/PgRoles.h"
#include "engine/PgStore.h"
#include "engine/btrcall.h"

#include <cstring>
#include <mutex>

namespace engine {
namespace {

// The server store of the users file's folder, held for one call under
// the engine's lock; `server` is null on the embedded store.
class ServerStore {
public:
    // The mutex is locked in the initializer list, before the body acquires the store. It is a
    // plain std::mutex, so a function holding a ServerStore must not call another that makes its
    // own, such as HoldsSetupTable or RunOwnChange: the thread would wait for itself.
    explicit ServerStore(const std::string& usersFile)
        : engine_(Engine::Instance()), lock_(engine_.Mutex()) {
        std::string name;
        status = engine_.AcquireStore(usersFile, false, store_, name);
        // The cast gives null for a store of another kind while `status` stays kOk, so callers
        // test both before using `server`.
        if (status == status::kOk)
            server = dynamic_cast<pg::PgStore*>(store_);
    }
    // The body runs before the members are destroyed, so the store goes back while the mutex is
    // still held. A failed acquire has nothing to release.
    ~ServerStore() {
        if (status == status::kOk)
            engine_.Storage().Release(store_);
    }
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    int16_t status = status::kOk;
    pg::PgStore* server = nullptr;

private:
    // Declaration order matters: members are initialized in this order, and `lock_` needs
    // `engine_`.
    Engine& engine_;
    std::lock_guard<std::mutex> lock_;
    Store* store_ = nullptr;
};

// The text serves both as a table name inside statements and as the value to_regclass parses, so
// the quoting must suit both.
std::string Verifiers() { return pg::Quote(pg::kSetupSchema) + ".verifiers"; }
std::string Logins() { return pg::Quote(pg::kSetupSchema) + ".logins"; }

// Takes five consecutive placeholders in this order: $2 to $6 in WriteVerifier, $5 to $9 in
// ChangeOwnPassword. A change of order here must be made in both statements.
void BindVerifier(pg::Params& params, const PasswordVerifier& verifier) {
    params.Bytes(verifier.salt.salt.data(), verifier.salt.salt.size());
    params.Int(verifier.salt.ops);
    params.Int(verifier.salt.memoryKiB);
    params.Bytes(verifier.digest.data(), verifier.digest.size());
    params.Bytes(verifier.recordHash.data(), verifier.recordHash.size());
}

// Calls one of the owner's own-record functions: `call` names it with its
// arguments from $2 on, `bind` adds their values from the user's id on.
template <typename Bind>
int16_t RunOwnChange(const std::string& usersFile, const std::string& call, Bind bind, OwnRecordChange& outcome) {
    // Set before the first return, so a failed call leaves NoVerifier here too; the outcome means
    // something only when the status is kOk.
    outcome = OwnRecordChange::NoVerifier;
    ServerStore held(usersFile);
    if (held.status != status::kOk)
        return held.status;
    // The embedded store has no such function to call, so this is an error, where most other calls
    // here return kOk and do nothing.
    if (held.server == nullptr)
        return status::kInvalidOperation;
    pg::Connection& link = held.server->Link();
    pg::Params params;
    // $1 is the lock's key and $2 the schema, so the first value `bind` adds is $3.
    params.Int(held.server->WriteKey());
    params.Text(held.server->Schema());
    bind(params);
    int16_t result = status::kOk;
    // The function writes the users record past this process's handles:
    // what they read of it before is gone.
    link.BeforeWrite();
    link.Forget(pg::Quote(held.server->Schema()) + "." + pg::Quote("USERSNAM.DAT"));
    // The folder's write lock first, as every write statement takes it.
    const pg::Result answer = link.Run("SELECT " + pg::Quote(pg::kSetupSchema) + "." + call +
                                           "::int8 FROM (SELECT pg_advisory_xact_lock($1::int8)) AS l",
                                       params, result);
    if (result != status::kOk)
        return result;
    switch (answer.Int(0, 0)) {
    case 0:
        outcome = OwnRecordChange::Changed;
        break;
    case 1:
        outcome = OwnRecordChange::WrongPassword;
        break;
    // Takes in 2, no verifier or one that no longer fits the record, and 3, a value of the wrong
    // length or a folder without the users table.
    default:
        outcome = OwnRecordChange::NoVerifier;
    }
    return status::kOk;
}

// Whether the server of the users file's folder holds the setup's table.
int16_t HoldsSetupTable(const std::string& usersFile, const std::string& table, bool& holds) {
    holds = false;
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Params params;
    params.Text(table);
    int16_t result = status::kOk;
    // to_regclass gives NULL for a missing table instead of raising an error, so an older setup
    // answers false with kOk. The cast goes through int4 because PostgreSQL has no direct cast
    // from boolean to int8.
    const pg::Result found =
        held.server->Link().Run("SELECT (to_regclass($1::text) IS NOT NULL)::int4::int8", params, result);
    holds = result == status::kOk && found.Rows() == 1 && found.Int(0, 0) == 1;
    return result;
}

} // namespace

int16_t KeepsPasswordVerifiers(const std::string& usersFile, bool& keeps) {
    return HoldsSetupTable(usersFile, Verifiers(), keeps);
}

int16_t ReadVerifierSalt(const std::string& usersFile, int32_t id, VerifierSalt& salt) {
    ServerStore held(usersFile);
    if (held.status != status::kOk)
        return held.status;
    // The embedded store looks like a user without a verifier, so callers have one case to handle.
    if (held.server == nullptr)
        return status::kKeyNotFound;
    pg::Params params;
    params.Int(id);
    int16_t result = status::kOk;
    // The columns are named one by one because the workstation role is granted only uid, salt, ops
    // and memory; SELECT * would be refused.
    const pg::Result row = held.server->Link().Run(
        "SELECT salt, ops::int8, memory::int8 FROM " + Verifiers() + " WHERE uid = $1::int8", params, result);
    if (result != status::kOk)
        return result;
    // The length check keeps the copy below within the bytes received: it reads exactly 16. `salt`
    // stays untouched on every failure.
    if (row.Rows() == 0 || row.Length(0, 0) != kVerifierSaltLength)
        return status::kKeyNotFound;
    std::memcpy(salt.salt.data(), row.Bytes(0, 0), salt.salt.size());
    salt.ops = uint32_t(row.Int(0, 1));
    salt.memoryKiB = uint32_t(row.Int(0, 2));
    return status::kOk;
}

int16_t WriteVerifier(const std::string& usersFile, int32_t id, const PasswordVerifier& verifier) {
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Params params;
    params.Int(id);
    BindVerifier(params, verifier);
    int16_t result = status::kOk;
    // uid is the primary key, so a second verifier for a user replaces the whole first one, salt,
    // cost, digest and hash together.
    held.server->Link().Run("INSERT INTO " + Verifiers() +
                                " (uid, salt, ops, memory, digest, hash) VALUES ($1::int8, $2::bytea, $3::int8,"
                                " $4::int8, $5::bytea, $6::bytea) ON CONFLICT (uid) DO UPDATE SET salt = excluded.salt,"
                                " ops = excluded.ops, memory = excluded.memory, digest = excluded.digest,"
                                " hash = excluded.hash",
                            params, result);
    return result;
}

int16_t ChangeOwnPassword(const std::string& usersFile, int32_t id,
                          const std::array<uint8_t, kVerifierKeyLength>& proof, const PasswordVerifier& next,
                          OwnRecordChange& outcome) {
    // The id becomes $3, the proof $4 and the new verifier $5 to $9. The hash in $9 is used twice
    // by the server function, written into the users record and kept with the verifier, which is
    // what binds the two.
    const auto bind = [&](pg::Params& params) {
        params.Int(id);
        params.Bytes(proof.data(), proof.size());
        BindVerifier(params, next);
    };
    return RunOwnChange(usersFile, "change_own_password($2::text, $3::int8, $4::bytea, $5::bytea, $6::int8, $7::int8,"
                                   " $8::bytea, $9::bytea)",
                        bind, outcome);
}

int16_t SetOwnOutOfOffice(const std::string& usersFile, int32_t id,
                          const std::array<uint8_t, kVerifierKeyLength>& proof,
                          const std::array<uint8_t, kOutOfOfficeLength>& until, OwnRecordChange& outcome) {
    // No new verifier is needed: the date fills bytes 267 to 274 and the hash area starts at 275,
    // so the hash the verifier is bound to does not change.
    const auto bind = [&](pg::Params& params) {
        params.Int(id);
        params.Bytes(proof.data(), proof.size());
        params.Bytes(until.data(), until.size());
    };
    return RunOwnChange(usersFile, "set_own_out_of_office($2::text, $3::int8, $4::bytea, $5::bytea)", bind,
                        outcome);
}

namespace {

// One of the setup's functions returning an integer, on the folder's
// connection: 0 done, 2 nothing of that user, 3 a value refused.
int16_t CallSetup(pg::PgStore& server, const std::string& call, const pg::Params& params, int64_t& answer) {
    // Takes no lock itself; the caller's ServerStore must live through the call. Placeholders in
    // `call` start at $1, as nothing is bound ahead of them.
    int16_t result = status::kOk;
    server.Link().BeforeWrite();
    const pg::Result row = server.Link().Run("SELECT " + pg::Quote(pg::kSetupSchema) + "." + call + "::int8", params,
                                             result);
    // -1 is none of the functions' answers, so a failed call cannot pass for 0, done.
    answer = result == status::kOk && row.Rows() == 1 ? row.Int(0, 0) : -1;
    return result;
}

} // namespace

namespace {

// Whether the session is still the setting's workstation role on an
// installation whose users log in with roles of their own: not switched to
// a login role, not the owner's (or a member's) own.
bool StillTheWorkstations(pg::Connection& link, int16_t& result) {
    // A false answer has two meanings, told apart by `result`: kOk when the session is another
    // role's or the setup is older, an error when the query failed.
    result = status::kOk;
    if (!link.LoginUser().empty())
        return false;
    pg::Params none;
    const pg::Result row = link.Run(
        "SELECT pg_has_role(session_user, n.nspowner, 'MEMBER')::int4::int8, (to_regclass('" +
            pg::Quote(pg::kSetupSchema) + ".logins') IS NOT NULL)::int4::int8 FROM pg_catalog.pg_namespace AS n"
            " WHERE n.nspname = '" + std::string(pg::kSetupSchema) + "'",
        none, result);
    // The workstation role gives 0 and 1, so true; the owner gives 1 and 1, so false; a setup
    // without the logins table gives 0 in the second column. Without the setup's schema there is
    // no row at all, which is false as well.
    return result == status::kOk && row.Rows() == 1 && row.Int(0, 0) == 0 && row.Int(0, 1) == 1;
}

} // namespace

bool AwaitsUserLogin(const std::string& file) {
    ServerStore held(file);
    if (held.status != status::kOk || held.server == nullptr)
        return false;
    // The query's error is dropped: a server that cannot answer counts as not awaiting a login.
    int16_t result = status::kOk;
    return StillTheWorkstations(held.server->Link(), result);
}

int16_t KeepsUserLogins(const std::string& usersFile, bool& keeps) {
    return HoldsSetupTable(usersFile, Logins(), keeps);
}

int16_t LogInAsUser(const std::string& usersFile, int32_t id, const std::string* password, ServerLogin& outcome,
                    std::string& error) {
    outcome = ServerLogin::Unchanged;
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Connection& link = held.server->Link();
    pg::Params none;
    // The check below fills this: kOk with a false answer returns as Unchanged, an error is passed
    // on. A session already switched to a login role skips the check and can switch again to
    // another user.
    int16_t result = status::kOk;
    // The setting's own role decides once: the owner's (or a member's)
    // session stays what it is.
    if (link.LoginUser().empty() && !StillTheWorkstations(link, result))
        return result;
    pg::Params params;
    params.Int(id);
    const pg::Result role = link.Run("SELECT role::text FROM " + Logins() + " WHERE uid = $1::int8", params, result);
    if (result != status::kOk)
        return result;
    // Both cases leave the session on the role it had, and are an outcome, not an error.
    if (role.Rows() == 0 || password == nullptr) {
        outcome = ServerLogin::NoLogin;
        return status::kOk;
    }
    result = link.UseLogin(role.Text(0, 0), *password);
    // This one status is taken as the server refusing the role and becomes an outcome with its
    // message; other failures go back as the status.
    if (result == status::kRecordManagerInactive) {
        outcome = ServerLogin::Refused;
        error = link.ErrorText();
        return status::kOk;
    }
    if (result != status::kOk)
        return result;
    // Set before the owner step, so a failure there returns an error with the outcome already
    // Switched.
    outcome = ServerLogin::Switched;
    // The supervisor's role is the owner's member: what its session makes
    // is the owner's.
    const pg::Result owner = link.Run("SELECT n.nspowner::regrole::text FROM pg_catalog.pg_namespace AS n WHERE"
                                      " n.nspname = '" + std::string(pg::kSetupSchema) +
                                          "' AND pg_has_role(session_user, n.nspowner, 'MEMBER')",
                                      none, result);
    // set_login makes only user 0's role a member of the owner. For an ordinary user the query
    // gives no row and the session keeps acting as the user's own role.
    if (result == status::kOk && owner.Rows() == 1)
        result = link.ActAs(owner.Text(0, 0));
    return result;
}

int16_t SetUserLogin(const std::string& usersFile, int32_t id, const std::string* password) {
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Connection& link = held.server->Link();
    pg::Params params;
    params.Int(id);
    if (password != nullptr) {
        // The verifier is computed on this side so that the password itself is not sent; an empty
        // result means it could not be made.
        const std::string verifier = link.PasswordVerifier(*password);
        if (verifier.empty())
            return status::kIoError;
        params.Text(verifier);
    } else {
        // set_login closes the login on a NULL verifier, whereas an empty text would fail its
        // pattern and answer 3.
        params.Bytes(nullptr, 0);
    }
    int64_t answer = 0;
    const int16_t result = CallSetup(*held.server, "set_login($1::int8, $2::text)", params, answer);
    if (result != status::kOk)
        return result;
    return answer == 0 ? status::kOk : status::kInvalidOperation;
}

int16_t SetOwnLogin(const std::string& usersFile, const std::string& password, bool& changed) {
    changed = false;
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Connection& link = held.server->Link();
    // Without a login role there is no role password to change; that is success with `changed`
    // false.
    if (link.LoginUser().empty())
        return status::kOk;
    const std::string verifier = link.PasswordVerifier(password);
    if (verifier.empty())
        return status::kIoError;
    pg::Params params;
    params.Text(verifier);
    int64_t answer = 0;
    const int16_t result = CallSetup(*held.server, "set_own_login($1::text)", params, answer);
    if (result != status::kOk)
        return result;
    // Answers 2, no login role of this session, and 3, a verifier refused, leave `changed` false
    // while the status stays kOk, so callers must look at both.
    changed = answer == 0;
    // A reconnection logs in with the new password.
    if (changed)
        link.KeepLoginPassword(password);
    return status::kOk;
}

int16_t ListUserLogins(const std::string& usersFile, std::vector<int32_t>& ids) {
    ids.clear();
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Params none;
    int16_t result = status::kOk;
    const pg::Result rows = held.server->Link().Run("SELECT uid FROM " + Logins() + " ORDER BY uid", none, result);
    // The status is tested in the loop condition, so a failed query leaves the list empty.
    for (int row = 0; result == status::kOk && row < rows.Rows(); ++row)
        ids.push_back(int32_t(rows.Int(row, 0)));
    return result;
}

int16_t ListServerFolders(const std::string& usersFile, std::vector<std::string>& folders) {
    folders.clear();
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Params none;
    int16_t result = status::kOk;
    // A folder's schema holds its file definitions.
    const pg::Result rows = held.server->Link().Run(
        "SELECT n.nspname::text FROM pg_catalog.pg_class AS c JOIN pg_catalog.pg_namespace AS n ON n.oid ="
        " c.relnamespace WHERE c.relname = '#defs' AND c.relkind = 'r' ORDER BY 1",
        none, result);
    for (int row = 0; result == status::kOk && row < rows.Rows(); ++row)
        folders.push_back(rows.Text(row, 0));
    return result;
}

int16_t GrantUserFolders(const std::string& usersFile, int32_t id, const std::vector<std::string>& folders) {
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    // Folder names hold no control character (pg::SchemaOfFolder).
    std::string joined;
    // The folders "a" and "b" become "a\nb", which the server splits again. An empty list gives an
    // empty text, turned into NULL; it unnests to no rows, so every folder granted before is
    // revoked.
    for (const std::string& folder : folders)
        joined += (joined.empty() ? "" : "\n") + folder;
    pg::Params params;
    params.Int(id);
    params.Text(joined);
    int64_t answer = 0;
    const int16_t result = CallSetup(
        *held.server, "grant_folders($1::int8, string_to_array(nullif($2::text, ''), E'\\n'))", params, answer);
    if (result != status::kOk)
        return result;
    // 2 means the user has no row in the logins table, so SetUserLogin must come first. A named
    // folder the server does not hold is skipped and still answers 0.
    return answer == 0 ? status::kOk : status::kKeyNotFound;
}

} // namespace engine
