/*
 * Keeps the records of USERSNAM.DAT in memory and answers lookups and logins from that copy.
 * Reload fills the rows in key order, and Find relies on that order for its binary search by id;
 * the Get methods go through Find, while the name searches walk the rows. Authenticate checks a
 * password, opens the session and counts failures per logon name. UsersNames() makes the shared
 * table on first use and FreeUsersNames() drops it, which ends the life of references taken
 * earlier.
 */
#include "app/records/users/TUsersNames.h"

#include "app/records/users/UserRestrictions.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/settings/InitProgram.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/PgPasswords.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QDateTime>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

const QString UsersFileName = QStringLiteral("USERSNAM.DAT");

// Fields have a fixed width, so the length is passed along and no terminator is needed. Blanks go
// from both ends, which makes padded fields comparable with typed names.
QString Trimmed(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

QString Whole(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width));
}

// A static inside the function is built on the first call, so its use does not depend on the order
// in which other files set up their globals.
std::unique_ptr<TUsersNames>& UsersNamesInstance()
{
    static std::unique_ptr<TUsersNames> instance;
    return instance;
}

} // namespace

TUsersNames::TUsersNames(const QString& folder)
    : folder_(folder)
{
    Reload();
}

void TUsersNames::Reload()
{
    // Emptied before the file check, so a missing file leaves the table empty rather than stale.
    // Pointers from Find end here; the failure counts stay.
    rows_.clear();
    const QString path = folder_ + UsersFileName;
    if (!engine::RecordFileExists(QFile::encodeName(path).toStdString()))
        throw EBorvikaException(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + path);
    TTopUsersNam file(folder_, UsersFileName, -2, nullptr);
    TRow row;
    uint8_t key[255] = {};
    for (bool found = file.btrv(engine::op::kGetFirst, &row.Record, 0, key); found;
         found = file.btrv(engine::op::kGetNext, &row.Record, 0, key)) {
        // A text in the field is no password; it is not kept either.
        if (!TTopUsersNam::HoldsStoredPassword(&row.Record))
            std::memset(row.Record.jelszo, 0, sizeof row.Record.jelszo);
        int64_t fileTime = 0;
        // Eight raw bytes of the field become a 64-bit time; converting it once here spares
        // GetOutOfOffice the work.
        std::memcpy(&fileTime, row.Record.tavol, sizeof fileTime);
        row.OutOfOffice = OutOfOfficeDate(fileTime);
        rows_.push_back(row);
    }
}

int32_t TUsersNames::Authenticate(const QString& logonName, const QString& password)
{
    const QString name = logonName.trimmed();
    for (const TRow& row : rows_) {
        if (row.Record.tipus != KindUser || row.Record.aktiv != 1
            || Trimmed(row.Record.nev, sizeof row.Record.nev) != name)
            continue;
        if (TTopUsersNam::CheckPassword(&row.Record, password)) {
            // Cleared before the session starts, so a right password that the server refuses
            // raises an error but does not count as a failure.
            failedLogins_.erase(name);
            const QString company = PrgIni().DataDir;
            const bool companyWaits =
                !company.isEmpty()
                && engine::AwaitsUserLogin(QFile::encodeName(company + QStringLiteral("SYSCFG.BDT")).toStdString());
            if (const QString refused = TTopUsersNam::StartSession(folder_, &row.Record, password);
                !refused.isEmpty())
                throw EBorvikaException(refused);
            // The company given before the login is read now, as the user.
            if (companyWaits)
                InitProgram();
            // The supervisor's session brings the users' grants on the server
            // in step with the rights the files hold (an installation copied
            // there, users given their first login since).
            if (row.Record.id == SupervisorId) {
                // The login is already good at this point, so an Exception from the grants is
                // logged and does not undo it.
                try {
                    GrantServerCompanyRights();
                } catch (const Exception& error) {
                    PrfStd().LogError(error.Message(), QString());
                }
            }
            return row.Record.id;
        }
    }
    // The wrong answer comes slower with every try, for the supervisor too,
    // but it always comes: nobody is locked out.
    const int failures = ++failedLogins_[name];
    QThread::msleep(static_cast<unsigned long>(FailedLoginDelay(failures).count()));
    return -1;
}

int TUsersNames::FailedLogins(const QString& logonName) const
{
    const auto found = failedLogins_.find(logonName.trimmed());
    return found == failedLogins_.end() ? 0 : found->second;
}

