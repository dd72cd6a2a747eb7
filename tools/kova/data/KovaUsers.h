// The program's users and groups as KOVA's windows name them on nearly every
// row, read once from the user file and kept sorted by display name (the long
// name, or the logon name when that is empty) in the Hungarian order. The
// window thread and KOVA's worker threads (statistics, work times) read it at
// once: it fills under the caches' lock and hands out copies.
#pragma once

#include "base/helpers/ListHelpers.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace kova::data {

class TKovaDM;

struct TKovaUser {
    // Display names and addresses are cut to this many characters.
    static constexpr int NameWidth = 40;

    int ID = -1;
    QString Email;
    QString DisplayName;
    bool Enabled = false;
    QDateTime OutOfOffice;  // invalid: not out of office
    int ObjType = 0;        // 0 a user, 1 a group
};

class TKovaUsers {
public:
    TKovaUsers(TKovaDM& dm, std::mutex& cacheLock);

    // Every user and group, disabled ones too, loaded when the cache is empty.
    std::vector<TKovaUser> Users();
    void ResetUsers();
    // These three raise "Nem található a(z) %d kódú felhasználó rekord." for
    // a user the file does not hold.
    int UserIndex(int userId);
    QString GetUserName(int userId);
    QString GetUserMail(int userId);
    // The first user of that display name, case not regarded; -1 for none.
    int FindUserID(const QString& displayName);
    // The enabled users and groups in the cache's order, each with its
    // record; "(Nincs)" (a user of ID -1) first when asked.
    void FillActiveUsers(TStringObjects& list, bool withNone);
    // False for user -1. Else the user's out-of-office date goes to the
    // output, true when there is one.
    bool GetUserOutOfOffice(int userId, QDateTime& outOfOffice);

    // The enabled users (no groups): ID, LogonNam.
    KovaQueryPtr OpenLoginUsers();
    // The members (UserID) of a group in one kind of membership.
    KovaQueryPtr OpenGroupMembers(int membershipKind, int groupId);

private:
    const std::vector<TKovaUser>& UsersLocked();
    std::optional<TKovaUser> FindUser(int userId);
    TKovaUser UserOrRaise(int userId);

    TKovaDM& dm_;
    std::mutex& lock_;
    std::vector<TKovaUser> users_;
};

} // namespace kova::data

Q_DECLARE_METATYPE(kova::data::TKovaUser)
