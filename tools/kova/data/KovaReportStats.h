// KOVA's counts and sums over events: the statistics of a project or an
// area, the status counts the list threads read, the work-time queries of
// the work-time windows, and the form fields the list generator offers.
// The statistics and work-time threads run these from their own threads
// (each thread has its own statement pool). Every query is handed out bound
// and closed; the caller opens it, reads it once and closes it.
#pragma once

#include "tools/kova/data/KovaReportLists.h"

#include "engine/SqlAccess.h"

#include <QDate>
#include <QString>

#include <set>
#include <vector>

namespace kova::data {

class TKovaDM;

// " and (Status=? or Status=? …)" over the statuses in ascending order,
// their values to bind; empty for an empty set.
TKovaSqlPart StatusSetCondition(const std::set<int>& statuses);

// The day of a time stamp column as the backend writes it (KovaDayOf): the
// one fragment of these statements that differs by backend.
QString DayOfTimeStamp(engine::SqlDialect dialect, const QString& column);

class TKovaReportStats {
public:
    explicit TKovaReportStats(TKovaDM& dm);

    // Events of any status in the set (every event for an empty set).
    int CountAreaReports(int areaId, const std::set<int>& statuses);
    int CountProjectReports(int projectId, const std::set<int>& statuses);
    // The minutes of every version of the events; 0 when none.
    int GetAreaWorkMinutes(int areaId);
    int GetProjectWorkMinutes(int projectId);

    // Live events per event-type name (Name, count), in name order; the
    // minutes: (Name, the sum of every version's minutes). Events without a
    // type count under a null name.
    KovaQueryPtr OpenAreaTypeCounts(int areaId);
    KovaQueryPtr OpenProjectTypeCounts(int projectId);
    KovaQueryPtr OpenAreaTypeMinutes(int areaId);
    KovaQueryPtr OpenProjectTypeMinutes(int projectId);
    // Live events of a project per area name (Name, count or minutes).
    KovaQueryPtr OpenProjectAreaCounts(int projectId);
    KovaQueryPtr OpenProjectAreaMinutes(int projectId);
    // Every event counted by (project, status), (area, status), (event
    // type, status) and (area type, status): three columns each.
    KovaQueryPtr OpenProjectStatusCounts();
    KovaQueryPtr OpenAreaStatusCounts();
    KovaQueryPtr OpenTypeStatusCounts();
    KovaQueryPtr OpenAreaTypeStatusCounts();

    // The value fields of the forms' current versions, no labels or memos:
    // form ID, form name, field ID, caption, field type.
    KovaQueryPtr OpenFormFieldList();
    // Every stored field value of an event's current form version: event
    // ID, caption, field type, default, ValInt, ValStr, ValFloat, ValDate;
    // by event, then caption.
    KovaQueryPtr OpenAllFieldValues();

    // The work-time queries take whole days: from the first day to the end
    // of the last one.
    //
    // The versions the users made (ID, Subject, project Name, UserID,
    // Modified, Minute, Status, OwnerID, RepTypID); summed: one row per
    // event and user with the latest time and the sum of the minutes. No
    // users, no rows.
    KovaQueryPtr OpenWorkLog(const std::vector<int>& userIds, bool summed, const QDate& from, const QDate& to);
    // Each user's minutes per day (UserID, nap, Minutes), by day and then
    // user with byDay, else by user and then day.
    KovaQueryPtr OpenDailyWork(bool byDay, const QDate& from, const QDate& to);
    // Each user's minutes (UserID, sum).
    KovaQueryPtr OpenUserWorkTotals(const QDate& from, const QDate& to);
    // The versions of a project's events (ID, VerID, AreaID, area Name,
    // OwnerID, Created, Subject, Modified, UserID, Minute), by event.
    KovaQueryPtr OpenProjectWorkLog(int projectId, const QDate& from, const QDate& to);

private:
    int Scalar(const QString& sql, const std::vector<TKovaSqlValue>& values);
    KovaQueryPtr Bound(const QString& sql, const std::vector<TKovaSqlValue>& values);

    TKovaDM& dm_;
};

} // namespace kova::data