std::chrono::milliseconds FailedLoginDelay(int failures)
{
    constexpr int freeTries = 3;
    constexpr std::chrono::milliseconds first(250);
    constexpr std::chrono::milliseconds longest(16000);
    if (failures <= freeTries)
        return std::chrono::milliseconds(0);
    // Failure 4 gives 0 doublings and 250 ms, failure 5 gives 500 ms, failure 10 gives 6 doublings
    // and 250 * 64 = 16000 ms, the bound. The limit of 10 keeps the shift small however high the
    // count climbs.
    const int doublings = std::min(failures - freeTries - 1, 10);
    return std::min(first * (1 << doublings), longest);
}

const TUsersNames::TRow* TUsersNames::Find(int32_t id) const
{
    // The search stops at the first id not below the wanted one, so the id must be compared again:
    // with ids 0, 3 and 7, asking for 5 lands on 7 and gives nullptr.
    const auto row = std::lower_bound(rows_.begin(), rows_.end(), id,
                                      [](const TRow& r, int32_t value) { return r.Record.id < value; });
    return row != rows_.end() && row->Record.id == id ? &*row : nullptr;
}

int32_t TUsersNames::IdAt(int index) const
{
    return index >= 0 && index < Count() ? rows_[size_t(index)].Record.id : -1;
}

QString TUsersNames::LogonNameAt(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return Whole(rows_[size_t(index)].Record.nev, sizeof rows_[0].Record.nev);
}

int32_t TUsersNames::FindByLogonName(const QString& name) const
{
    const QString wanted = name.trimmed();
    // Groups and disabled users are found too; with equal names the lowest id wins.
    for (const TRow& row : rows_)
        if (Trimmed(row.Record.nev, sizeof row.Record.nev) == wanted)
            return row.Record.id;
    return -1;
}

int32_t TUsersNames::FindByLongName(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const TRow& row : rows_)
        if (Trimmed(row.Record.hosszunev, sizeof row.Record.hosszunev) == wanted)
            return row.Record.id;
    return -1;
}

int32_t TUsersNames::FindByLongNameCI(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const TRow& row : rows_)
        if (Trimmed(row.Record.hosszunev, sizeof row.Record.hosszunev).compare(wanted, Qt::CaseInsensitive) == 0)
            return row.Record.id;
    return -1;
}

bool TUsersNames::GetLogonNameField(int32_t id, char (&field)[20]) const
{
    const TRow* row = Find(id);
    if (!row) {
        std::memset(field, ' ', sizeof field);
        return false;
    }
    std::memcpy(field, row->Record.nev, sizeof field);
    return true;
}

QString TUsersNames::GetLogonName(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? Trimmed(row->Record.nev, sizeof row->Record.nev) : QString();
}

QString TUsersNames::GetLongName(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? Trimmed(row->Record.hosszunev, sizeof row->Record.hosszunev) : QString();
}

QString TUsersNames::GetPhone(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? Trimmed(row->Record.telefon, sizeof row->Record.telefon) : QString();
}

QString TUsersNames::GetTitle(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? Whole(row->Record.beosztas, sizeof row->Record.beosztas) : QString();
}

QString TUsersNames::GetEmail(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? Whole(row->Record.email, sizeof row->Record.email) : QString(sizeof(schema::USERSNAM_Record::email), u' ');
}

TDateTime TUsersNames::GetOutOfOffice(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? row->OutOfOffice : 0;
}

int TUsersNames::GetKind(int32_t id) const
{
    const TRow* row = Find(id);
    return row ? row->Record.tipus : -1;
}

bool TUsersNames::IsEnabled(int32_t id) const
{
    const TRow* row = Find(id);
    // Does not look at the kind: a group with aktiv 1 passes, so callers that mean users ask
    // GetKind as well.
    return row && row->Record.aktiv == 1;
}

TUsersNames& UsersNames()
{
    std::unique_ptr<TUsersNames>& instance = UsersNamesInstance();
    // If the constructor throws, the assignment never happens and the pointer stays empty, which
    // is what lets the next call try again.
    if (!instance)
        instance = std::make_unique<TUsersNames>(PrgIni().ProgramDir);
    return *instance;
}

void FreeUsersNames()
{
    UsersNamesInstance().reset();
}
