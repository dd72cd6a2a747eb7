// The knowledge base's users (KBAUSERS.BDT of the program folder): the
// administrator made when missing, the login check, new and changed users
// and the rights. Passwords are never stored: the record keeps an argon2id
// salt and hash in the password field and the tail after the rights.
#pragma once

#include "schema/records/KBAUSERS.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace kbas {

using TUserRecord = schema::KBAUSERS_Record;

// The rights bits, in the order of the user dialog's boxes.
enum TRight : uint32_t {
    rtEditText = 1,
    rtEditStructure = 2,
    rtUsers = 4,
    rtChangeDate = 8,
    rtReceiveMail = 16,
    rtKeywords = 32,
    rtSeeAlso = 64,
    rtAttachments = 128,
    rtPrivate = 256,
    rtCorrection = 512,
};
inline constexpr int kRightCount = 10;

inline constexpr char kAdminId[] = "000000";
inline constexpr char kAdminName[] = "ADMIN";
inline constexpr char kGuestName[] = "BORVIKA";
// The administrator's first password where the machine names none.
inline constexpr char kDefaultAdminPassword[] = "KAVOT";

// The machine value "AdminPassword" of the program's key, else the default.
QString InitialAdminPassword();

QByteArray UserNameKey(const QString& name);  // Hungarian upper case, 40 wide
QString UserId(const TUserRecord& user);
QString UserName(const TUserRecord& user);
QString UserEMail(const TUserRecord& user);

bool FindUserByName(TTopFile& users, const QString& name, TUserRecord& user);
bool FindUserById(TTopFile& users, const QByteArray& id, TUserRecord& user);
std::vector<TUserRecord> AllUsers(TTopFile& users);  // in id order

// Inserts the administrator when no user is named "ADMIN".
void EnsureAdministrator(TTopFile& users, const QString& initialPassword);

// The password as the record keeps it (salt and hash of the upper-cased,
// trimmed text), and the check of a typed one against it.
void SetPassword(TUserRecord& user, const QString& password);
bool PasswordMatches(const TUserRecord& user, const QString& typed);

// A user record of the dialog's values: name, e-mail and password upper
// case; id and rights as given.
TUserRecord MakeUser(const QString& id, const QString& name, const QString& password, const QString& eMail,
                     uint32_t rights);
// Inserts under the next id after the highest one ("000001" in an empty
// file), taking the next again when another workstation took it; false
// (rolled back) when the insert fails otherwise.
bool InsertNewUser(TTopFile& users, TUserRecord& user);
bool UpdateUser(TTopFile& users, const TUserRecord& user);

// The dialog's rights: every bit set, the bits of unticked boxes cleared.
uint32_t RightsOfBoxes(const bool (&ticked)[kRightCount]);

} // namespace kbas
