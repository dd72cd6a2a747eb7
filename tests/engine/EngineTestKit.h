// Shared helpers of the engine tests: a throw-away folder and a record file
// driven through BTRCALL exactly as the record-file layer drives it.
#pragma once

#include "engine/FileSpec.h"
#include "engine/InstallationBackend.h"
#include "engine/PgRoles.h"
#include "engine/btrcall.h"
#include "tests/kit/ThrowAwayServer.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace enginetest {

// Whether this run keeps its record folders on the test program's own
// PostgreSQL server (UGYV_TEST_BACKEND=server) instead of SQLite files.
inline bool OnServer() { return testkit::ThrowAwayServer::Wanted(); }

// For tests of what only one backend has (the SQLite files themselves).
#define SKIP_ON_SERVER(why)                                                                                     \
    if (enginetest::OnServer())                                                                                 \
    GTEST_SKIP() << "SQLite store only: " << why

inline std::string MakeTempFolder() {
    const std::filesystem::path base =
        OnServer() ? std::filesystem::path(testkit::ThrowAwayServer::Shared().Root())
                   : std::filesystem::temp_directory_path();
    std::string pattern = (base / "engine-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp");
    return pattern;
}

// Runs one statement on a folder's store from outside the engine, as damage
// behind its back would. Blobs are written x'..'; on the server they are
// bytea values and the folder's schema (its name below the root) is used.
inline void DamageStore(const std::string& folder, const std::string& sql) {
    if (OnServer()) {
        const std::string schema = std::filesystem::path(folder).filename().string();
        const std::string statement = "SET search_path TO \"" + schema + "\"; " +
                                      std::regex_replace(sql, std::regex("x'([0-9a-f]*)'"), "'\\x$1'::bytea");
        PGconn* db = PQconnectdb(testkit::ThrowAwayServer::Shared().SocketConnection().c_str());
        PGresult* result = PQexec(db, statement.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db) << statement;
        PQclear(result);
        PQfinish(db);
        return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/records.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// How many indexes the store keeps on a record file's table, read from
// outside the engine: a key the store lacks still reads, only slowly.
inline int StoredIndexCount(const std::string& folder, const std::string& table) {
    if (OnServer()) {
        const std::string schema = std::filesystem::path(folder).filename().string();
        PGconn* db = PQconnectdb(testkit::ThrowAwayServer::Shared().SocketConnection().c_str());
        const char* values[] = {schema.c_str(), table.c_str()};
        PGresult* result = PQexecParams(db, "SELECT count(*) FROM pg_indexes WHERE schemaname = $1 AND tablename = $2",
                                        2, nullptr, values, nullptr, nullptr, 0);
        const int count = PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(result, 0, 0)) : -1;
        PQclear(result);
        PQfinish(db);
        return count;
    }
    sqlite3* db = nullptr;
    int count = -1;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_open((folder + "/records.db").c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1", -1, &q,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(q, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW)
            count = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return count;
}

// On the server, the roots of one installation set up with its two roles
// (once for the program): the owner's and the workstation's, whose folders
// of one name are one schema reached as each role.
struct RoleRoots {
    std::string owner;
    std::string workstation;
    std::string ownerRole;
    std::string workstationRole;
    std::string database;
};
inline const RoleRoots& ServerRoleRoots() {
    static const RoleRoots roots = [] {
        testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
        const std::string id = std::to_string(getpid());
        const engine::pg::InstallationRoles roles{"records_" + id, "records_owner_" + id, "records_ws_" + id};
        std::vector<std::string> said;
        std::string error;
        if (!engine::pg::SetUpInstallationRoles(server.SocketConnection(), roles, said, error))
            throw std::runtime_error("the roles of the record suites: " + error);
        RoleRoots made;
        made.ownerRole = roles.owner;
        made.workstationRole = roles.workstation;
        made.database = roles.database;
        for (const std::string& role : {roles.owner, roles.workstation}) {
            const std::string root = server.Root() + "/" + role;
            std::filesystem::create_directories(root);
            std::ofstream(root + "/" + engine::kServerSettingFile)
                << server.SocketConnection() << " dbname=" << roles.database << " user=" << role << "\n";
            engine::NameInstallationRoot(root);
            (role == roles.owner ? made.owner : made.workstation) = root;
        }
        return made;
    }();
    return roots;
}

// The owner's spelling of a path below the workstation's root; any other
// path as it is.
inline std::string OwnersPath(const std::string& path) {
    if (!OnServer())
        return path;
    const RoleRoots& roots = ServerRoleRoots();
    if (path.compare(0, roots.workstation.size() + 1, roots.workstation + "/") != 0)
        return path;
    return roots.owner + path.substr(roots.workstation.size());
}

// A throw-away folder. On the server an administrator's is reached as the
// cluster's administrator; a workstation's holds what a workstation does:
// its files are made by the owner role (Create), and everything else on
// them runs as the workstation role.
struct TempFolder {
    enum Role { Administrator, Workstation };
    std::string path;
    explicit TempFolder(Role role = Administrator) : path(MakeFolder(role)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::remove_all(OwnersPath(path), ignored);
    }

private:
    static std::string MakeFolder(Role role) {
        if (role == Administrator || !OnServer())
            return MakeTempFolder();
        std::string pattern = ServerRoleRoots().workstation + "/engine-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        std::filesystem::create_directories(OwnersPath(pattern));
        return pattern;
    }
};

// The workstation role of the record suites reaches the records of a
// workstation's folder, as a user the rights allow it does through their
// login role: what the owner has made there and makes later.
inline void GrantWorkstationFolder(const std::string& path) {
    const RoleRoots& roots = ServerRoleRoots();
    const std::string schema = std::filesystem::path(path).parent_path().lexically_relative(roots.workstation).string();
    const std::string ws = "\"" + roots.workstationRole + "\"";
    const std::string sql = "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA \"" + schema + "\" TO " + ws +
                            "; GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA \"" + schema + "\" TO " + ws +
                            "; ALTER DEFAULT PRIVILEGES FOR ROLE \"" + roots.ownerRole + "\" IN SCHEMA \"" + schema +
                            "\" GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + ws +
                            "; ALTER DEFAULT PRIVILEGES FOR ROLE \"" + roots.ownerRole + "\" IN SCHEMA \"" + schema +
                            "\" GRANT USAGE, SELECT ON SEQUENCES TO " + ws;
    PGconn* db =
        PQconnectdb((testkit::ThrowAwayServer::Shared().SocketConnection() + " dbname=" + roots.database).c_str());
    PGresult* result = PQexec(db, sql.c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db) << sql;
    PQclear(result);
    PQfinish(db);
}

// A file is made by the owner role where the roles are the server's.
inline int16_t Create(const std::string& path, const engine::FileSpec& spec, int8_t mode = 0) {
    std::vector<uint8_t> bytes = engine::EncodeFileSpec(spec);
    uint32_t length = uint32_t(bytes.size());
    std::vector<char> key(255, 0);
    const std::string made = OwnersPath(path);
    std::memcpy(key.data(), made.c_str(), made.size());
    uint8_t block[128] = {};
    const int16_t created = BTRCALL(engine::op::kCreate, block, bytes.data(), &length, key.data(), 255, mode);
    if (created == 0 && made != path)
        GrantWorkstationFolder(path);
    return created;
}

inline int16_t Transaction(uint16_t op) {
    uint8_t block[128] = {};
    uint32_t length = 0;
    return BTRCALL(op, block, nullptr, &length, nullptr, 0, 0);
}

// One open record file: its position block, a 255-byte key buffer, and the
// data length of the last call.
class File {
public:
    uint8_t block[128] = {};
    uint8_t key[255] = {};
    uint32_t dataLen = 0;

    int16_t Open(const std::string& path, int8_t mode = 0, const std::string& owner = {}) {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, path.c_str(), path.size());
        char ownerBuffer[128] = {};
        std::memcpy(ownerBuffer, owner.c_str(), owner.size());
        dataLen = uint32_t(owner.size());
        return BTRCALL(engine::op::kOpen, block, ownerBuffer, &dataLen, key, 255, mode);
    }
    int16_t Close() { return Op(engine::op::kClose, nullptr, 0, 0); }

    int16_t Op(uint16_t op, void* data, uint32_t length, int8_t keyNum) {
        dataLen = length;
        return BTRCALL(op, block, data, &dataLen, key, 255, keyNum);
    }
    int16_t Op(uint16_t op, std::vector<uint8_t>& data, int8_t keyNum) {
        return Op(op, data.data(), uint32_t(data.size()), keyNum);
    }
    template <typename T>
    int16_t Get(uint16_t op, T& record, int8_t keyNum) { return Op(op, &record, sizeof record, keyNum); }
    template <typename T>
    int16_t Insert(T& record, int8_t keyNum = 0) { return Op(engine::op::kInsert, &record, sizeof record, keyNum); }
    template <typename T>
    int16_t Update(T& record, int8_t keyNum = 0) { return Op(engine::op::kUpdate, &record, sizeof record, keyNum); }
    int16_t Delete() { return Op(engine::op::kDelete, nullptr, 0, 0); }
    template <typename V>
    void SetKey(const V& value) {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, &value, sizeof value);
    }
    int32_t Position() {
        int32_t pos = 0;
        Op(engine::op::kGetPosition, &pos, 4, 0);
        return pos;
    }
    ~File() {
        if (block[0] != 0)
            Close();
    }
};

inline engine::SegmentSpec Seg(uint16_t position, uint16_t length, char type, bool descending = false) {
    return engine::SegmentSpec{position, length, type, descending};
}

inline engine::KeySpec Key(uint16_t flags, std::vector<engine::SegmentSpec> segments) {
    engine::KeySpec key;
    key.flags = flags;
    key.segments = std::move(segments);
    return key;
}

} // namespace enginetest
