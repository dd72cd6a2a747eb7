// Which backend serves a record folder. An installation whose root folder
// holds the setting file `record-server.conf` keeps its folders on the
// PostgreSQL server the file names (a libpq connection string or
// "service=NAME"; lines starting with '#' are comments). The file holds no
// password: libpq's password file or service file does.
//
// The setting is read at the roots the process names (NameInstallationRoot:
// the program's start, the copy between two roots, the demo's making) and
// nowhere else, so a file planted in a folder above an installation sends
// no one elsewhere. A folder is served by the nearest named root at or above
// it that holds the setting; every other folder, and every standalone export
// file, lives in the embedded SQLite store.
#pragma once

#include "engine/Backend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr const char* kServerSettingFile = "record-server.conf";

// The connection string of the setting at an installation's root; false
// when the root holds none.
bool ReadServerSetting(const std::string& root, std::string& conninfo);

// Tells the process's engine that `root` is an installation root: its
// setting, if any, serves the folders at and below it. Naming a root again
// changes nothing.
void NameInstallationRoot(const std::string& root);

class InstallationBackend final : public Backend {
public:
    InstallationBackend();
    ~InstallationBackend() override;

    void NameRoot(const std::string& root);

    int16_t Acquire(const std::string& file, bool create, Store*& store) override;
    void Release(Store* store) override;
    void Close(Store* store) override;
    int16_t Begin() override;
    int16_t Commit() override;
    int16_t Rollback() override;
    bool InTransaction() const override;
    int16_t BeginVerb(bool oneSnapshot = false) override;
    int16_t EndVerb(bool keep) override;
    void HoldReads() override;
    bool ReadGaveWay() override;
    void ParkCursors() override;
    void SetBusyTimeout(int milliseconds) override;
    // On the server the installation's setting names, else in SQLite.
    int16_t PrepareSql(const std::string& root, const std::string& sql, bool forWrite,
                       std::unique_ptr<SqlStatement>& statement, std::string& error) override;
    // Whether a server keeps the folders of the installation at `root` (resolved).
    bool ServesOnServer(const std::string& root) const;
    // A verb on the backend of the installation at `root` only.
    int16_t BeginVerbAt(const std::string& root);
    int16_t EndVerbAt(const std::string& root, bool keep);

private:
    struct Member {
        std::unique_ptr<Backend> backend;
        bool used = false;
    };
    // The member that keeps `file`, made at its first use.
    Member& Route(const std::string& file);
    // The member serving the folder, made at its first use.
    Member& RouteFolder(const std::string& folder);
    // A member's first use: it joins a running transaction.
    int16_t Join(Member& member);
    // Calls fn for every member used so far, without allocating (it runs
    // twice for every read call).
    template <typename Fn>
    void ForUsed(Fn fn) {
        if (sqlite_.used)
            fn(sqlite_);
        for (auto& [root, member] : servers_)
            if (member.used)
                fn(member);
    }
    std::vector<Member*> Used();

    // The named root whose setting serves `folder` (resolved) and the
    // setting's connection string; empty for none.
    std::string ServingRoot(const std::string& folder, std::string& conninfo) const;

    Member sqlite_;
    std::vector<std::string> roots_;                // named, canonical, longest first
    std::map<std::string, Member> servers_;         // by installation root
    std::map<std::string, std::string> rootOf_;     // folder → root ("" for none)
    std::map<const Store*, Backend*> owners_;
    bool inTransaction_ = false;
    int busyMilliseconds_ = -1;
};

} // namespace engine
