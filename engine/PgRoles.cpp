#include "engine/PgRoles.h"

#include "engine/PgBackend.h"
#include "engine/PgPasswords.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace engine::pg {
namespace {

using Connected = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// The server's message, without its closing line break.
std::string ErrorOf(PGconn* db) {
    std::string error = PQerrorMessage(db);
    while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
        error.pop_back();
    return error;
}

bool Run(PGconn* db, const std::string& sql, std::string& error) {
    Result result(PQexec(db, sql.c_str()));
    const ExecStatusType state = PQresultStatus(result.get());
    if (state == PGRES_COMMAND_OK || state == PGRES_TUPLES_OK)
        return true;
    error = ErrorOf(db);
    return false;
}

// A byte string literal of the server.
std::string Bytes(const uint8_t* data, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string literal = "'\\x";
    for (size_t i = 0; i < length; ++i) {
        literal += digits[data[i] >> 4];
        literal += digits[data[i] & 15];
    }
    return literal + "'::bytea";
}

// The verifiers (engine/PgPasswords.h) and the functions through which a
// user changes their own record: the password, and the out-of-office date.
// The workstation role reads a verifier's salt and cost, never its digest,
// and writes it only through the password function. Each function, run as
// the owner with its own search path, writes only the record the verifier
// belongs to: the record of that id in the users file of the folder named,
// holding the very hash the verifier was made with (a random salt each), so
// that no other record of any folder can be reached through it. Its caller
// holds the folder's write lock, as every write of the engine does.
std::string OwnRecordSql(const std::string& workstation) {
    const std::string schema = Quote(kSetupSchema);
    const std::string verifiers = schema + ".verifiers";
    const std::string password =
        schema + ".change_own_password(text, bigint, bytea, bytea, bigint, bigint, bytea, bytea)";
    const std::string away = schema + ".set_own_out_of_office(text, bigint, bytea, bytea)";
    std::array<uint8_t, kPasswordFieldLength> mark{};
    std::copy(kStoredPasswordMark.begin(), kStoredPasswordMark.end(), mark.begin());
    const std::string field = std::to_string(kPasswordFieldOffset + 1);
    const std::string hash = std::to_string(kPasswordHashOffset + 1);
    const std::string hashLength = std::to_string(kPasswordHashLength);
    // The record of the id, a user's, holding the mark ($1) and the hash
    // of the verifier ($4); $2 is the new value, $3 the id's bytes.
    const std::string belongs =
        "length(r.rec) >= " + std::to_string(kPasswordHashOffset + kPasswordHashLength) +
        " AND substring(r.rec FROM 1 FOR 4) = $3 AND get_byte(r.rec, " + std::to_string(kUserKindOffset) +
        ") = 0 AND substring(r.rec FROM " + field + " FOR " + std::to_string(kPasswordFieldLength) +
        ") = $1 AND substring(r.rec FROM " + hash + " FOR " + hashLength + ") = $4";
    const std::string users = "format('%I.%I', users_folder, 'USERSNAM.DAT')";
    // The user's verifier, the record it belongs to and the proof: 2 when
    // the verifier stands for no record, 1 when the proof is not its key.
    const std::string checked =
        "  IF length(proof) <> " + std::to_string(kVerifierKeyLength) +
        "   OR to_regclass(" + users + ") IS NULL THEN RETURN 3; END IF;"
        "  id_bytes := set_byte(set_byte(set_byte(set_byte('\\x00000000'::bytea, 0, (user_id & 255)::int),"
        "   1, ((user_id >> 8) & 255)::int), 2, ((user_id >> 16) & 255)::int), 3, ((user_id >> 24) & 255)::int);"
        "  SELECT * INTO kept FROM " + verifiers + " AS v WHERE v.uid = user_id FOR UPDATE;"
        "  IF NOT FOUND THEN RETURN 2; END IF;"
        // A record whose password changed past the owner's paths, or
        // another user under the id since: the verifier is no longer its.
        "  EXECUTE format('SELECT count(*) FROM %I.%I AS r WHERE " + belongs + "', users_folder, 'USERSNAM.DAT')"
        "   INTO changed USING " + Bytes(mark.data(), mark.size()) + ", NULL::bytea, id_bytes, kept.hash;"
        "  IF changed <> 1 THEN RETURN 2; END IF;"
        "  IF sha256(proof) <> kept.digest THEN RETURN 1; END IF;";
    // Writes $2 at `at` (1-based) of the record that belongs.
    const auto write = [&](const std::string& at) {
        return "  EXECUTE format('UPDATE %I.%I AS r SET chg = r.chg + 1, rec = overlay(r.rec PLACING $2 FROM " + at +
               ") WHERE " + belongs + "', users_folder, 'USERSNAM.DAT')"
               "   USING " + Bytes(mark.data(), mark.size()) + ", %VALUE%, id_bytes, kept.hash;"
               "  GET DIAGNOSTICS changed = ROW_COUNT;"
               "  IF changed <> 1 THEN RETURN 2; END IF;";
    };
    const auto with = [](std::string text, const std::string& value) {
        text.replace(text.find("%VALUE%"), 7, value);
        return text;
    };
    const std::string declared = " DECLARE kept " + verifiers + "; id_bytes bytea; changed bigint;";
    const std::string definer =
        " RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$";
    return "CREATE TABLE " + verifiers +
           " (uid bigint PRIMARY KEY, salt bytea NOT NULL, ops bigint NOT NULL, memory bigint NOT NULL,"
           " digest bytea NOT NULL, hash bytea NOT NULL);"
           "REVOKE ALL ON " + verifiers + " FROM " + workstation + ";"
           "GRANT SELECT (uid, salt, ops, memory) ON " + verifiers + " TO " + workstation + ";"
           "CREATE FUNCTION " + schema +
           ".change_own_password(users_folder text, user_id bigint, proof bytea, new_salt bytea, new_ops bigint,"
           " new_memory bigint, new_digest bytea, new_hash bytea)" + definer + declared +
           " BEGIN"
           "  IF length(new_salt) <> " + std::to_string(kVerifierSaltLength) +
           "   OR length(new_digest) <> 32 OR length(new_hash) <> " + hashLength +
           "   OR new_ops < 1 OR new_memory < 1 THEN RETURN 3; END IF;" +
           checked + with(write(hash), "new_hash") +
           "  UPDATE " + verifiers + " SET salt = new_salt, ops = new_ops, memory = new_memory,"
           "   digest = new_digest, hash = new_hash WHERE uid = user_id;"
           "  RETURN 0;"
           " END$f$;"
           "REVOKE EXECUTE ON FUNCTION " + password + " FROM PUBLIC;"
           "GRANT EXECUTE ON FUNCTION " + password + " TO " + workstation + ";"
           // The out-of-office date: the record's 8 bytes of it, nothing else.
           "CREATE FUNCTION " + schema +
           ".set_own_out_of_office(users_folder text, user_id bigint, proof bytea, until bytea)" + definer +
           declared +
           " BEGIN"
           "  IF until IS NULL OR length(until) <> " + std::to_string(kOutOfOfficeLength) + " THEN RETURN 3; END IF;" +
           checked + with(write(std::to_string(kOutOfOfficeOffset + 1)), "until") +
           "  RETURN 0;"
           " END$f$;"
           "REVOKE EXECUTE ON FUNCTION " + away + " FROM PUBLIC;"
           "GRANT EXECUTE ON FUNCTION " + away + " TO " + workstation + ";";
}

} // namespace

bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 63 || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool OwnerOnlyTable(const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (const char* kept : {"#DEFS", "USERSNAM.DAT", "USERSSTR.DAT", "USERSPER.DAT", "WINPAR.DAT", "MENUW.DAT"})
        if (upper == kept)
            return true;
    return false;
}

bool SetUpInstallationRoles(const std::string& adminConninfo, const InstallationRoles& roles,
                            std::vector<std::string>& said, std::string& error) {
    for (const std::string* name : {&roles.database, &roles.owner, &roles.workstation}) {
        if (!PlainName(*name)) {
            error = "Nem egyszerű név (a-z, 0-9, _): " + *name;
            return false;
        }
    }
    if (roles.owner == roles.workstation) {
        error = "A tulajdonos és a munkaállomás szerepköre nem lehet azonos";
        return false;
    }
    const std::string owner = Quote(roles.owner);
    const std::string workstation = Quote(roles.workstation);
    const std::string database = Quote(roles.database);

    Connected admin(PQconnectdb(adminConninfo.c_str()), &PQfinish);
    if (PQstatus(admin.get()) != CONNECTION_OK) {
        error = ErrorOf(admin.get());
        return false;
    }
    // A setup that fails halfway takes back what it made, so that it can
    // be run again once the cause is mended.
    std::vector<std::string> undo;
    auto fail = [&]() {
        for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
            std::string ignored;
            Run(admin.get(), *step, ignored);
        }
        said.clear();
        return false;
    };
    if (!Run(admin.get(), "CREATE ROLE " + owner + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE", error))
        return fail();
    undo.push_back("DROP ROLE " + owner);
    said.push_back("Tulajdonos szerepkör létrehozva: " + roles.owner);
    if (!Run(admin.get(), "CREATE ROLE " + workstation + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE", error))
        return fail();
    undo.push_back("DROP ROLE " + workstation);
    said.push_back("Munkaállomás szerepkör létrehozva: " + roles.workstation);
    if (!Run(admin.get(), "CREATE DATABASE " + database + " OWNER " + owner, error))
        return fail();
    undo.push_back("DROP DATABASE " + database + " WITH (FORCE)");
    if (!Run(admin.get(), "REVOKE ALL ON DATABASE " + database + " FROM PUBLIC; GRANT CONNECT ON DATABASE " +
                              database + " TO " + workstation,
             error))
        return fail();
    said.push_back("Adatbázis létrehozva: " + roles.database + " (tulajdonosa " + roles.owner +
                   ", csatlakozhat: " + roles.workstation + ")");

    // The later dbname is taken as a plain name, after the setting's own.
    const char* keywords[] = {"dbname", "dbname", nullptr};
    const char* values[] = {adminConninfo.c_str(), roles.database.c_str(), nullptr};
    Connected db(PQconnectdbParams(keywords, values, 1), &PQfinish);
    if (PQstatus(db.get()) != CONNECTION_OK) {
        error = ErrorOf(db.get());
        return fail();
    }
    // What the owner makes from now on is the workstation role's to use,
    // never to change: schemas to look into, tables to read and write,
    // sequences to number rows with.
    const std::string sql =
        "REVOKE ALL ON SCHEMA public FROM PUBLIC;"
        "SET ROLE " + owner + ";"
        "ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO " + workstation + ";"
        "ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + workstation + ";"
        "ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT ON SEQUENCES TO " + workstation + ";"
        "CREATE SCHEMA " + Quote(kSetupSchema) + ";"
        // The owner's engine calls this on each table of OwnerOnlyTable.
        "CREATE FUNCTION " + Quote(kSetupSchema) + ".protect(t regclass) RETURNS void LANGUAGE plpgsql AS"
        " $f$BEGIN EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %s FROM %I', t, '" +
        roles.workstation + "'); END$f$;"
        "REVOKE EXECUTE ON FUNCTION " + Quote(kSetupSchema) + ".protect(regclass) FROM PUBLIC;" +
        OwnRecordSql(workstation) + "RESET ROLE";
    if (!Run(db.get(), sql, error)) {
        db.reset();
        return fail();
    }
    said.push_back("Mappát és állományt csak a tulajdonos hoz létre, módosít és töröl; a munkaállomás "
                   "szerepkör rekordokat olvas és ír, a felhasználók, jogok és menük állományait csak olvassa");
    said.push_back("Jelszót egyik szerepkör sem kapott: adjon nekik (ALTER ROLE ... PASSWORD), vagy a szerver "
                   "azonosítsa őket másként");
    return true;
}

} // namespace engine::pg
