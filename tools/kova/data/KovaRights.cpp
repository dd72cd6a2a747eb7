/*
 * Reads and writes the rights tables of projects, areas, events, functions and levels through
 * statements taken from TKovaDM. The reading operations whose names begin with Open return a
 * statement with its parameters bound but not yet opened, so the caller opens, reads and closes
 * it; the single-value reads do all of that themselves. Writes run at once and start no
 * transaction here, so a Clear and the inserts after it are one whole only inside the caller's
 * transaction. Lookups over several users or groups share one ID condition, whose text and bound
 * values must be used together.
 */
#include "tools/kova/data/KovaRights.h"

#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

namespace {

// The membership kind of USERSSTR that puts a user in a group.
constexpr int RightsGroupMembership = 5;

KovaQueryPtr RightsOfOne(TKovaDM& dm, const QString& sql, int id)
{
    KovaQueryPtr query = dm.GetQuery(sql);
    query->BindInt(1, id);
    return query;
}

// The values are bound to parameters 1, 2, 3 and so on in list order, so each caller's list must
// follow the question marks of its SQL, not its own argument order.
void RightsExec(TKovaDM& dm, const QString& sql, std::initializer_list<int> values)
{
    KovaQueryPtr statement = dm.GetQuery(sql);
    int index = 1;
    for (int value : values)
        statement->BindInt(index++, value);
    statement->Exec();
}

}  // namespace

// For column UserID and IDs 3, 8, 8 the text is "UserID IN (?, ?, ?)": duplicates keep their own
// mark, so marks and IDs stay equal in number. The column name goes into the SQL unescaped and
// must come from code, never from input.
TIDCondition BuildIDCondition(const std::vector<int>& ids, const QString& column)
{
    // A condition that no row meets: an empty list must never widen a
    // statement to every row.
    if (ids.empty())
        return {QStringLiteral("1 = 0"), {}};
    QStringList marks;
    for (size_t i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    return {QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", "))), ids};
}

// With first = 2 and three IDs it fills parameters 2, 3 and 4 and returns 5. An empty list binds
// nothing and returns first unchanged, which matches the markless "1 = 0".
int TIDCondition::Bind(TKovaQuery& query, int first) const
{
    for (int id : IDs)
        query.BindInt(first++, id);
    return first;
}

int TKovaRights::UserOrCurrent(int userId) const
{
    return userId == -1 ? dm_.CurrentUserID : userId;
}

KovaQueryPtr TKovaRights::OpenProjectRights(int projectId)
{
    return RightsOfOne(dm_, QStringLiteral("select UserID, Rights from kova.RTPROJ where PrID=?"), projectId);
}

void TKovaRights::AddProjectRight(int projectId, int userId, int rights)
{
    // UserID is the first column although the project is the method's first argument, so the list
    // swaps them. Both are ints, and a mix-up would compile.
    RightsExec(dm_, QStringLiteral("insert into kova.RTPROJ (UserID, PrID, Rights) values (?, ?, ?)"),
               {userId, projectId, rights});
}

void TKovaRights::ClearProjectRights(int projectId)
{
    RightsExec(dm_, QStringLiteral("delete from kova.RTPROJ where PrID=?"), {projectId});
}

KovaQueryPtr TKovaRights::OpenAreaRights(int areaId)
{
    return RightsOfOne(dm_, QStringLiteral("select UserID, Rights, PrvIndex from kova.RTAREA where AreaID=?"), areaId);
}

void TKovaRights::AddAreaRight(int areaId, int userId, int rights, int privilege)
{
    AddAreaRightAs(*AreaRightInsert(), areaId, userId, rights, privilege);
}

KovaQueryPtr TKovaRights::AreaRightInsert()
{
    return dm_.GetQuery(QStringLiteral("insert into kova.RTAREA (UserID, AreaID, Rights, PrvIndex) values (?, ?, ?, ?)"));
}

// Rebinds all four parameters on every call, so one statement from AreaRightInsert can serve a
// whole loop without values left over from the previous row.
void TKovaRights::AddAreaRightAs(TKovaQuery& insert, int areaId, int userId, int rights, int privilege)
{
    insert.BindInt(1, userId);
    insert.BindInt(2, areaId);
    insert.BindInt(3, rights);
    insert.BindInt(4, privilege);
    insert.Exec();
}

void TKovaRights::ClearAreaRights(int areaId)
{
    RightsExec(dm_, QStringLiteral("delete from kova.RTAREA where AreaID=?"), {areaId});
}

// A row overrides the setting in both directions: index 0 passes even when visibleWithoutRow is
// false, and index 2 refuses even when it is true.
bool IsAreaVisible(const std::optional<int>& prvIndex, bool visibleWithoutRow)
{
    return prvIndex ? *prvIndex == 0 : visibleWithoutRow;
}

