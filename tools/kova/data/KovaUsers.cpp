/*
 * Reads all users and groups in one pass, sorts them by display name and answers lookups by ID or
 * name from that copy. A lookup takes the lock, lets UsersLocked fill the vector if needed, and
 * copies out its result before the lock is released. ResetUsers empties the vector, which makes
 * the next lookup read the table again. The two query makers at the end bypass the cache.
 */
#include "tools/kova/data/KovaUsers.h"

#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaDM.h"

#include <algorithm>

namespace kova::data {

namespace {

// A linear search, because the vector is ordered by name and not by ID; -1 when the ID is absent.
int IndexOfUser(const std::vector<TKovaUser>& users, int userId)
{
    const auto found =
        std::find_if(users.begin(), users.end(), [userId](const TKovaUser& user) { return user.ID == userId; });
    return found == users.end() ? -1 : int(found - users.begin());
}

} // namespace

TKovaUsers::TKovaUsers(TKovaDM& dm, std::mutex& cacheLock) : dm_(dm), lock_(cacheLock) {}

// The caller must hold lock_, and the reference is good only while it does, since a reset empties
// the vector. The mutex is not recursive, so code under the lock calls this and not Users() or
// FindUser().
const std::vector<TKovaUser>& TKovaUsers::UsersLocked()
{
    if (users_.empty()) {
        KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
            "select ID, LogonNam, LongName, Email, Enabled, Outoffic, ObjType from USERSNAM"));
        query->Open();
        // Filled aside and moved into users_ only when sorted: an exception during the read leaves
        // the cache empty, and the next call tries again.
        std::vector<TKovaUser> users;
        for (; !query->Eof(); query->Next()) {
            TKovaUser user;
            user.ID = query->Int(0);
            const QString longName = query->Text(2);
            // The cut comes before the sort, so the order is that of the shortened names.
            user.DisplayName = (longName.isEmpty() ? query->Text(1) : longName).left(TKovaUser::NameWidth);
            user.Email = query->Text(3).left(TKovaUser::NameWidth);
            user.Enabled = query->Int(4) == 1;
            const QDateTime outOfOffice = query->DateTime(5);
            // NoDate() is a valid QDateTime that stands for no date; skipping it keeps OutOfOffice
            // invalid, which GetUserOutOfOffice relies on.
            if (outOfOffice.isValid() && outOfOffice != NoDate())
                user.OutOfOffice = outOfOffice;
            user.ObjType = query->Int(6);
            users.push_back(std::move(user));
        }
        query->Close();
        SortByName(users, [](const TKovaUser& user) { return user.DisplayName; });
        users_ = std::move(users);
    }
    return users_;
}

std::vector<TKovaUser> TKovaUsers::Users()
{
    std::lock_guard guard(lock_);
    return UsersLocked();
}

void TKovaUsers::ResetUsers()
{
    std::lock_guard guard(lock_);
    users_.clear();
}

std::optional<TKovaUser> TKovaUsers::FindUser(int userId)
{
    std::lock_guard guard(lock_);
    const std::vector<TKovaUser>& users = UsersLocked();
    const int index = IndexOfUser(users, userId);
    if (index < 0)
        return std::nullopt;
    return users[size_t(index)];
}

TKovaUser TKovaUsers::UserOrRaise(int userId)
{
    std::optional<TKovaUser> user = FindUser(userId);
    if (!user)
        RaiseNotFound(KovaRecord::User, userId);
    return *user;
}

// The position counts in name order, so it holds only until the cache is reset and read again.
int TKovaUsers::UserIndex(int userId)
{
    int index = -1;
    {
        std::lock_guard guard(lock_);
        index = IndexOfUser(UsersLocked(), userId);
    }
    if (index < 0)
        RaiseNotFound(KovaRecord::User, userId);
    return index;
}

QString TKovaUsers::GetUserName(int userId)
{
    // Only the name is copied: the lists name a user on every row.
    {
        std::lock_guard guard(lock_);
        const std::vector<TKovaUser>& users = UsersLocked();
        if (const int index = IndexOfUser(users, userId); index >= 0)
            return users[size_t(index)].DisplayName;
    }
    RaiseNotFound(KovaRecord::User, userId);
}

QString TKovaUsers::GetUserMail(int userId)
{
    return UserOrRaise(userId).Email;
}

// Stored names are cut to NameWidth, so a longer text finds nobody unless the caller cuts it the
// same way.
int TKovaUsers::FindUserID(const QString& displayName)
{
    std::lock_guard guard(lock_);
    for (const TKovaUser& user : UsersLocked())
        if (user.DisplayName.compare(displayName, Qt::CaseInsensitive) == 0)
            return user.ID;
    return -1;
}

void TKovaUsers::FillActiveUsers(TStringObjects& list, bool withNone)
{
    TStringObjects filled;
    if (withNone)
        filled.append({NoneCaption, QVariant::fromValue(TKovaUser{})});
    // Users() returns a copy, so the lock is already free while the list is built.
    for (const TKovaUser& user : Users())
        if (user.Enabled)
            filled.append({user.DisplayName, QVariant::fromValue(user)});
    list = std::move(filled);
}

bool TKovaUsers::GetUserOutOfOffice(int userId, QDateTime& outOfOffice)
{
    if (userId == -1)
        return false;
    // For a known user without a date the output is overwritten with an invalid one; for user -1
    // it stays untouched.
    outOfOffice = UserOrRaise(userId).OutOfOffice;
    return outOfOffice.isValid();
}

KovaQueryPtr TKovaUsers::OpenLoginUsers()
{
    return dm_.GetQuery(
        QStringLiteral("select ID, LogonNam from USERSNAM where ObjType=0 and Enabled=1"));
}

KovaQueryPtr TKovaUsers::OpenGroupMembers(int membershipKind, int groupId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select UserID from USERSSTR where SType=? and ParentID=?"));
    // Parameters count from 1, while the result columns read in UsersLocked count from 0.
    query->BindInt(1, membershipKind);
    query->BindInt(2, groupId);
    return query;
}

} // namespace kova::data
