/*
 * Inserts, refreshes and deletes this program's row in the users file, and clears rows whose
 * counter did not move between two snapshots. The constructor opens the file and takes the first
 * snapshot into ticks_. Register then fills record_, which holds the id, company and last counter
 * for later calls and replaces a company set earlier. SetCompany and Heartbeat read the stored row
 * by id, change it and write it back; Heartbeat then compares a fresh snapshot with ticks_ and
 * replaces it.
 */
#include "app/mainform/UsersSession.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cstring>
#include <vector>

namespace {

const QString kUsersFile = QStringLiteral("USERS.DAT");
constexpr uint8_t kIdKey = 1;
// Register gives up after this many duplicate ids and reports the last status.
constexpr int kIdDraws = 8;

using UsersRecord = schema::USERS_Record;

QString Environment(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

// The module entries as the record lays them out, with reserved bytes
// between the groups.
uint8_t* ModuleByte(UsersRecord& record, int index)
{
    // Indexes run through the four groups: 9 gives modul8[1] and 10 gives modul10[0]. There is no
    // range check, so callers must stay below ModuleCount.
    if (index < 4)
        return &record.modul0[index];
    if (index < 8)
        return &record.modul4[index - 4];
    if (index < 10)
        return &record.modul8[index - 8];
    return &record.modul10[index - 10];
}

} // namespace

TWorkstationFacts WorkstationFromEnvironment()
{
    TWorkstationFacts facts;
    // The variable exists only in a terminal-server session.
    QString computer = Environment("CLIENTNAME");
    if (computer.isEmpty())
        computer = QSysInfo::machineHostName();
    QString user = Environment("USER");
    if (user.isEmpty())
        user = Environment("LOGNAME");
    facts.ComputerName = computer.toUpper();
    facts.UserName = user.toUpper();
    return facts;
}

TUsersSession::TUsersSession(const QString& programDir, qint64 nowMs)
    : file_(std::make_unique<TTopFile>(nullptr))
{
    file_->ErrorMsg = false;
    file_->Open(programDir, kUsersFile, QString(), 0);
    // Kept apart from file_->Status, which later engine calls overwrite.
    openStatus_ = file_->Status;
    if (openStatus_ == 0)
        ticks_ = ReadCounters();
    ticksTakenMs_ = nowMs;
}

// Defaulted here, where TTopFile is complete, as unique_ptr needs. It does not delete the row, so
// Unregister has to run first.
TUsersSession::~TUsersSession() = default;

int TUsersSession::OpenStatus() const
{
    return openStatus_;
}

bool TUsersSession::Register(const TWorkstationFacts& facts, QString& error)
{
    const auto refused = [&](int status) {
        error = QStringLiteral("Hiba a beléptetéskor: ") + file_->FilePath + file_->FileName + u' '
            + TTopFile::StatusText(status);
        return false;
    };
    if (openStatus_ != 0)
        return refused(openStatus_);
    // Zeroed, so the counter starts at 0.
    UsersRecord record{};
    PrfStd().StrToField(facts.ComputerName, record.gepnev, sizeof record.gepnev);
    PrfStd().StrToField(facts.UserName, record.felhnev, sizeof record.felhnev);
    PrfStd().StrToField(QString(), record.ceg, sizeof record.ceg);
    const QDateTime now = QDateTime::currentDateTime();
    // The local start time; later updates carry it along unchanged.
    record.ev = static_cast<int16_t>(now.date().year());
    record.ho = static_cast<int16_t>(now.date().month());
    record.nap = static_cast<int16_t>(now.date().day());
    record.ora = static_cast<int16_t>(now.time().hour());
    record.perc = static_cast<int16_t>(now.time().minute());
    record.mperc = static_cast<int16_t>(now.time().second());
    for (int i = 0; i < ModuleCount; ++i)
        *ModuleByte(record, i) = facts.Modules[i] ? 1 : 0;

    // Two programs drawing the same id would refuse the second; it draws again.
    for (int draw = 0; draw < kIdDraws; ++draw) {
        // The draw gives 0 to 2147483646, so the id is never negative.
        record.id = static_cast<int32_t>(QRandomGenerator::global()->bounded(2147483647));
        uint8_t key[engine::kMaxKeyLength] = {};
        if (file_->btrv(engine::op::kInsert, &record, kIdKey, key)) {
            record_ = record;
            registered_ = true;
            return true;
        }
        // A new id helps only against a duplicate; another status ends the loop and goes into the
        // error text.
        if (file_->Status != engine::status::kDuplicateKey)
            break;
    }
    return refused(file_->Status);
}

bool TUsersSession::ReadOwn(UsersRecord& stored)
{
    // False means not found or any other engine error; the caller tells them apart by
    // file_->Status.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &record_.id, sizeof record_.id);
    return file_->btrv(engine::op::kGetEqual, &stored, kIdKey, key);
}

void TUsersSession::SetCompany(const QString& companyFolder)
{
    // Set before the checks, so that if the row can't be read or written now, the next heartbeat's
    // update still carries the company.
    PrfStd().StrToField(companyFolder, record_.ceg, sizeof record_.ceg);
    if (!registered_)
        return;
    UsersRecord stored{};
    if (!ReadOwn(stored))
        return;
    std::memcpy(stored.ceg, record_.ceg, sizeof stored.ceg);
    uint8_t key[engine::kMaxKeyLength] = {};
    if (file_->btrv(engine::op::kUpdate, &stored, kIdKey, key))
        record_ = stored;
}

void TUsersSession::Heartbeat(qint64 nowMs)
{
    if (openStatus_ != 0)
        return;
    if (registered_) {
        UsersRecord stored{};
        uint8_t key[engine::kMaxKeyLength] = {};
        if (ReadOwn(stored)) {
            std::memcpy(stored.ceg, record_.ceg, sizeof stored.ceg);
            // Counted unsigned, because signed overflow is undefined: 2147483647 becomes
            // -2147483648. Other programs compare counters only for equality, so the wrap still
            // counts as movement.
            stored.tick = static_cast<int32_t>(static_cast<uint32_t>(stored.tick) + 1U);
            if (file_->btrv(engine::op::kUpdate, &stored, kIdKey, key))
                record_ = stored;
        } else if (file_->Status == engine::status::kKeyNotFound) {
            // Another program took this one for stopped while it was busy.
            record_.tick = static_cast<int32_t>(static_cast<uint32_t>(record_.tick) + 1U);
            // The row returns under its old id, with the company and counter kept in record_.
            // After any other read error nothing is inserted and the next heartbeat tries again.
            file_->btrv(engine::op::kInsert, &record_, kIdKey, key);
        }
    }
    // A counter is judged only over a full period of this program's own heartbeat.
    if (nowMs - ticksTakenMs_ < HeartbeatIntervalMs)
        return;
    // The comparison needs the old ticks_, so they are replaced only afterwards, by a walk that no
    // longer meets the deleted rows. With ticksTakenMs_ at 60000, a heartbeat at 119000 does not
    // get here and one at 120000 does.
    DeleteStopped(ReadCounters());
    ticks_ = ReadCounters();
    ticksTakenMs_ = nowMs;
}

std::map<int32_t, int32_t> TUsersSession::ReadCounters()
{
    std::map<int32_t, int32_t> counters;
    UsersRecord record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Any failure ends the walk, not just the end of the file. A row not reached is missing from
    // the map and is therefore not judged.
    bool found = file_->btrv(engine::op::kGetFirst, &record, 0, key);
    while (found) {
        counters[record.id] = record.tick;
        found = file_->btrv(engine::op::kGetNext, &record, 0, key);
    }
    return counters;
}

void TUsersSession::DeleteStopped(const std::map<int32_t, int32_t>& now)
{
    for (const auto& [id, tick] : now) {
        // The own row is spared even when its last update failed and its counter stood still.
        if (registered_ && id == record_.id)
            continue;
        const auto before = ticks_.find(id);
        // With 5:10 and 6:3 before and 5:10, 6:4 and 7:0 now, only id 5 goes on: 6 has ticked, and
        // 7 is new and waits for the next comparison.
        if (before == ticks_.end() || before->second != tick)
            continue;
        UsersRecord stored{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &id, sizeof id);
        // Read again: the program may have ticked since the walk.
        if (file_->btrv(engine::op::kGetEqual, &stored, kIdKey, key) && stored.tick == tick)
            file_->btrv(engine::op::kDelete, &stored, kIdKey, key);
    }
}

void TUsersSession::Unregister()
{
    if (!registered_)
        return;
    UsersRecord stored{};
    if (ReadOwn(stored)) {
        uint8_t key[engine::kMaxKeyLength] = {};
        file_->btrv(engine::op::kDelete, &stored, kIdKey, key);
    }
    // Cleared even if the delete failed, so that a later heartbeat does not put the row back.
    registered_ = false;
}
