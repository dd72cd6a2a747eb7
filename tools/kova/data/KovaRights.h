// The users' rights on KOVA's projects, areas and events, their function
// rights and visibility levels, and the access test of an area's events.
// A whole set of rights is saved by its Clear and one Add (Insert) per user
// or group inside the caller's transaction.
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QString>

#include <optional>

#include <vector>

namespace kova::data {

class TKovaDM;

// A condition on a column over a list of IDs, the IDs bound: "UserID IN
// (?, ?)" with 3, 8. An empty list holds for no row.
struct TIDCondition {
    QString Text;
    std::vector<int> IDs;
    // Binds the IDs from parameter `first` on; returns the next parameter.
    int Bind(TKovaQuery& query, int first = 1) const;
};

TIDCondition BuildIDCondition(const std::vector<int>& ids, const QString& column);

// Whether a user sees an area's events, from the privacy index of their
// rights row on it (none without a row): a row passes with 0 only; without
// one the setting Lathatosag (visibleWithoutRow) decides. Every list and
// test of an area's visibility uses this one rule.
bool IsAreaVisible(const std::optional<int>& prvIndex, bool visibleWithoutRow);

class TKovaRights {
public:
    explicit TKovaRights(TKovaDM& dm) : dm_(dm) {}

    // UserID, Rights of the project.
    KovaQueryPtr OpenProjectRights(int projectId);
    void AddProjectRight(int projectId, int userId, int rights);
    void ClearProjectRights(int projectId);

    // UserID, Rights, PrvIndex of the area.
    KovaQueryPtr OpenAreaRights(int areaId);
    void AddAreaRight(int areaId, int userId, int rights, int privilege);
    // The same insert for many rights (an area file's), its statement taken
    // once by AreaRightInsert.
    KovaQueryPtr AreaRightInsert();
    static void AddAreaRightAs(TKovaQuery& insert, int areaId, int userId, int rights, int privilege);
    void ClearAreaRights(int areaId);
    // Whether the user (-1 the current one) sees the area's events and may
    // be made responsible for them: a row of the user passes with PrvIndex
    // 0 only; without a row the setting Lathatosag decides.
    bool CanAccessArea(int areaId, int userId = -1);

    // The user's (-1 the current one's) rights on the event; the module's
    // DefaultReportRights without a row.
    int GetReportRights(int reportId, int userId = -1);
    // UserID, Rights of the event.
    KovaQueryPtr OpenReportRights(int reportId);
    void AddReportRight(int reportId, int userId, int rights);
    void ClearReportRights(int reportId);

    void ClearFuncRights();
    void InsertFuncRights(int userOrGroupId, int mask0, int mask1, int mask2);
    // UserID, Flag0, Flag1, Flag2 of every user and group, by UserID.
    KovaQueryPtr OpenAllFuncRights();
    // The same of the users and groups listed; none for an empty list.
    KovaQueryPtr OpenFuncRights(const std::vector<int>& userAndGroupIds);
    // The highest visibility level of the users and groups listed; 0 for
    // none and for an empty list.
    int GetMaxLevel(const std::vector<int>& userAndGroupIds);
    // UserID (each once) of the members of the groups listed; none for an
    // empty list.
    KovaQueryPtr OpenGroupsMembers(const std::vector<int>& groupIds);
    // LevelID, UserID of every visibility-level row, by LevelID.
    KovaQueryPtr OpenLevelGroups();

    // A leaving user's areas and projects go to the new contact.
    void TransferAreaContact(int oldUserId, int newUserId);
    void TransferProjectContact(int oldUserId, int newUserId);

private:
    int UserOrCurrent(int userId) const;

    TKovaDM& dm_;
};

}  // namespace kova::data
