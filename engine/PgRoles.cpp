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

// Upper case, as the engine compares file names.
constexpr std::array<const char*, 6> kOwnerOnlyTables = {"#DEFS", "USERSNAM.DAT", "USERSSTR.DAT",
                                                          "USERSPER.DAT", "WINPAR.DAT", "MENUW.DAT"};
// The login window: the file definitions (which folders are companies), the
// users, groups and rights, the menu, and the running programs' records.
constexpr std::array<const char*, 5> kLoginReadTables = {"#DEFS", "USERSNAM.DAT", "USERSSTR.DAT", "USERSPER.DAT",
                                                          "MENUW.DAT"};
constexpr std::array<const char*, 1> kLoginWriteTables = {"USERS.DAT"};

template <size_t N>
bool Holds(const std::array<const char*, N>& names, const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return std::any_of(names.begin(), names.end(), [&](const char* kept) { return upper == kept; });
}

// The names as an array of the server (fixed texts, no quotes in them).
template <size_t N>
std::string TextArray(const std::array<const char*, N>& names) {
    std::string array = "ARRAY[";
    for (size_t i = 0; i < N; ++i)
        array += std::string(i == 0 ? "'" : ", '") + names[i] + "'";
    return array + "]::text[]";
}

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


// A SCRAM verifier as libpq makes it: the only password a login role is
// given, so that no password reaches the server, nor its log, in the clear.
constexpr const char* kVerifierPattern =
    "'^SCRAM-SHA-256\\$[0-9]{1,7}:[A-Za-z0-9+/]+={0,2}\\$[A-Za-z0-9+/]+={0,2}:[A-Za-z0-9+/]+={0,2}$'";

// The owner's part of the logins: the table of the users' login roles, the
// grants of a table as the owner makes it, and the grants of a user's
// folders. The owner runs them (the supervisor's login role acts as the
// owner); nobody else may.
std::string OwnerLoginsSql(const std::string& workstation, const std::string& loginsRole) {
    const std::string schema = Quote(kSetupSchema);
    const std::string logins = schema + ".logins";
    const std::string ws = "'" + workstation + "'";
    const std::string revokeWrites = "'REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %s FROM %I'";
    const std::string invoker = " LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$";
    return "CREATE TABLE " + logins +
           " (uid bigint PRIMARY KEY, role name NOT NULL UNIQUE, folders text[] NOT NULL DEFAULT '{}');"
           "REVOKE ALL ON " + logins + " FROM " + Quote(workstation) + ";"
           "GRANT SELECT (uid, role) ON " + logins + " TO " + Quote(workstation) + ";"
           "GRANT USAGE, CREATE ON SCHEMA " + schema + " TO " + Quote(loginsRole) + ";"
           "GRANT SELECT, INSERT ON " + logins + " TO " + Quote(loginsRole) + ";"
           // The owner's engine calls this on every table it makes or renames.
           "CREATE FUNCTION " + schema + ".protect(t regclass) RETURNS void" + invoker +
           " DECLARE named text; login name;"
           " BEGIN"
           "  SELECT upper(c.relname) INTO named FROM pg_class AS c WHERE c.oid = t;"
           "  IF named = ANY (" + TextArray(kOwnerOnlyTables) + ") THEN"
           "   EXECUTE format(" + revokeWrites + ", t, " + ws + ");"
           "   FOR login IN SELECT l.role FROM " + logins + " AS l LOOP"
           "    EXECUTE format(" + revokeWrites + ", t, login);"
           "   END LOOP;"
           "  END IF;"
           "  IF named = ANY (" + TextArray(kLoginReadTables) + ") THEN"
           "   EXECUTE format('GRANT SELECT ON %s TO %I', t, " + ws + ");"
           "  END IF;"
           "  IF named = ANY (" + TextArray(kLoginWriteTables) + ") THEN"
           "   EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO %I', t, " + ws + ");"
           "   EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s TO %I', pg_get_serial_sequence(t::text, 'pos'), " +
           ws + ");"
           "  END IF;"
           " END$f$;"
           "REVOKE EXECUTE ON FUNCTION " + schema + ".protect(regclass) FROM PUBLIC;"
           // Exactly the folders named, of those the server holds: their
           // records now and those of the tables the owner makes there later;
           // the tables only the owner writes are read only.
           "CREATE FUNCTION " + schema + ".grant_folders(user_id bigint, wanted text[]) RETURNS integer" + invoker +
           " DECLARE login name; had text[]; folder text; kept text[] := '{}'; t regclass;"
           " BEGIN"
           "  SELECT l.role, l.folders INTO login, had FROM " + logins + " AS l WHERE l.uid = user_id FOR UPDATE;"
           "  IF NOT FOUND THEN RETURN 2; END IF;"
           "  FOR folder IN SELECT unnest(had) EXCEPT SELECT unnest(wanted) LOOP"
           "   IF to_regnamespace(quote_ident(folder)) IS NOT NULL THEN"
           "    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I', folder, login);"
           "    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', folder, login);"
           "    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I REVOKE ALL ON TABLES FROM %I', folder, login);"
           "    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I REVOKE ALL ON SEQUENCES FROM %I', folder, login);"
           "   END IF;"
           "  END LOOP;"
           "  FOR folder IN SELECT DISTINCT unnest(wanted) LOOP"
           "   CONTINUE WHEN to_regnamespace(quote_ident(folder)) IS NULL;"
           "   EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I', folder, login);"
           "   EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', folder, login);"
           "   EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES"
           " TO %I', folder, login);"
           "   EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT ON SEQUENCES TO %I', folder,"
           " login);"
           "   FOR t IN SELECT c.oid::regclass FROM pg_class AS c WHERE c.relnamespace = to_regnamespace(quote_ident("
           "folder)) AND c.relkind = 'r' AND upper(c.relname) = ANY (" + TextArray(kOwnerOnlyTables) + ") LOOP"
           "    EXECUTE format(" + revokeWrites + ", t, login);"
           "   END LOOP;"
           "   kept := kept || folder;"
           "  END LOOP;"
           "  UPDATE " + logins + " SET folders = kept WHERE uid = user_id;"
           "  RETURN 0;"
           " END$f$;"
           "REVOKE EXECUTE ON FUNCTION " + schema + ".grant_folders(bigint, text[]) FROM PUBLIC;";
}

