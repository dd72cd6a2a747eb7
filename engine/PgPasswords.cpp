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
    explicit ServerStore(const std::string& usersFile)
        : engine_(Engine::Instance()), lock_(engine_.Mutex()) {
        std::string name;
        status = engine_.AcquireStore(usersFile, false, store_, name);
        if (status == status::kOk)
            server = dynamic_cast<pg::PgStore*>(store_);
    }
    ~ServerStore() {
        if (status == status::kOk)
            engine_.Storage().Release(store_);
    }
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    int16_t status = status::kOk;
    pg::PgStore* server = nullptr;

private:
    Engine& engine_;
    std::lock_guard<std::mutex> lock_;
    Store* store_ = nullptr;
};

std::string Verifiers() { return pg::Quote(pg::kSetupSchema) + ".verifiers"; }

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
    outcome = OwnRecordChange::NoVerifier;
    ServerStore held(usersFile);
    if (held.status != status::kOk)
        return held.status;
    if (held.server == nullptr)
        return status::kInvalidOperation;
    pg::Connection& link = held.server->Link();
    pg::Params params;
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
    default:
        outcome = OwnRecordChange::NoVerifier;
    }
    return status::kOk;
}

} // namespace

int16_t KeepsPasswordVerifiers(const std::string& usersFile, bool& keeps) {
    keeps = false;
    ServerStore held(usersFile);
    if (held.status != status::kOk || held.server == nullptr)
        return held.status;
    pg::Params params;
    params.Text(Verifiers());
    int16_t result = status::kOk;
    const pg::Result found =
        held.server->Link().Run("SELECT (to_regclass($1::text) IS NOT NULL)::int4::int8", params, result);
    keeps = result == status::kOk && found.Rows() == 1 && found.Int(0, 0) == 1;
    return result;
}

int16_t ReadVerifierSalt(const std::string& usersFile, int32_t id, VerifierSalt& salt) {
    ServerStore held(usersFile);
    if (held.status != status::kOk)
        return held.status;
    if (held.server == nullptr)
        return status::kKeyNotFound;
    pg::Params params;
    params.Int(id);
    int16_t result = status::kOk;
    const pg::Result row = held.server->Link().Run(
        "SELECT salt, ops::int8, memory::int8 FROM " + Verifiers() + " WHERE uid = $1::int8", params, result);
    if (result != status::kOk)
        return result;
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
    const auto bind = [&](pg::Params& params) {
        params.Int(id);
        params.Bytes(proof.data(), proof.size());
        params.Bytes(until.data(), until.size());
    };
    return RunOwnChange(usersFile, "set_own_out_of_office($2::text, $3::int8, $4::bytea, $5::bytea)", bind,
                        outcome);
}

} // namespace engine
