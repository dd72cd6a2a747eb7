// The running program's record in USERS.DAT of the program folder: every
// main program of the installation inserts one when it starts, raises its
// tick counter at every heartbeat and deletes it when it closes. A program
// that stops without closing leaves its record behind; the heartbeat of
// every other program deletes records whose counter stood still since that
// program's own previous heartbeat. No locks: each program writes only its
// own record and deletes only records of stopped programs.
#pragma once

#include "base/settings/ModuleFlags.h"
#include "schema/records/USERS.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class TTopFile;

// The heartbeat's period; a heartbeat that comes sooner after the previous
// one (two timer events delivered at once after a busy spell) judges no
// other program.
constexpr qint64 HeartbeatIntervalMs = 60000;

// What the record tells of the workstation.
struct TWorkstationFacts {
    QString ComputerName;  // upper case
    QString UserName;      // upper case
    std::array<bool, ModuleCount> Modules{};
};

// Computer and desktop-user names from the environment, upper case: the
// terminal client's name (CLIENTNAME) when the session runs on a terminal
// server, the machine's host name otherwise; the user from USER or LOGNAME.
TWorkstationFacts WorkstationFromEnvironment();

class TUsersSession {
public:
    // Opens USERS.DAT of the program folder without error boxes and takes
    // the counters of the records already there; nowMs is a monotonic clock.
    TUsersSession(const QString& programDir, qint64 nowMs);
    ~TUsersSession();
    TUsersSession(const TUsersSession&) = delete;
    TUsersSession& operator=(const TUsersSession&) = delete;

    // The engine's status of the open (0 when open).
    int OpenStatus() const;
    // The file, for the standard error text of a failed open.
    TTopFile& File() const { return *file_; }

    // Inserts this program's record under a new random id; false with the
    // text "Hiba a beléptetéskor: ..." in error when the engine refuses.
    bool Register(const TWorkstationFacts& facts, QString& error);
    bool Registered() const { return registered_; }
    int32_t Id() const { return record_.id; }
    const schema::USERS_Record& Record() const { return record_; }

    // The company entered (8 characters) goes into this program's record.
    void SetCompany(const QString& companyFolder);
    // Raises this program's counter (putting its record back when another
    // program took it for a stopped one) and deletes the records of stopped
    // programs. Engine errors are not reported.
    void Heartbeat(qint64 nowMs);
    // Deletes this program's record.
    void Unregister();

private:
    bool ReadOwn(schema::USERS_Record& stored);
    // Id to counter of every record in the file.
    std::map<int32_t, int32_t> ReadCounters();
    void DeleteStopped(const std::map<int32_t, int32_t>& now);

    std::unique_ptr<TTopFile> file_;
    int openStatus_ = 0;
    schema::USERS_Record record_{};
    bool registered_ = false;
    std::map<int32_t, int32_t> ticks_;
    qint64 ticksTakenMs_ = 0;
};
