// KOVA's event lists: the personal views, the lists of a partner, a task, a
// document, a project or an area, and the first level of each of the 28
// event views. Every list is one statement that joins the event with its
// current version, the current user's marker, read mark and area privilege,
// the project and the area, so that a tree level costs one request.
//
// A list never hands out an event the current user may not see: the user's
// area privilege is tested per row (IsVisibleRow), a current version above
// the user's visibility level keeps its event out, and closed events come
// only with ShowClosed (or in the lists made for them). Values are bound,
// never written into the text; a partner changes only a parameter.
#pragma once

#include "tools/kova/data/KovaTempLists.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace kova::data {

class TKovaCaches;
class TKovaDM;

// A piece of a statement and the values of its `?`, in the order they stand.
using TKovaSqlValue = std::variant<int, QDateTime>;
struct TKovaSqlPart {
    QString Text;
    std::vector<TKovaSqlValue> Values;
};
// Binds the values from parameter `first` on; the next free parameter.
int BindSqlValues(TKovaQuery& query, const std::vector<TKovaSqlValue>& values, int first = 1);

// One row of an event list, the statement's columns 0 to 18.
struct TKovaReportRow {
    int ID = -1;
    QString Subject;
    int Status = 0;
    int Priority = 0;       // of the current version
    int AssignID = -1;      // of the current version
    QDateTime DueDate;      // the date value 0 when none
    int RepTypID = -1;
    int OwnerID = -1;
    QDateTime Created;
    QDateTime Modified;     // time of the current version
    int UserID = -1;        // who made the current version
    std::optional<int> FlagType;   // the current user's marker; none without a marker row
    int AreaID = -1;
    std::optional<int> PrvIndex;   // the current user's area privilege; none without a row
    int PrID = -1;
    QString ProjectName;
    QString AreaName;
    bool ReadMarked = false;  // the list carries the read mark
    bool Read = false;      // lists with the read mark: the user viewed the current version
    int Minutes = 0;        // the today-worked list: the user's work minutes on the event
};
using TKovaReportRows = std::vector<TKovaReportRow>;

// The first level of an event view: the projects (codes 0, 1) or the users
// (3, 4) as a bound, closed query; the groups (5 to 11); or the events
// (12 to 27).
struct TKovaViewLevel {
    KovaQueryPtr Query;
    std::vector<TKovaTempRow> Groups;
    TKovaReportRows Reports;
};

class TKovaReportLists {
public:
    TKovaReportLists(TKovaDM& dm, TKovaCaches& caches);

    // The base condition of the lists: deleted events never, closed ones
    // only while ShowClosed is on.
    TKovaSqlPart GetBaseCondition() const;
    // The area rule on a row's privilege: a privilege of 0 passes; no row
    // passes while the setting Lathatosag is on.
    bool IsVisibleRow(const std::optional<int>& prvIndex) const;

    // A non-empty partner code narrows a list to the partner's project and
    // raises "Nem található a(z) "%s" partnerhez projekt" for a partner
    // without one (but for OpenPartnerReports).
    TKovaReportRows OpenOwnedReports(int userId, const QString& partner);
    TKovaReportRows OpenOwnedReportsPlain(int userId, const QString& partner);
    TKovaReportRows OpenAssignedReports(int userId, const QString& partner, bool activeOnly);
    TKovaReportRows OpenAssignedReportsPlain(int userId, const QString& partner);
    TKovaReportRows OpenMyDatedReports(const QString& partner);
    TKovaReportRows OpenMyFlaggedReports(const QString& partner);
    TKovaReportRows OpenMyImportantReports(const QString& partner);
    // The current user's events whose current version the user has not
    // viewed; closed ones too.
    TKovaReportRows OpenUnreadReports(const QString& partner);
    TKovaReportRows OpenClosedUnreadReports(int userId, const QString& partner);
    TKovaReportRows OpenMineOrAssignedReports(int userId, const QString& partner);
    TKovaReportRows OpenNotifiedReports(int userId, const QString& partner);
    TKovaReportRows OpenTaskReports();      // TaskFilterID's events
    TKovaReportRows OpenDocumentReports();  // DocFilterID's events
    // Events whose current version was made today and that the user (-1 the
    // current one) has work minutes on.
    TKovaReportRows OpenTodayWorkedReports(int userId);
    // [from, to)
    TKovaReportRows OpenCreatedReports(const QString& partner, const QDateTime& from, const QDateTime& to);
    TKovaReportRows OpenModifiedReports(const QString& partner, const QDateTime& from, const QDateTime& to);
    // Both 0 (NoDate): the undated events; from 0: every due date before to;
    // else [from, to).
    TKovaReportRows OpenDueReports(const QString& partner, const QDateTime& from, const QDateTime& to);
    // Position 0: no marker (no row or -1); else the marker position - 1.
    TKovaReportRows OpenMarkedReports(int markerPosition, const QString& partner);
    TKovaReportRows OpenPriorityReports(int priority, const QString& partner);
    TKovaReportRows OpenTypeReports(int reportTypeId, const QString& partner);
    // Status 0 lists the active, reactivated and reopened events; deleted
    // and closed events are listed when asked for.
    TKovaReportRows OpenStatusReports(int status, const QString& partner);
    // A partner without a project lists nothing.
    TKovaReportRows OpenPartnerReports(const QString& partner);
    TKovaReportRows OpenProjectReports(int projectId);
    // "Hozzáférés megtagadva" when the current user may not enter the area.
    TKovaReportRows OpenAreaReports(int areaId);
    TKovaReportRows OpenReportRow(int reportId);
    TKovaReportRows OpenDeletedReports(const QString& partner);
    // The area's live events in subject order (ID, Subject, Status,
    // Priority, AssignID, DueDate, RepTypID), bound and closed;
    // "Hozzáférés megtagadva" as OpenAreaReports.
    KovaQueryPtr OpenAreaReportBrief(int areaId);

    // The first level of view 0 to 27; code 2 and codes above 27 raise
    // "Ebben a nézetben nem választható az összes esemény\rmegjelenítése
    // szűrés nélkül".
    TKovaViewLevel OpenReportView(int viewCode, const QString& partner, int projectId);

private:
    struct TListParts;
    // The common shapes: the current user's marker, the base condition, and
    // the current user's read mark or none.
    TListParts ReadMarkList() const;
    TListParts PlainList() const;
    // The partner's project among the own conditions; none for no partner.
    void AddPartnerFilter(TListParts& parts, const QString& partner);
    TKovaReportRows Run(const TListParts& parts);
    void CheckAreaAccess(int areaId);

    TKovaDM& dm_;
    TKovaCaches& caches_;
};

// The captions of view 5's groups, statuses 0 to 3.
const QStringList& ReportStatusGroupCaptions();

} // namespace kova::data