// The login roles' own part, made as the role that makes them: each user's
// login role (the workstation role's member, so it reaches what the login
// window does), its password, and the supervisor's, a member of the owner
// (the program's session of it acts as the owner: SET ROLE). A
// role of the name that this table does not know is never touched.
std::string LoginRolesSql(const std::string& owner, const std::string& workstation) {
    const std::string schema = Quote(kSetupSchema);
    const std::string logins = schema + ".logins";
    const std::string definer =
        " RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$";
    return "CREATE FUNCTION " + schema + ".set_login(user_id bigint, verifier text)" + definer +
           " DECLARE login text := '" + workstation + kUserLoginInfix + "' || user_id;"
           " BEGIN"
           "  IF user_id < 0 OR user_id > 2147483647 OR verifier !~ " + kVerifierPattern + " THEN RETURN 3; END IF;"
           // No verifier closes the login (a user deleted).
           "  IF NOT EXISTS (SELECT 1 FROM " + logins + " AS l WHERE l.uid = user_id) THEN"
           "   EXECUTE format('CREATE ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS"
           " INHERIT IN ROLE %I', login, '" + workstation + "');"
           "   INSERT INTO " + logins + " (uid, role) VALUES (user_id, login);"
           "   IF user_id = 0 THEN"
           "    EXECUTE format('GRANT %I TO %I', '" + owner + "', login);"
           "   END IF;"
           "  END IF;"
           "  IF verifier IS NULL THEN"
           "   EXECUTE format('ALTER ROLE %I NOLOGIN PASSWORD NULL', login);"
           "  ELSE"
           "   EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', login, verifier);"
           "  END IF;"
           "  RETURN 0;"
           " END$f$;"
           "REVOKE EXECUTE ON FUNCTION " + schema + ".set_login(bigint, text) FROM PUBLIC;"
           "GRANT EXECUTE ON FUNCTION " + schema + ".set_login(bigint, text) TO " + Quote(owner) + ";"
           // A user's own password change gives their own login role the new
           // password: the role of the session, whichever role it acts as.
           "CREATE FUNCTION " + schema + ".set_own_login(verifier text)" + definer +
           " BEGIN"
           "  IF verifier IS NULL OR verifier !~ " + kVerifierPattern + " THEN RETURN 3; END IF;"
           "  IF NOT EXISTS (SELECT 1 FROM " + logins + " AS l WHERE l.role = session_user) THEN RETURN 2; END IF;"
           "  EXECUTE format('ALTER ROLE %I PASSWORD %L', session_user, verifier);"
           "  RETURN 0;"
           " END$f$;"
           "REVOKE EXECUTE ON FUNCTION " + schema + ".set_own_login(text) FROM PUBLIC;"
           "GRANT EXECUTE ON FUNCTION " + schema + ".set_own_login(text) TO " + Quote(workstation) + ";";
}

} // namespace

bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 63 || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool OwnerOnlyTable(const std::string& name) { return Holds(kOwnerOnlyTables, name); }

LoginWindowUse LoginWindowTable(const std::string& name) {
    if (Holds(kLoginWriteTables, name))
        return LoginWindowUse::Write;
    return Holds(kLoginReadTables, name) ? LoginWindowUse::Read : LoginWindowUse::None;
}

bool SetUpInstallationRoles(const std::string& adminConninfo, const InstallationRoles& roles,
                            std::vector<std::string>& said, std::string& error) {
    for (const std::string* name : {&roles.database, &roles.owner, &roles.workstation}) {
        if (!PlainName(*name)) {
            error = "Nem egyszerű név (a-z, 0-9, _): " + *name;
            return false;
        }
    }
    for (const std::string* name : {&roles.owner, &roles.workstation}) {
        if (name->size() > kLongestRoleName) {
            error = "Szerepkör neve legfeljebb " + std::to_string(kLongestRoleName) + " betű: " + *name;
            return false;
        }
    }
    if (roles.owner == roles.workstation) {
        error = "A tulajdonos és a munkaállomás szerepköre nem lehet azonos";
        return false;
    }
    const std::string loginsName = roles.owner + kLoginsRoleSuffix;
    const std::string loginsRole = Quote(loginsName);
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
    // It makes login roles, and so may make any role: nobody logs in as it,
    // and it acts only through the functions it owns.
    if (!Run(admin.get(), "CREATE ROLE " + loginsRole + " NOLOGIN NOSUPERUSER NOCREATEDB CREATEROLE", error))
        return fail();
    undo.push_back("DROP ROLE " + loginsRole);
    said.push_back("A felhasználók szerepköreit létrehozó szerepkör (nem jelentkezhet be): " + loginsName);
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
    // The schemas the owner makes from now on are the workstation role's
    // to look into, never to change; of their tables it gets what the login
    // window needs (protect), the users' login roles what their rights allow
    // (grant_folders).
    const std::string sql =
        "REVOKE ALL ON SCHEMA public FROM PUBLIC;"
        "SET ROLE " + owner + ";"
        "ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO " + workstation + ";"
        "CREATE SCHEMA " + Quote(kSetupSchema) + ";" +
        OwnerLoginsSql(roles.workstation, loginsName) + OwnRecordSql(workstation) +
        "RESET ROLE;"
        "SET ROLE " + loginsRole + ";" + LoginRolesSql(roles.owner, roles.workstation) +
        "RESET ROLE;"
        "REVOKE CREATE ON SCHEMA " + Quote(kSetupSchema) + " FROM " + loginsRole;
    if (!Run(db.get(), sql, error)) {
        db.reset();
        return fail();
    }
    said.push_back("Mappát és állományt csak a tulajdonos hoz létre, módosít és töröl; a munkaállomás "
                   "szerepkör csak a bejelentkezéshez szükséges állományokat éri el, a felhasználók a saját "
                   "szerepkörükön át a jogaik szerinti cégek rekordjait");
    said.push_back("Jelszót sem a tulajdonos, sem a munkaállomás szerepköre nem kapott: adjon nekik (ALTER ROLE "
                   "... PASSWORD), vagy a szerver azonosítsa őket másként; a felhasználók szerepkörének jelszava "
                   "a program jelszavukból származik");
    return true;
}

} // namespace engine::pg
