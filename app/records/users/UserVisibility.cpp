/*
 * Answers three yes-or-no questions about what the user may see, from his user number, his right
 * groups and a file of logged-in programs.
 */
#include "app/records/users/UserVisibility.h"

#include "app/records/users/TUserRights.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"

bool CanSeeUserRecord(uint8_t view, uint8_t owner)
{
    const int user = PrgIni().UserNumber;
    if (user == 0 || owner == 0 || owner == user)
        return true;
    TUserRights& rights = UserRights();
    return !rights.ViewHasRows(view) || rights.SharesGroupWithCurrentUser(view, owner);
}

bool IsWarehouseAllowed(const TRaktarJog& closed, const schema::UGYFEL_Record& partner)
{
    // All 6 bytes of the code are compared, blanks included, so the list must hold its codes
    // padded the same way.
    return closed.isEmpty() || !closed.contains(QByteArray(partner.kod, 6));
}

bool OtherUsersLoggedIn()
{
    TTopFile users(QStringLiteral("program"), QStringLiteral("USERS.DAT"), -2, nullptr);
    // A non-zero Status answers false, as if nobody else were there.
    return users.Status == 0 && users.RecordCount() > 1;
}
