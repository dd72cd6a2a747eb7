#include "engine/PgRoles.h"

#include "engine/PgBackend.h"

#include <libpq-fe.h>

#include <algorithm>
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
        "REVOKE EXECUTE ON FUNCTION " + Quote(kSetupSchema) + ".protect(regclass) FROM PUBLIC;"
        "RESET ROLE";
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