bool TKovaRights::CanAccessArea(int areaId, int userId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select PrvIndex from kova.RTAREA where UserID=? and AreaID=? LIMIT 1"));
    query->BindInt(1, UserOrCurrent(userId));
    query->BindInt(2, areaId);
    query->Open();
    // Eof separates "no row" from a row holding 0. Reading a missing row as 0 would let the user
    // in whatever the setting says.
    const bool allowed =
        IsAreaVisible(query->Eof() ? std::nullopt : std::optional<int>(query->Int(0)), dm_.Settings.Lathatosag);
    query->Close();
    return allowed;
}

int TKovaRights::GetReportRights(int reportId, int userId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select Rights from kova.RTREPORT where UserID=? and RpID=? LIMIT 1"));
    query->BindInt(1, UserOrCurrent(userId));
    query->BindInt(2, reportId);
    query->Open();
    const int rights = query->Eof() ? dm_.DefaultReportRights : query->Int(0);
    query->Close();
    return rights;
}

KovaQueryPtr TKovaRights::OpenReportRights(int reportId)
{
    return RightsOfOne(dm_, QStringLiteral("select UserID, Rights from kova.RTREPORT where RpID=?"), reportId);
}

void TKovaRights::AddReportRight(int reportId, int userId, int rights)
{
    RightsExec(dm_, QStringLiteral("insert into kova.RTREPORT (UserID, RpID, Rights) values (?, ?, ?)"),
               {userId, reportId, rights});
}

void TKovaRights::ClearReportRights(int reportId)
{
    RightsExec(dm_, QStringLiteral("delete from kova.RTREPORT where RpID=?"), {reportId});
}

// Has no condition: the rows of all users and groups go, so the caller must insert the whole set
// again, not just the changed entries.
void TKovaRights::ClearFuncRights()
{
    dm_.GetQuery(QStringLiteral("delete from kova.RTFUNC"))->Exec();
}

void TKovaRights::InsertFuncRights(int userOrGroupId, int mask0, int mask1, int mask2)
{
    RightsExec(dm_, QStringLiteral("insert into kova.RTFUNC (UserID, Flag0, Flag1, Flag2) values (?, ?, ?, ?)"),
               {userOrGroupId, mask0, mask1, mask2});
}

KovaQueryPtr TKovaRights::OpenAllFuncRights()
{
    return dm_.GetQuery(QStringLiteral("select UserID, Flag0, Flag1, Flag2 from kova.RTFUNC order by UserID"));
}

KovaQueryPtr TKovaRights::OpenFuncRights(const std::vector<int>& userAndGroupIds)
{
    const TIDCondition condition = BuildIDCondition(userAndGroupIds, QStringLiteral("UserID"));
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select UserID, Flag0, Flag1, Flag2 from kova.RTFUNC where ") + condition.Text);
    condition.Bind(*query);
    return query;
}

int TKovaRights::GetMaxLevel(const std::vector<int>& userAndGroupIds)
{
    const TIDCondition condition = BuildIDCondition(userAndGroupIds, QStringLiteral("UserID"));
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select max(LevelID) from kova.RTLEVGR where (%1)").arg(condition.Text));
    condition.Bind(*query);
    query->Open();
    // An aggregate without GROUP BY gives one row even when nothing matches, so an empty list
    // arrives here as a NULL maximum rather than at Eof.
    const int level = query->Eof() ? 0 : query->Int(0);
    query->Close();
    return level;
}

KovaQueryPtr TKovaRights::OpenGroupsMembers(const std::vector<int>& groupIds)
{
    const TIDCondition condition = BuildIDCondition(groupIds, QStringLiteral("ParentID"));
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select distinct UserID from USERSSTR where SType=? and (%1)").arg(condition.Text));
    query->BindInt(1, RightsGroupMembership);
    // SType holds parameter 1, so the IDs start at 2, in the order the marks stand in the text.
    condition.Bind(*query, 2);
    return query;
}

KovaQueryPtr TKovaRights::OpenLevelGroups()
{
    return dm_.GetQuery(QStringLiteral("select LevelID, UserID from kova.RTLEVGR order by LevelID, UserID"));
}

void TKovaRights::TransferAreaContact(int oldUserId, int newUserId)
{
    // The new user comes first because SET precedes WHERE in the text; reversed, the new user's
    // areas would go to the old one.
    RightsExec(dm_, QStringLiteral("update kova.AREAS set Contact=? where Contact=?"), {newUserId, oldUserId});
}

void TKovaRights::TransferProjectContact(int oldUserId, int newUserId)
{
    RightsExec(dm_, QStringLiteral("update kova.PROJECTS set Contact=? where Contact=?"), {newUserId, oldUserId});
}

}  // namespace kova::data
