// The users and groups of the installation as the running program sees
// them: one row per record of USERSNAM.DAT in the program folder, ordered by
// id, read once on first use. The login, the pick lists, the mail transport
// and the list filters read names through it.
//
// No row holds a password in the clear: a password is checked against the
// record's hash. There is no way to read a password back; callers that need
// a secret of a user (the mail account, the script login) keep their own
// sealed secret (base/params EncodeSecret) or ask the user for it.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/USERSNAM.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

class TUsersNames {
public:
    static constexpr int32_t SupervisorId = 0;
    static constexpr uint8_t KindUser = 0;
    static constexpr uint8_t KindGroup = 1;

    // Reads the file in folder (with its trailing "/"). A missing file raises
    // EBorvikaException "Az állomány nem található (2)" and the path.
    explicit TUsersNames(const QString& folder);

    // Empties the table and reads the file again.
    void Reload();

    // The id of the enabled user (never a group) whose logon name and
    // password match, both without blanks around them and case-sensitive;
    // -1 when none does. A record without a stored hash matches no password
    // (the users editor converts such records).
    // A match is a login: on a server installation with two roles the
    // session keeps the proof of the password and, where the users have
    // login roles, goes on as the user's own (TTopUsersNam::StartSession);
    // a login the server does not take raises EBorvikaException with why.
    // Every failure waits FailedLoginDelay of the failures of that logon name
    // in this program run, which a match clears.
    int32_t Authenticate(const QString& logonName, const QString& password);
    // The failures counted for the logon name (trimmed) since its last match.
    int FailedLogins(const QString& logonName) const;
    bool CheckPassword(const QString& logonName, const QString& password)
    {
        return Authenticate(logonName, password) >= 0;
    }

    int Count() const { return int(rows_.size()); }
    // By position in id order: -1 and empty past the end.
    int32_t IdAt(int index) const;
    QString LogonNameAt(int index) const;
    // The id of the first row whose trimmed name equals the trimmed name; -1.
    int32_t FindByLogonName(const QString& name) const;
    int32_t FindByLongName(const QString& name) const;
    int32_t FindByLongNameCI(const QString& name) const;

    // The 20-byte logon name field; 20 blanks and false for an absent id.
    bool GetLogonNameField(int32_t id, char (&field)[20]) const;
    // Trimmed; empty for an absent id.
    QString GetLogonName(int32_t id) const;
    QString GetLongName(int32_t id) const;
    QString GetPhone(int32_t id) const;
    // The whole field (40 characters); empty for an absent id.
    QString GetTitle(int32_t id) const;
    // The whole field, untrimmed; 40 blanks for an absent id.
    QString GetEmail(int32_t id) const;
    // 0 when none is set, it cannot be converted or the id is absent.
    TDateTime GetOutOfOffice(int32_t id) const;
    // -1 for an absent id.
    int GetKind(int32_t id) const;
    bool IsEnabled(int32_t id) const;

private:
    struct TRow {
        schema::USERSNAM_Record Record;  // the password field never holds a text
        TDateTime OutOfOffice = 0;
    };

    const TRow* Find(int32_t id) const;

    QString folder_;
    std::vector<TRow> rows_;
    std::map<QString, int> failedLogins_;
};

// The wait after the given count of failed logins of one logon name: none for
// the first few typing errors, then growing to a bound.
std::chrono::milliseconds FailedLoginDelay(int failures);

// The one table of the program, made from the program folder on first use.
// When making it raises, the next call tries again.
TUsersNames& UsersNames();
// Frees the table; the next UsersNames() reads the current program folder.
void FreeUsersNames();

