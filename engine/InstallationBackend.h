// Which backend serves a record folder. An installation whose root folder
// holds the setting file `record-server.conf` keeps its folders on the
// PostgreSQL server the file names (a libpq connection string or
// "service=NAME"; lines starting with '#' are comments). The file holds no
// password: libpq's password file or service file does. Every other folder,
// and every standalone export file, lives in the embedded SQLite store.
#pragma once

#include "engine/Backend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr const char* kServerSettingFile = "record-server.conf";

// The root of the installation a folder belongs to (the nearest folder at
// or above it holding the setting) and the setting's connection string;
// false when none does.
bool FindServerSetting(const std::string& folder, std::string& root, std::string& conninfo);

class InstallationBackend final : public Backend {
public:
    InstallationBackend();
    ~InstallationBackend() override;

    int16_t Acquire(const std::string& file, bool create, Store*& store) override;
    void Release(Store* store) override;
    void Close(Store* store) override;
    int16_t Begin() override;
    int16_t Commit() override;
    int16_t Rollback() override;
    bool InTransaction() const override;
    int16_t BeginVerb() override;
    int16_t EndVerb(bool keep) override;
    void HoldReads() override;
    bool ReadGaveWay() override;
    void ParkCursors() override;
    void SetBusyTimeout(int milliseconds) override;

private:
    struct Member {
        std::unique_ptr<Backend> backend;
        bool used = false;
    };
    // The member that keeps `file`, made at its first use.
    Member& Route(const std::string& file);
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

    Member sqlite_;
    std::map<std::string, Member> servers_;         // by installation root
    std::map<std::string, std::string> rootOf_;     // folder → root ("" for none)
    std::map<const Store*, Backend*> owners_;
    bool inTransaction_ = false;
    int busyMilliseconds_ = -1;
};

} // namespace engine
